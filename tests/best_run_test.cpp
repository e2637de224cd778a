// The best run's file: what it writes it reads back, what it refuses (saying why), where the
// ghost stands between two frames, and how a file the game cannot use is set aside, said once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/BestRun.h"
#include "core/BestRunFile.h"
#include "platform/core/log.h"
#include "test_support.h"

namespace {

BestRun SmallRun() {
    BestRun run;
    run.header.present = true;
    run.header.version = "0.1.0";
    run.header.contentHash = "0123456789abcdef";
    run.header.seed = 12345;
    run.header.hasSeed = true;
    run.time = 2.5;
    run.input = "70 down Space\n71 up Space\n72 down D\n100 frame-time 0.020000\n";
    run.poses = {{0.0, 2.0f, 0.0f, 1, 115.0f, 0}, {0.0167, 2.05f, 0.0f, 1, 110.5f, 0}, {1.5, 9.125f, 3.5f, -1, -170.0f, 1},
                 {2.5, 12.0f, 0.25f, -1, 175.0f, 2}};
    return run;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(BestRun, WhatItWritesItReadsBackAndWritesAgainTheSame) {
    BestRun run = SmallRun();
    std::string text = BestRunText(run);
    BestRun read;
    std::string error;
    ASSERT_TRUE(ParseBestRun(text, read, error)) << error;
    EXPECT_EQ(read.header.contentHash, run.header.contentHash);
    EXPECT_EQ(read.header.seed, 12345u);
    EXPECT_NEAR(read.time, 2.5, 1e-4);
    EXPECT_EQ(read.input, run.input);
    ASSERT_EQ(read.poses.size(), run.poses.size());
    for (size_t i = 0; i < run.poses.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(read.poses[i].time, run.poses[i].time, 1e-4);
        EXPECT_NEAR(read.poses[i].x, run.poses[i].x, 1e-3);
        EXPECT_NEAR(read.poses[i].y, run.poses[i].y, 1e-3);
        EXPECT_EQ(read.poses[i].facing, run.poses[i].facing);
        EXPECT_NEAR(read.poses[i].bladeAngle, run.poses[i].bladeAngle, 0.05);
        EXPECT_EQ(read.poses[i].swordLength, run.poses[i].swordLength);
    }
    EXPECT_EQ(BestRunText(read), text) << "a file read and written again is the same file";
}

// The pose lines as printf wrote them, which the files kept so far hold.
template <typename Poses>
std::string PrintfPoseLines(const Poses& poses) {
    std::string lines;
    for (const GhostPose& p : poses) {
        char line[1024];
        std::snprintf(line, sizeof line, "#@ %.4f %.3f %.3f %d %.1f %d\n", p.time, static_cast<double>(p.x),
                      static_cast<double>(p.y), p.facing, static_cast<double>(p.bladeAngle), p.swordLength);
        lines += line;
    }
    return lines;
}

// Best runs already kept were written with printf's "%.4f %.3f %.3f %d %.1f %d": the lines of
// numbers that round awkwardly, of minus zero, of huge ones and of the last place of a float are
// still written the same, character for character.
TEST(BestRun, APoseLineIsWrittenAsPrintfWroteIt) {
    const GhostPose poses[] = {
        {0.0, 0.0f, -0.0f, 1, -0.0f, 0},
        {0.00005, 0.0005f, -0.0005f, -1, 0.05f, 1},
        {0.00015, 2.0005f, -2.0005f, 1, -0.05f, 2},
        {1.23455, 1.2345f, 9.9995f, -1, 179.95f, 3},
        {-0.00004, -0.0004f, 0.0004f, 1, -179.95f, 99},
        {3599.99995, 123456.789f, -98765.4321f, -1, 359.99f, 7},
        {1e15 + 0.5, 3.4e38f, -3.4e38f, 1, 1e-30f, 12},
        {16777217.0, 16777216.0f, 0.1f, -1, 0.1f, -5},
        {0.1 + 0.2, 1.0f / 3, -2.0f / 3, 1, 45.25f, 2147483647},
        // Exact halves round to even, as printf rounds them.
        {0.03125, 0.0625f, 0.1875f, 1, 0.25f, 0},
        {0.00625, -0.0625f, -0.1875f, -1, 0.75f, 0},
        {2.00005, 1023.9995f, -4095.0625f, 1, -2.25f, 0},
        {0.0, 1e15f, -1e16f, 1, 1e13f, 0},
    };
    BestRun run = SmallRun();
    run.poses.assign(std::begin(poses), std::end(poses));
    std::string text = BestRunText(run);
    std::string expected = PrintfPoseLines(poses);
    ASSERT_GE(text.size(), expected.size());
    EXPECT_EQ(text.substr(text.size() - expected.size()), expected);

    // And a sweep of floats of every size a pose holds, and far past it, each sign.
    std::vector<GhostPose> sweep;
    std::uint32_t state = 12345;
    auto next = [&] { return state = state * 1664525u + 1013904223u; };
    for (int i = 0; i < 20000; ++i) {
        float scale = std::ldexp(1.0f, static_cast<int>(next() % 60) - 30);
        auto number = [&] { return (static_cast<float>(next() % 2000001) - 1000000) / 1000000 * scale; };
        float bits;
        std::uint32_t raw = next();
        std::memcpy(&bits, &raw, sizeof bits);
        if (!std::isfinite(bits)) bits = 0;
        sweep.push_back({0, number(), i % 2 ? bits : number(), 1, number(), 0});
    }
    run.poses = sweep;
    text = BestRunText(run);
    expected = PrintfPoseLines(sweep);
    ASSERT_GE(text.size(), expected.size());
    EXPECT_TRUE(text.substr(text.size() - expected.size()) == expected) << "a swept pose is written otherwise";

    // And run times: a clock summing frame times as the game's does, doubles of every size up to
    // and past where the exact way gives up, and the last few bits of one.
    std::vector<GhostPose> times;
    double clock = 0;
    for (int i = 0; i < 20000; ++i) {
        clock += static_cast<double>(1.0f / 60.0f);
        times.push_back({clock, 0, 0, 1, 0, 0});
        double scale = std::ldexp(1.0, static_cast<int>(next() % 120) - 70);
        double number = (static_cast<double>(next() % 2000001) - 1000000) / 1000000 * scale;
        times.push_back({number, 0, 0, 1, 0, 0});
        std::uint64_t raw = (static_cast<std::uint64_t>(next()) << 32) | next();
        double bits;
        std::memcpy(&bits, &raw, sizeof bits);
        times.push_back({std::isfinite(bits) ? bits : 0.0, 0, 0, 1, 0, 0});
    }
    for (double edge : {1e14, std::nextafter(1e14, 0.0), -std::nextafter(1e14, 0.0), 5e-324, -5e-324, 0.00005,
                        0.00015, 99999999999999.99995})
        times.push_back({edge, 0, 0, 1, 0, 0});
    run.poses = times;
    text = BestRunText(run);
    expected = PrintfPoseLines(times);
    ASSERT_GE(text.size(), expected.size());
    EXPECT_TRUE(text.substr(text.size() - expected.size()) == expected) << "a pose's time is written otherwise";
}

TEST(BestRun, ItIsAReplayThatTheInputGrammarReads) {
    std::string text = BestRunText(SmallRun());
    engine::ReplayHeader header;
    std::string error;
    ASSERT_TRUE(engine::ReadReplayHeader(text, "best_run.txt", header, error)) << error;
    EXPECT_TRUE(header.present);
    EXPECT_EQ(text.rfind("#! leverblade-replay 2\n", 0), 0u) << "the header comes first";
}

struct BrokenRun {
    const char* name;
    std::string (*make)(std::string text);
    const char* expected;  // part of the error
};
void PrintTo(const BrokenRun& c, std::ostream* os) { *os << c.name; }

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class BestRunRefuses : public testing::TestWithParam<BrokenRun> {};

TEST_P(BestRunRefuses, SayingWhy) {
    BestRun read;
    std::string error;
    EXPECT_FALSE(ParseBestRun(GetParam().make(BestRunText(SmallRun())), read, error));
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BestRunRefuses,
    testing::Values(
        BrokenRun{"Empty", [](std::string) { return std::string(); }, "no replay header"},
        BrokenRun{"NoHeader", [](std::string t) { return t.substr(t.find("# The best")); }, "no replay header"},
        BrokenRun{"NoPoses", [](std::string t) { return t.substr(0, t.find("#@")); }, "no poses"},
        BrokenRun{"CutShort", [](std::string t) { return t.substr(0, t.rfind("#@")); }, "cut short"},
        BrokenRun{"CutMidLine", [](std::string t) { return t.substr(0, t.size() - 4); }, "expected a pose"},
        BrokenRun{"PoseNotNumbers", [](std::string t) { return Replace(t, "9.125", "nine"); }, "expected a pose"},
        BrokenRun{"PoseNotFinite", [](std::string t) { return Replace(t, "9.125", "inf"); }, "expected a pose"},
        BrokenRun{"FacingNeitherWay", [](std::string t) { return Replace(t, " -1 -170.0", " 0 -170.0"); }, "expected a pose"},
        BrokenRun{"PosesOutOfOrder", [](std::string t) { return Replace(t, "#@ 1.5000", "#@ 0.0100"); }, "earlier than"},
        BrokenRun{"NoTime", [](std::string t) { return Replace(t, "time 2.5000", "time soon"); }, "not a time"},
        BrokenRun{"NewerFormat", [](std::string t) { return Replace(t, "best-run 1", "best-run 2"); }, "#@ best-run 1"},
        BrokenRun{"BadInput", [](std::string t) { return Replace(t, "72 down D", "72 hop D"); }, "input"},
        BrokenRun{"BadHeader", [](std::string t) { return Replace(t, "#! seed 12345", "#! seed many"); }, "field \"seed\""}),
    [](const testing::TestParamInfo<BrokenRun>& p) { return std::string(p.param.name); });

TEST(BestRun, TheGhostStandsBetweenTheTwoFramesAroundItsTime) {
    std::vector<GhostPose> poses = SmallRun().poses;
    EXPECT_FALSE(PoseAt({}, 1.0).has_value());

    std::optional<GhostPose> mid = PoseAt(poses, 2.0);  // halfway from 1.5 to 2.5
    ASSERT_TRUE(mid);
    EXPECT_NEAR(mid->x, (9.125f + 12.0f) / 2, 1e-4);
    EXPECT_NEAR(mid->y, (3.5f + 0.25f) / 2, 1e-4);
    // From -170 to 175 the blade turned 15 degrees clockwise, not 345 the other way.
    EXPECT_NEAR(std::remainder(mid->bladeAngle - (-177.5f), 360.0f), 0, 1e-3);
    EXPECT_EQ(mid->swordLength, 1) << "the length is the earlier frame's; it only ever jumps";

    std::optional<GhostPose> exact = PoseAt(poses, 1.5);
    ASSERT_TRUE(exact);
    EXPECT_FLOAT_EQ(exact->x, 9.125f);

    EXPECT_FLOAT_EQ(PoseAt(poses, -1.0)->x, 2.0f) << "before the run's first frame: its first pose";
    EXPECT_FLOAT_EQ(PoseAt(poses, 99.0)->x, 12.0f) << "after the run's end the ghost waits where it ended";
}

// The folder of a settings file, with the best run beside it; warnings are kept to be read.
class BestRunFileTest : public testing::Test {
protected:
    void SetUp() override { engine::Log::SetCapture(&logged); }
    void TearDown() override { engine::Log::SetCapture(nullptr); }
    int Warnings() const {
        int n = 0;
        for (size_t at = logged.find("Best run"); at != std::string::npos; at = logged.find("Best run", at + 1)) ++n;
        return n;
    }
    TempDir dir;
    std::string path = BestRunFile::PathBeside((dir.path / "settings.json").string());
    std::string logged;
};

TEST_F(BestRunFileTest, LivesBesideTheSettingsAndNowhereWhenTheyAreInMemory) {
    EXPECT_EQ(path, (dir.path / "best_run.txt").string());
    EXPECT_EQ(BestRunFile::PathBeside(""), "");
    EXPECT_FALSE(BestRunFile::Save("", SmallRun()));
}

TEST_F(BestRunFileTest, SavedItLoadsForTheSameContentAndRecord) {
    ASSERT_TRUE(BestRunFile::Save(path, SmallRun()));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << "the temporary file is renamed over the old one";
    BestRun read;
    EXPECT_EQ(BestRunFile::Load(path, "0123456789abcdef", 2.5f, read), BestRunFile::Loaded::Run);
    EXPECT_EQ(read.poses.size(), 4u);
    EXPECT_EQ(Warnings(), 0) << logged;

    BestRun better = SmallRun();
    better.time = 2.25;
    ASSERT_TRUE(BestRunFile::Save(path, better));
    EXPECT_EQ(BestRunFile::Load(path, "0123456789abcdef", 2.25f, read), BestRunFile::Loaded::Run) << "replaced whole";
}

// A run kept in the background is the one read back at once, and a later run saved either way
// is never overwritten by an earlier one still on its way.
TEST_F(BestRunFileTest, SavedInTheBackgroundItIsWhatTheNextLoadReads) {
    BestRunFile::SaveInBackground(path, SmallRun());
    BestRun read;
    EXPECT_EQ(BestRunFile::Load(path, "0123456789abcdef", 2.5f, read), BestRunFile::Loaded::Run);
    EXPECT_EQ(read.poses.size(), 4u);

    BestRun better = SmallRun();
    better.time = 2.25;
    BestRunFile::SaveInBackground(path, SmallRun());
    ASSERT_TRUE(BestRunFile::Save(path, better));
    BestRunFile::FinishSaving();
    EXPECT_EQ(ReadFile(path), BestRunText(better)) << "the save that came last is on the disk";
    EXPECT_EQ(Warnings(), 0) << logged;
}

// The file is made on the writer's thread, from the run as it stood when it was kept: the game
// moves the run's poses on into its ghost, and keeps recording, in that very frame.
TEST_F(BestRunFileTest, KeptInTheBackgroundItIsTheRunAsItWasWhenKept) {
    BestRun run = SmallRun();
    std::string expected = BestRunText(run);
    BestRunFile::SaveInBackground(path, run);
    BestRun moved = std::move(run);
    moved.poses.push_back(moved.poses.back());
    moved.time = 9;
    run = BestRun{};
    BestRunFile::FinishSaving();
    EXPECT_EQ(ReadFile(path), expected);

    // Kept twice before the first is written: the newer run is what lands.
    BestRun first = SmallRun(), second = SmallRun();
    second.time = 2.25;
    BestRunFile::SaveInBackground(path, first);
    BestRunFile::SaveInBackground(path, second);
    BestRunFile::FinishSaving();
    EXPECT_EQ(ReadFile(path), BestRunText(second));
    EXPECT_EQ(Warnings(), 0) << logged;
}

TEST_F(BestRunFileTest, NoFileIsNoBestRunAndNothingToSay) {
    BestRun read;
    EXPECT_EQ(BestRunFile::Load(path, "0123456789abcdef", 0, read), BestRunFile::Loaded::None);
    EXPECT_EQ(logged, "");
}

struct Unusable {
    const char* name;
    std::string hash;
    float bestTime;
    bool corrupt;        // else: a whole best run, but not this game's or not the stored record
    const char* suffix;  // where it is kept
    const char* said;
};
void PrintTo(const Unusable& c, std::ostream* os) { *os << c.name; }

class BestRunFileSetsAside : public BestRunFileTest, public testing::WithParamInterface<Unusable> {};

TEST_P(BestRunFileSetsAside, SayingSoOnceAndKeepingIt) {
    const Unusable& c = GetParam();
    std::string text = BestRunText(SmallRun());
    if (c.corrupt) text = text.substr(0, text.size() / 2);
    dir.Write("best_run.txt", text);
    BestRun read;
    EXPECT_EQ(BestRunFile::Load(path, c.hash, c.bestTime, read), BestRunFile::Loaded::SetAside);
    EXPECT_TRUE(read.poses.empty());
    EXPECT_EQ(Warnings(), 1) << logged;
    EXPECT_NE(logged.find(c.said), std::string::npos) << logged;
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(ReadFile(path + c.suffix), text) << "kept as it was";

    EXPECT_EQ(BestRunFile::Load(path, c.hash, c.bestTime, read), BestRunFile::Loaded::None);
    EXPECT_EQ(Warnings(), 1) << "said once";

    // A second one like it never replaces the first one kept.
    dir.Write("best_run.txt", text);
    BestRunFile::Load(path, c.hash, c.bestTime, read);
    EXPECT_EQ(ReadFile(path + c.suffix), text);
    EXPECT_EQ(ReadFile(path + c.suffix + ".1"), text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BestRunFileSetsAside,
    testing::Values(Unusable{"CutShort", "0123456789abcdef", 2.5f, true, ".corrupt", "unreadable"},
                    Unusable{"OtherContent", "fedcba9876543210", 2.5f, false, ".mismatched", "other gameplay content"},
                    Unusable{"AnotherRecord", "0123456789abcdef", 2.0f, false, ".mismatched", "not the stored record"},
                    Unusable{"NoRecordStored", "0123456789abcdef", 0.0f, false, ".mismatched", "not the stored record"}),
    [](const testing::TestParamInfo<Unusable>& p) { return std::string(p.param.name); });

}  // namespace
