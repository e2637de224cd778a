#pragma once
// The one hook for achievement moments. No store service is attached; the guards stay in front
// of the place where one would be.
#include <functional>

#include "platform/core/object.h"
#include "world/AchievementId.h"

class AchievementManager : public engine::Component {
public:
    static inline AchievementManager* Instance = nullptr;

    void OnCreate() override;
    void OnDestroy() override;
    void UnlockAchievement(AchievementId id);
    void ClearAllAchievements() {}

    // Where a store's service would be connected; tests watch accepted unlocks through it.
    static inline std::function<void(AchievementId)> s_onAccepted;
};
