/*
 * Gives the achievements fixed numbers, lists the ones that can be earned and turns an id into its
 * name. AchievementManager relies on all three: the name tells a real id from a stray number and
 * forms the store key, and the place in the list selects the entry in the settings table. A new id
 * therefore needs an enumerator, a place in the list and a case in the name switch.
 */
#pragma once
#include <array>
#include <string_view>

// Numbers are spaced by group (stages from 0, times from 1000, extras from 2000), so one group can
// grow without renumbering another.
enum class AchievementId : int {
    UNDEFINED = -1,
    COMPLETE_STAGE_1 = 0,
    COMPLETE_STAGE_2 = 1,
    COMPLETE_STAGE_3 = 2,
    COMPLETE_STAGE_4 = 3,
    COMPLETE_STAGE_5 = 4,
    TIME_SUB_10 = 1000,
    TIME_SUB_5 = 1001,
    TIME_SUB_4 = 1002,
    TIME_SUB_3_30 = 1003,
    TIME_SUB_3 = 1004,
    EXTRA_DRAGON_HEAD = 2000,
    EXTRA_LENGTH_2_TOP_PATH = 2001,
    EXTRA_SKIP_STAGE_4 = 2002,
};

// Every id that can be earned, in the order the achievements page lists them.
constexpr std::array<AchievementId, 13> kAllAchievements{
    AchievementId::COMPLETE_STAGE_1, AchievementId::COMPLETE_STAGE_2, AchievementId::COMPLETE_STAGE_3,
    AchievementId::COMPLETE_STAGE_4, AchievementId::COMPLETE_STAGE_5, AchievementId::TIME_SUB_10,
    AchievementId::TIME_SUB_5,       AchievementId::TIME_SUB_4,       AchievementId::TIME_SUB_3_30,
    AchievementId::TIME_SUB_3,       AchievementId::EXTRA_DRAGON_HEAD, AchievementId::EXTRA_LENGTH_2_TOP_PATH,
    AchievementId::EXTRA_SKIP_STAGE_4,
};

// The enumeration name ("COMPLETE_STAGE_1"), or "" for a value that is none of them.
constexpr std::string_view AchievementName(AchievementId id) {
    switch (id) {
    // This one has a name too, so callers that want only real achievements must rule it out
    // separately from the empty name.
    case AchievementId::UNDEFINED: return "UNDEFINED";
    case AchievementId::COMPLETE_STAGE_1: return "COMPLETE_STAGE_1";
    case AchievementId::COMPLETE_STAGE_2: return "COMPLETE_STAGE_2";
    case AchievementId::COMPLETE_STAGE_3: return "COMPLETE_STAGE_3";
    case AchievementId::COMPLETE_STAGE_4: return "COMPLETE_STAGE_4";
    case AchievementId::COMPLETE_STAGE_5: return "COMPLETE_STAGE_5";
    case AchievementId::TIME_SUB_10: return "TIME_SUB_10";
    case AchievementId::TIME_SUB_5: return "TIME_SUB_5";
    case AchievementId::TIME_SUB_4: return "TIME_SUB_4";
    case AchievementId::TIME_SUB_3_30: return "TIME_SUB_3_30";
    case AchievementId::TIME_SUB_3: return "TIME_SUB_3";
    case AchievementId::EXTRA_DRAGON_HEAD: return "EXTRA_DRAGON_HEAD";
    case AchievementId::EXTRA_LENGTH_2_TOP_PATH: return "EXTRA_LENGTH_2_TOP_PATH";
    case AchievementId::EXTRA_SKIP_STAGE_4: return "EXTRA_SKIP_STAGE_4";
    }
    // Reached by a number cast to the enum that matches no enumerator, such as 5.
    return "";
}
