#include "world/AchievementManager.h"

#include "core/StageManager.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/log.h"

REGISTER_COMPONENT(AchievementManager);

void AchievementManager::OnCreate() {
    if (Instance && !Instance->IsDestroyed()) {
        engine().Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void AchievementManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AchievementManager::UnlockAchievement(AchievementId id) {
    if (id == AchievementId::UNDEFINED) return;
    if (StageManager::s_isPractice()) return;
    Log::Debug("achievement " + std::to_string(static_cast<int>(id)));
    if (s_onAccepted) s_onAccepted(id);
}
