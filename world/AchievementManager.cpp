#include "world/AchievementManager.h"

#include "core/Singleton.h"
#include "core/StageManager.h"
#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"

REGISTER_COMPONENT(AchievementManager);

void AchievementManager::OnCreate() {
    if (!ClaimInstance(Instance, this)) return;
}

void AchievementManager::OnDestroy() {
    ReleaseInstance(Instance, this);
}

void AchievementManager::UnlockAchievement(AchievementId id) {
    if (id == AchievementId::UNDEFINED) return;
    if (StageManager::s_isPractice()) return;
    engine::Log::Debug("achievement " + std::to_string(static_cast<int>(id)));
    if (s_onAccepted) s_onAccepted(id);
}
