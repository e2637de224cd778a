#pragma once
// The one hook for achievement moments. Past its guards (no undefined id, nothing in practice),
// an achievement is kept in the settings store, one key per id, and a banner tells the player
// the first time it is earned.
#include <functional>
#include <string>
#include <vector>

#include "core/SettingsKeys.h"
#include "platform/core/object.h"
#include "world/AchievementId.h"

class AchievementBannerUI;

class AchievementManager : public engine::Component {
public:
    static inline AchievementManager* Instance = nullptr;

    engine::Ref<AchievementBannerUI> _banner;

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void OnDestroy() override;
    void UnlockAchievement(AchievementId id);
    void ClearAllAchievements() {}

    // The key of an id in the settings store, "" for an id that has none.
    static std::string StoreKey(AchievementId id);
    // The settings table's entry of an id, null for an id that has none. Found by the id's place
    // in kAllAchievements, without building the key: an achievement won in play allocates less.
    static const SettingsKeys::Key* StoreEntry(AchievementId id);
    static bool IsEarned(AchievementId id);
    // Every achievement kept in the store, in the order of kAllAchievements (the pause screen's page).
    static std::vector<AchievementId> EarnedAchievements();

    // Ids accepted by the hook since the program started, each once, in order (the state report).
    static inline std::vector<AchievementId> s_acceptedThisRun;
    // Where a store's service would be connected; tests watch accepted unlocks through it.
    static inline std::function<void(AchievementId)> s_onAccepted;
};
