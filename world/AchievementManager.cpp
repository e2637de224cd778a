/*
 * Filters achievement unlocks and records the ones that count. An accepted id goes to the list for
 * this run of the program and to the watcher even if it was earned earlier; only a newly earned
 * one goes on to the settings and the banner. What is earned is read back from Settings each time,
 * so the static queries need no instance.
 */
#include "world/AchievementManager.h"

#include <algorithm>

#include "core/Settings.h"
#include "core/Singleton.h"
#include "core/StageManager.h"
#include "platform/app/engine.h"
#include "platform/content/content.h"
#include "platform/core/log.h"
#include "ui/AchievementBannerUI.h"

REGISTER_COMPONENT(AchievementManager);

void AchievementManager::Reflect(engine::FieldReader& r) { r("_banner", _banner); }

void AchievementManager::OnCreate() {
    if (!ClaimInstance(Instance, this)) return;
}

void AchievementManager::OnDestroy() {
    ReleaseInstance(Instance, this);
}

std::string AchievementManager::StoreKey(AchievementId id) {
    // UNDEFINED has a name, so the empty-name test alone would give it a key.
    if (id == AchievementId::UNDEFINED || AchievementName(id).empty()) return {};
    return SettingsKeys::AchievementPrefix + std::string(AchievementName(id));
}

const SettingsKeys::Key* AchievementManager::StoreEntry(AchievementId id) {
    // Entry i of the key table belongs to kAllAchievements[i]. Only the sizes are compared here,
    // so a change of order in one table must be made in the other as well.
    static_assert(std::size(SettingsKeys::AchievementKeys) == kAllAchievements.size(), "a key for every achievement");
    if (id == AchievementId::UNDEFINED) return nullptr;
    for (size_t i = 0; i < kAllAchievements.size(); ++i)
        if (kAllAchievements[i] == id) return &SettingsKeys::AchievementKeys[i];
    return nullptr;
}

bool AchievementManager::IsEarned(AchievementId id) {
    const SettingsKeys::Key* entry = StoreEntry(id);
    return entry && Settings::ReadBool(*entry);
}

std::vector<AchievementId> AchievementManager::EarnedAchievements() {
    std::vector<AchievementId> earned;
    for (AchievementId id : kAllAchievements)
        if (IsEarned(id)) earned.push_back(id);
    return earned;
}

void AchievementManager::UnlockAchievement(AchievementId id) {
    if (id == AchievementId::UNDEFINED) return;
    if (StageManager::s_isPractice()) return;
    // A value that is no achievement (bad scene data) has nowhere to be kept.
    if (AchievementName(id).empty()) return;

    if (std::find(s_acceptedThisRun.begin(), s_acceptedThisRun.end(), id) == s_acceptedThisRun.end())
        s_acceptedThisRun.push_back(id);
    if (s_onAccepted) s_onAccepted(id);
    // Asked before the write below, after which the id would read as earned and the banner would
    // be skipped.
    if (IsEarned(id)) return;

    // Saved when the frame ends: a won run earns several at once.
    if (const SettingsKeys::Key* entry = StoreEntry(id)) {
        Settings::WriteBool(*entry, true, /*save=*/false);
        Settings::SaveWhenFrameEnds();
    }
    if (AchievementBannerUI* banner = _banner.get()) banner->ShowAchievement(id);
}
