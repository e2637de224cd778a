#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "core/Main.h"
#include "core/SettingsKeys.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "test_support.h"

namespace {

TEST(SettingsStore, AbsentKeysGiveTheDefaultAndTypesDoNotMix) {
    engine::SettingsStore s;
    EXPECT_EQ(s.GetInt("Nope", 7), 7);
    EXPECT_FLOAT_EQ(s.GetFloat("Nope", 0.5f), 0.5f);
    s.SetInt("Count", 3);
    s.SetFloat("Volume", 0.25f);
    EXPECT_EQ(s.GetInt("Count"), 3);
    EXPECT_FLOAT_EQ(s.GetFloat("Count", -1), -1);  // an int is not read as a float
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("Volume"));
}

TEST(SettingsStore, SavedValuesSurviveAndUnsavedOnesAreWrittenAtACleanExit) {
    TempDir dir;
    std::string path = (dir.path / "settings.json").string();
    {
        engine::SettingsStore s(path);
        s.SetInt("Milliseconds", 1);
        s.SetFloat("MusicVol", 1.0f);  // a whole float must still read back as a float
        ASSERT_TRUE(s.Save());
        s.SetFloat("SfxVol", 0.3f);  // never saved explicitly
    }
    engine::SettingsStore again(path);
    EXPECT_EQ(again.GetInt("Milliseconds"), 1);
    EXPECT_FLOAT_EQ(again.GetFloat("MusicVol", -1), 1.0f);
    EXPECT_FLOAT_EQ(again.GetFloat("SfxVol", -1), 0.3f);
}

TEST(SettingsStore, AGarbageFileIsReportedOnceKeptAsideAndDefaultsApply) {
    TempDir dir;
    std::string path = dir.Write("settings.json", "\x01\x02 not json at all {{{");
    std::string logged;
    engine::Log::SetCapture(&logged);
    engine::SettingsStore s(path);
    EXPECT_EQ(s.GetInt("CamShake", 1), 1);
    s.SetInt("CamShake", 0);
    EXPECT_TRUE(s.Save());
    engine::Log::SetCapture(nullptr);
    EXPECT_NE(logged.find("unreadable"), std::string::npos);
    EXPECT_EQ(logged.find("unreadable"), logged.rfind("unreadable"));  // once
    EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
    engine::SettingsStore again(path);
    EXPECT_EQ(again.GetInt("CamShake", 1), 0);
}

TEST(SettingsStore, WrongValueKindsInAValidFileCountAsCorrupt) {
    TempDir dir;
    std::string path = dir.Write("settings.json", R"({"MoveLeft": "a", "SfxVol": 0.5})");
    std::string logged;
    engine::Log::SetCapture(&logged);
    engine::SettingsStore s(path);
    engine::Log::SetCapture(nullptr);
    EXPECT_EQ(s.GetInt("MoveLeft", 97), 97);
    EXPECT_FALSE(logged.empty());
}

// A process killed at any moment of a save leaves the old file or the new one, never a broken one.
TEST(SettingsStore, KillingAProcessMidSaveNeverLosesOrHalvesTheFile) {
    TempDir dir;
    std::string path = (dir.path / "settings.json").string();
    {
        engine::SettingsStore seed(path);
        for (int k = 0; k < 200; ++k) seed.SetInt("Key" + std::to_string(k), 0);
        seed.SetInt("Generation", 0);
        ASSERT_TRUE(seed.Save());
    }
    int lastSeen = 0;
    for (int round = 0; round < 40; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::SettingsStore s(path);
            for (int gen = 1;; ++gen) {
                s.SetInt("Generation", gen);
                for (int k = 0; k < 200; ++k) s.SetInt("Key" + std::to_string(k), gen);
                s.Save();
            }
        }
        // Mostly short lives that end mid-save; the last few long enough for saves to get through
        // even where the disk syncs slowly.
        usleep(round < 35 ? 1000 + (round * 737) % 9000 : 150000);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        std::string logged;
        engine::Log::SetCapture(&logged);
        engine::SettingsStore check(path);
        engine::Log::SetCapture(nullptr);
        ASSERT_TRUE(logged.empty()) << "round " << round << ": " << logged;
        int gen = check.GetInt("Generation", -1);
        ASSERT_GE(gen, 0);
        for (int k = 0; k < 200; ++k) ASSERT_EQ(check.GetInt("Key" + std::to_string(k), -1), gen == 0 ? 0 : gen);
        lastSeen = std::max(lastSeen, gen);
    }
    EXPECT_GT(lastSeen, 0);  // the children did get saves through
}

}  // namespace
