#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>

#include "core/Main.h"
#include "core/SettingsKeys.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "test_support.h"

namespace {

TEST(SettingsStore, AbsentKeysGiveTheDefaultAndNumbersReadEitherWay) {
    engine::SettingsStore s;
    EXPECT_EQ(s.GetInt("Nope", 7), 7);
    EXPECT_FLOAT_EQ(s.GetFloat("Nope", 0.5f), 0.5f);
    s.SetInt("Count", 3);
    s.SetFloat("Volume", 0.25f);
    s.SetFloat("Whole", 106.0f);
    EXPECT_EQ(s.GetInt("Count"), 3);
    EXPECT_FLOAT_EQ(s.GetFloat("Count", -1), 3);  // an int reads as a float
    EXPECT_EQ(s.GetInt("Whole", -1), 106);         // and a whole float as an int
    EXPECT_EQ(s.GetInt("Volume", -1), -1);         // but a fraction is no int
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("Volume"));
}

TEST(SettingsStore, NonFiniteValuesAreRefusedAndNeverWritten) {
    TempDir dir;
    std::string path = (dir.path / "settings.json").string();
    {
        engine::SettingsStore s(path);
        s.SetFloat("SfxVol", 0.5f);
        s.SetFloat("SfxVol", std::numeric_limits<float>::quiet_NaN());
        s.SetFloat("MusicVol", std::numeric_limits<float>::infinity());
        EXPECT_FLOAT_EQ(s.GetFloat("SfxVol", -1), 0.5f);
        EXPECT_FALSE(s.HasKey("MusicVol"));
        ASSERT_TRUE(s.Save());
    }
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
    EXPECT_EQ(text.find("inf"), std::string::npos) << text;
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

// A replay holds its recording's bindings this way: whatever the session does with a held key,
// the file keeps the player's value, byte for byte.
TEST(SettingsStore, ASessionValueIsReadWrittenAndDeletedWithoutEverReachingTheFile) {
    TempDir dir;
    std::string path = (dir.path / "settings.json").string();
    {
        engine::SettingsStore player(path);
        player.SetInt("SwordLeft", 106);
        player.SetFloat("SfxVol", 0.5f);
        ASSERT_TRUE(player.Save());
    }
    std::ifstream in(path);
    std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    {
        engine::SettingsStore s(path);
        s.HoldForSession("SwordLeft", 276);
        s.HoldForSession("SwordRight", 275);
        EXPECT_EQ(s.GetInt("SwordLeft"), 276) << "the session's value, over the file's";
        EXPECT_EQ(s.GetNumber("SwordRight"), 275.0) << "one the file does not have";
        s.SetInt("SwordLeft", 107);  // rebound during the session
        EXPECT_EQ(s.GetInt("SwordLeft"), 107);
        EXPECT_FALSE(s.dirty()) << "nothing of the file's changed";
        s.DeleteKey("SwordRight");
        EXPECT_FALSE(s.HasKey("SwordRight")) << "deleted for the session, it reads as absent";
        EXPECT_TRUE(s.Save());
    }
    std::ifstream after(path);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), before);

    engine::SettingsStore s(path);
    s.HoldForSession("SwordLeft", 276);
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("SwordLeft")) << "a reset of every setting reaches the session's too";
    EXPECT_FALSE(s.HasKey("SfxVol"));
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

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(SettingsStore, OneBadValueIsDroppedAloneAndNamedWithoutASetAsideMessage) {
    TempDir dir;
    std::string path = dir.Write("settings.json", R"({"MoveLeft": "a", "SfxVol": 0.5, "BestTimeValue": 1e39})");
    std::string logged;
    engine::Log::SetCapture(&logged);
    engine::SettingsStore s(path);
    engine::Log::SetCapture(nullptr);
    EXPECT_FALSE(s.HasKey("MoveLeft"));
    EXPECT_FALSE(s.HasKey("BestTimeValue"));
    EXPECT_FLOAT_EQ(s.GetFloat("SfxVol", -1), 0.5f);
    EXPECT_NE(logged.find(path), std::string::npos) << logged;
    EXPECT_NE(logged.find("MoveLeft"), std::string::npos) << logged;
    EXPECT_NE(logged.find("BestTimeValue"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("kept as"), std::string::npos) << "nothing was set aside: " << logged;
    EXPECT_TRUE(s.setAsidePath().empty());
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt"));
}

TEST(SettingsStore, ASecondBrokenFileNeverOverwritesTheFirstSetAside) {
    TempDir dir;
    std::string path = dir.Write("settings.json", "first {{{");
    { engine::SettingsStore s(path); EXPECT_EQ(s.setAsidePath(), path + ".corrupt"); }
    dir.Write("settings.json", "second [[[");
    std::string logged;
    engine::Log::SetCapture(&logged);
    { engine::SettingsStore s(path); EXPECT_EQ(s.setAsidePath(), path + ".corrupt.1"); }
    engine::Log::SetCapture(nullptr);
    EXPECT_EQ(ReadAll(path + ".corrupt"), "first {{{");
    EXPECT_EQ(ReadAll(path + ".corrupt.1"), "second [[[");
    EXPECT_NE(logged.find("kept as " + path + ".corrupt.1"), std::string::npos) << logged;
}

// Paths that are not plain files: a folder, a pipe (which would block a plain read forever).
TEST(SettingsStore, APathThatIsNotAPlainFileNeverBlocksAndIsNeverReplaced) {
    TempDir dir;
    std::string folder = (dir.path / "folder.json").string();
    std::filesystem::create_directories(folder);
    std::string pipe = (dir.path / "pipe.json").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    for (const std::string& path : {folder, pipe}) {
        std::string logged;
        engine::Log::SetCapture(&logged);
        {
            engine::SettingsStore s(path);
            EXPECT_FALSE(s.writable());
            s.SetInt("CamShake", 0);
            EXPECT_EQ(s.GetInt("CamShake", 1), 0);  // the game runs on with its changes in memory
            EXPECT_FALSE(s.Save());
        }
        engine::Log::SetCapture(nullptr);
        EXPECT_NE(logged.find("not a plain file"), std::string::npos) << logged;
        EXPECT_EQ(logged.find("not a plain file"), logged.rfind("not a plain file")) << "reported once: " << logged;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

TEST(SettingsStore, AFileThatCannotBeReadIsReportedAndNeverOverwritten) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
    TempDir dir;
    std::string path = dir.Write("settings.json", R"({"BestTimeValue": 123.5})");
    ::chmod(path.c_str(), 0);
    std::string logged;
    engine::Log::SetCapture(&logged);
    {
        engine::SettingsStore s(path);
        s.SetInt("CamShake", 0);
        EXPECT_FALSE(s.Save());
    }
    engine::Log::SetCapture(nullptr);
    ::chmod(path.c_str(), 0644);
    EXPECT_NE(logged.find("cannot be read"), std::string::npos) << logged;
    EXPECT_EQ(ReadAll(path), R"({"BestTimeValue": 123.5})");
}

// A folder where nothing can be saved: told once at the start, however often the game saves.
TEST(SettingsStore, AFolderWhereNothingCanBeSavedIsReportedOnce) {
    TempDir dir;
    std::string notAFolder = dir.Write("plain", "a file where a folder should be");
    std::vector<std::string> paths = {notAFolder + "/settings.json"};
    std::string readOnly = (dir.path / "readonly").string();
    if (::geteuid() != 0) {  // the superuser writes into read-only folders
        std::filesystem::create_directories(readOnly);
        ::chmod(readOnly.c_str(), 0555);
        paths.push_back(readOnly + "/settings.json");
    }
    for (const std::string& path : paths) {
        std::string logged;
        engine::Log::SetCapture(&logged);
        {
            engine::SettingsStore s(path);
            EXPECT_NE(logged.find("cannot be saved"), std::string::npos) << path << ": " << logged;
            for (int i = 0; i < 3; ++i) {
                s.SetInt("MoveLeft", 106 + i);
                EXPECT_FALSE(s.Save());
            }
            EXPECT_EQ(s.GetInt("MoveLeft"), 108);
        }
        engine::Log::SetCapture(nullptr);
        size_t lines = std::count(logged.begin(), logged.end(), '\n');
        EXPECT_EQ(lines, 1u) << path << ": " << logged;
    }
    if (::geteuid() != 0) ::chmod(readOnly.c_str(), 0755);
}

// Saves asked for in play go to a thread of their own. What the file ends up with is still the
// newest: a save made while one is on its way lands after it, and a store going away waits for it.
TEST(SettingsStore, ABackgroundSaveLandsBeforeAnyLaterSaveAndBeforeTheStoreGoes) {
    TempDir dir;
    std::string path = (dir.path / "settings.json").string();
    {
        engine::SettingsStore s(path);
        s.SetInt("Count", 1);
        s.SaveInBackground();
        EXPECT_FALSE(s.dirty());
        s.SetInt("Count", 2);
        ASSERT_TRUE(s.Save());
        EXPECT_EQ(ReadAll(path), "{\n  \"Count\": 2\n}");
        for (int i = 3; i <= 50; ++i) {
            s.SetInt("Count", i);
            s.SaveInBackground();
        }
    }
    EXPECT_EQ(ReadAll(path), "{\n  \"Count\": 50\n}") << "the last one queued, written before the store went";
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

// The disk refusing a background save is told like a refused save, and the values count as
// unsaved again, so the save on exit tries once more.
TEST(SettingsStore, ABackgroundSaveTheDiskRefusesIsReportedAndTriedAgainOnExit) {
    TempDir dir;
    std::filesystem::path folder = dir.path / "data";
    std::filesystem::create_directories(folder);
    std::string path = (folder / "settings.json").string();
    std::string logged;
    engine::Log::SetCapture(&logged);
    {
        engine::SettingsStore s(path);
        std::filesystem::remove_all(folder);  // gone after the start's check found it writable
        s.SetInt("MoveLeft", 106);
        s.SaveInBackground();
        s.FinishBackgroundSave();
        EXPECT_NE(logged.find("cannot write"), std::string::npos) << logged;
        EXPECT_TRUE(s.dirty());
        std::filesystem::create_directories(folder);
    }
    engine::Log::SetCapture(nullptr);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    engine::SettingsStore again(path);
    EXPECT_EQ(again.GetInt("MoveLeft"), 106);
}

// Frames ask after refusals every time. Each refused save, the second as the first, leaves the
// values unsaved for the next try; the refusal is told once, as every failed write is.
TEST(SettingsStore, EveryRefusedBackgroundSaveLeavesTheValuesUnsavedHoweverOftenFramesAsk) {
    TempDir dir;
    std::filesystem::path folder = dir.path / "data";
    std::filesystem::create_directories(folder);
    std::string logged;
    engine::Log::SetCapture(&logged);
    {
        engine::SettingsStore s((folder / "settings.json").string());
        std::filesystem::remove_all(folder);
        for (int refusal = 1; refusal <= 2; ++refusal) {
            s.SetInt("MoveLeft", 100 + refusal);
            s.SaveInBackground();
            EXPECT_FALSE(s.dirty());
            s.FinishBackgroundSave();
            for (int frame = 0; frame < 3; ++frame) s.ReportBackgroundFailures();
            EXPECT_TRUE(s.dirty()) << "refusal " << refusal;
        }
        std::filesystem::create_directories(folder);
    }
    engine::Log::SetCapture(nullptr);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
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
