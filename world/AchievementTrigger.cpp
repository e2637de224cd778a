#include "world/AchievementTrigger.h"

#include "core/StageManager.h"
#include "entities/PlayerActor.h"
#include "platform/content/content.h"
#include "platform/physics/collider.h"
#include "player/PlayerController.h"
#include "world/AchievementManager.h"

REGISTER_COMPONENT(AchievementTrigger);

void AchievementTrigger::Reflect(engine::FieldReader& r) {
    r("_id", _id);
    // An id that is no achievement could never be earned: say so when the file loads.
    if (_id != AchievementId::UNDEFINED && AchievementName(_id).empty())
        r.context().Error((r.path().empty() ? std::string() : r.path() + ".") + "_id",
                          "no such achievement: " + std::to_string(static_cast<int>(_id)));
    r("_requiredSwordLength", _requiredSwordLength);
}

namespace {
// The hero's own body, on the hero's object; its sword is a body of its own and does not count.
bool IsHero(engine::Collider& other) {
    PlayerController* pc = PlayerController::Instance;
    PlayerActor* hero = pc ? pc->_playerActor.get() : nullptr;
    return hero && &other.gameObject() == &hero->gameObject();
}
}  // namespace

// Fires on every entry: nothing here remembers an earlier one (the manager keeps what is earned).
void AchievementTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!IsHero(other)) return;
    int stage = StageManager::Instance ? StageManager::Instance->_activeStage : 0;
    if (_requiredSwordLength >= 0 && _requiredSwordLength != stage) return;
    if (AchievementManager* ach = AchievementManager::Instance) ach->UnlockAchievement(_id);
}
