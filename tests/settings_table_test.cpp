// The settings table against bad files: each value of the wrong kind or out of range falls back
// to its own default, and everything else in the file survives.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>

#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "test_support.h"
#include "world/AchievementId.h"
#include "world/AchievementManager.h"

namespace {

// One row of the table: `json` is written to disk as the whole settings file, and `expected` lists
// the values to read back. A clamped value belongs in `expected` too, since it is neither the
// file's number nor the default.
struct BadFile {
    const char* name;
    const char* json;
    std::map<std::string, double> expected;  // keys not listed must read their default
};
// GoogleTest finds this through the argument's namespace, so it must stay beside BadFile. Without
// it a failing row would be printed as raw bytes instead of by name.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

// Many rows pair a bad value with a good one, so a loader that drops the whole file fails as
// surely as one that lets the bad value in. In KeyCodeBeyond32Bits, 4294967393 is 2^32 + 97: cut
// to 32 bits it would pass as key code 97, so the empty map demands the default instead.
const BadFile kBadFiles[] = {
    {"BoolAsText", R"({"Milliseconds": "yes", "MoveLeft": 106, "BestTimeValue": 300.5})",
     {{"MoveLeft", 106}, {"BestTimeValue", 300.5}}},
    {"BoolAsJsonTrue", R"({"CamShake": false, "LapCounter": true, "SfxVol": 0.25})", {{"SfxVol", 0.25}}},
    {"BoolAsNullAndList", R"({"CamPredictive": null, "LapCounter": [1], "Milliseconds": 1})", {{"Milliseconds", 1}}},
    {"BoolWrittenAsDecimal", R"({"Milliseconds": 1.0, "CamShake": 0.0})", {{"Milliseconds", 1}, {"CamShake", 0}}},
    {"BoolFraction", R"({"CamShake": 0.5, "LapCounter": 1})", {{"LapCounter", 1}}},
    // Only exactly 1 is true.
    {"BoolOtherInteger", R"({"BestTimeSetting": 2, "CamPredictive": -1})", {{"BestTimeSetting", 0}, {"CamPredictive", 0}}},
    {"KeyCodeAsText", R"({"MoveLeft": "a", "SwordRight": 107})", {{"SwordRight", 107}}},
    {"KeyCodeWrittenAsDecimal", R"({"MoveLeft": 106.0})", {{"MoveLeft", 106}}},
    {"KeyCodeFraction", R"({"MoveLeft": 106.5, "FullReset": 49})", {{"FullReset", 49}}},
    {"KeyCodeOutOfRange", R"({"SwordRight": 99999, "Checkpoint": -3, "MoveRight": 0, "SwordLeft": 509})",
     {{"SwordLeft", 509}}},
    {"KeyCodeBeyond32Bits", R"({"MoveLeft": 4294967393, "MoveRight": 1e39})", {}},
    {"VolumeWrittenAsInteger", R"({"SfxVol": 0, "MusicVol": 1})", {{"SfxVol", 0}, {"MusicVol", 1}}},
    {"VolumeOutOfRangeIsClamped", R"({"SfxVol": 7.5, "MusicVol": -2})", {{"SfxVol", 1}, {"MusicVol", 0}}},
    {"VolumeAsText", R"({"MusicVol": "loud", "SfxVol": 0.3})", {{"SfxVol", 0.3}}},
    {"NaNLikeStrings", R"({"SfxVol": "NaN", "BestTimeValue": "Infinity", "MusicVol": "-inf", "MoveLeft": 100})",
     {{"MoveLeft", 100}}},
    {"TooLargeForAFloat", R"({"BestTimeValue": 1e39, "SfxVol": -1e39, "Milliseconds": 1})", {{"Milliseconds", 1}}},
    {"BestTimeNegative", R"({"BestTimeValue": -5, "LapCounter": 1})", {{"LapCounter", 1}}},
    {"BestTimeOverAHundredHours", R"({"BestTimeValue": 360001})", {}},
    {"BestTimeAtAHundredHours", R"({"BestTimeValue": 360000})", {{"BestTimeValue", 360000}}},
    {"BestTimeWrittenAsInteger", R"({"BestTimeValue": 300})", {{"BestTimeValue", 300}}},
    {"BestTimeAsObject", R"({"BestTimeValue": {"s": 3}, "MoveLeft": 106})", {{"MoveLeft", 106}}},
};

class SettingsBadFile : public testing::TestWithParam<BadFile> {};

// Runs once per row and checks every known key, not just those in the file, so a bad value that
// disturbs a neighbour's setting shows up as well.
TEST_P(SettingsBadFile, EachBadValueFallsBackAloneAndTheRestSurvives) {
    const BadFile& c = GetParam();
    TempDir dir;
    std::string path = dir.Write("settings.json", c.json);
    std::string logged;
    // The capture spans only the constructor, which loads the file. It holds a pointer to the
    // local string, so it is taken off before that string goes out of scope.
    engine::Log::SetCapture(&logged);
    engine::SettingsStore store(path);
    engine::Log::SetCapture(nullptr);
    EXPECT_TRUE(store.setAsidePath().empty()) << "a JSON file is never set aside";
    EXPECT_EQ(logged.find("kept as"), std::string::npos) << logged;
    for (const SettingsKeys::Key& key : SettingsKeys::kAll) {
        auto it = c.expected.find(key.name);
        // In BoolFraction, LapCounter is listed and must read 1, while CamShake is not and must
        // read its own default rather than 0.5 or a rounded 0 or 1.
        double want = it != c.expected.end() ? it->second : key.defaultValue;
        // The tolerance absorbs rounding to float: 0.3 held as a float is about 0.30000001, which
        // is still the right answer.
        EXPECT_NEAR(Settings::Read(store, key), want, 1e-4) << key.name;
    }
}

// The row's name becomes the end of the test's name, so names must be unique and hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Table, SettingsBadFile, testing::ValuesIn(kBadFiles),
                         [](const testing::TestParamInfo<BadFile>& p) { return std::string(p.param.name); });

TEST(SettingsTable, EveryKeyIsListedOnceAndAFreshStoreGivesTheDefaults) {
    std::set<std::string> names;
    // A store built without a path has no file behind it, so each read below has to come from the
    // key's default.
    engine::SettingsStore fresh;
    for (const SettingsKeys::Key& key : SettingsKeys::kAll) {
        EXPECT_TRUE(names.insert(key.name).second) << key.name << " twice";
        // Comparing addresses proves that the lookup returns this very row, not a copy or another
        // row of the same name.
        EXPECT_EQ(Settings::Find(key.name), &key);
        EXPECT_DOUBLE_EQ(Settings::Read(fresh, key), key.defaultValue) << key.name;
    }
    EXPECT_EQ(Settings::Find("NoSuchKey"), nullptr);
    // An achievement without its row could never be kept.
    for (AchievementId id : kAllAchievements)
        EXPECT_NE(Settings::Find(AchievementManager::StoreKey(id)), nullptr) << AchievementName(id);
}

}  // namespace
