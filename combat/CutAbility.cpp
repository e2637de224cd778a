/*
 * Adds cutting to an ability's touch, gated by the player's unlocked abilities.
 */
#include "combat/CutAbility.h"

#include "combat/ICuttable.h"
#include "platform/content/content.h"
#include "platform/physics/physics.h"
#include "player/PlayerController.h"

REGISTER_ENTITY(CutAbility);

void CutAbility::Reflect(engine::FieldReader& r) {
    BaseAbility::Reflect(r);
    r("_cutLevel", _cutLevel);
    r("_requiredAbility", _requiredAbility);
}

bool CutAbility::CanCut() const {
    if (_requiredAbility == AbilityId::Undefined) return true;
    PlayerController* pc = PlayerController::Instance;
    // Without a player controller a named ability counts as locked.
    return pc && pc->_unlockedAbilities.count(_requiredAbility) != 0;
}

void CutAbility::OnTriggerEnter(engine::Collider& other) {
    // Called here because this override replaces the inherited handler; coming before the CanCut
    // test, it lets a locked blade still deal damage.
    HandleTouch(other);
    if (!CanCut()) return;
    if (ICuttable* cuttable = other.gameObject().GetComponentInParent<ICuttable>()) cuttable->Cut(_cutLevel);
}
