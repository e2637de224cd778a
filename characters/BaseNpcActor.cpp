#include "characters/BaseNpcActor.h"

#include "characters/DialogUI.h"
#include "entities/GameplayUtils.h"
#include "entities/SpriteAnimData.h"
#include "entities/SpriteAnimator.h"
#include "platform/app/engine.h"
#include "platform/content/content.h"
#include "player/PlayerController.h"

REGISTER_COMPONENT(BaseNpcActor);

void BaseNpcActor::Reflect(engine::FieldReader& r) {
    BaseActor::Reflect(r);
    r("_flavorAnims", _flavorAnims);
    r("_minFlavorAnimTime", _minFlavorAnimTime);
    r("_maxFlavorAnimTime", _maxFlavorAnimTime);
    r("_interactAnims", _interactAnims);
}

void BaseNpcActor::ControlledUpdate() {
    BaseActor::ControlledUpdate();
    // Most speakers have no flavour animations: they are done before the animator is looked up.
    if (_flavorAnims.empty()) return;
    SpriteAnimator* animator = _animator.get();
    if (!animator) return;
    engine::Engine& e = engine::Engine::Current();
    _flavorAnimTimer -= e.time.deltaTime();
    if (_flavorAnimTimer > 0) return;
    _flavorAnimTimer = e.random.Range(_minFlavorAnimTime, _maxFlavorAnimTime);
    // Not forced: the animator decides whether the running animation may be cut short.
    if (SpriteAnimData** anim = GameplayUtils::GetRandom(_flavorAnims)) animator->Play(*anim, false);
}

void BaseNpcActor::Interact() {
    if (SpriteAnimator* animator = _animator.get())
        if (SpriteAnimData** anim = GameplayUtils::GetRandom(_interactAnims)) animator->Play(*anim, false);
    ShowDialog();
}

void BaseNpcActor::OnInteractionRangeEntered() { ShowDialog(); }

void BaseNpcActor::OnInteractionRangeExited() {
    if (DialogUI* bubble = _dialogUI.get()) bubble->Hide();
}

// Which collider came in is left to the scene's layers: only the hero's body meets this range.
void BaseNpcActor::OnTriggerEnter(engine::Collider&) {
    if (PlayerController* pc = PlayerController::Instance) pc->SetInteractionTarget(this);
}

void BaseNpcActor::OnTriggerExit(engine::Collider&) {
    if (PlayerController* pc = PlayerController::Instance) pc->RemoveInteractionTarget(this);
}

void BaseNpcActor::OnDestroy() {
    if (PlayerController* pc = PlayerController::Instance)
        if (pc->_interactionTarget == this) pc->_interactionTarget = nullptr;
    BaseActor::OnDestroy();
}
