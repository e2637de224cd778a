// The run's five segments: how they are cut, written and compared with the record's run, and
// what is kept of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Main.h"
#include "core/RunSplits.h"
#include "core/Settings.h"
#include "core/StageManager.h"
#include "entities/PlayerActor.h"
#include "game_state_reset.h"
#include "platform/app/engine.h"
#include "platform/core/settings.h"
#include "platform/input/script_input.h"
#include "player/PlayerController.h"
#include "test_support.h"
#include "ui/WinUI.h"

namespace {

// One row of the table: the same seconds value goes through both formatters, once as a segment's
// length and once as a signed difference.
struct FormatCase {
    // Becomes part of the test's name, so it may hold only letters and digits and must be unique
    // in the table.
    const char* name;
    float seconds;
    const char* time;        // FormatSegmentTime
    const char* difference;  // FormatSegmentDifference
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in FormatCase's namespace.
// Otherwise a failure would show the struct's raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class SplitFormats : public testing::TestWithParam<FormatCase> {};

TEST_P(SplitFormats, ToTheMillisecond) {
    EXPECT_EQ(FormatSegmentTime(GetParam().seconds), GetParam().time);
    EXPECT_EQ(FormatSegmentDifference(GetParam().seconds), GetParam().difference);
}

// A time always shows its minutes, a difference only from one minute up: 41.25 gives 0:41.250 but
// +41.250. Read as a length, a value below zero becomes 0:00.000; read as a difference, it keeps
// its sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitFormats,
    testing::Values(FormatCase{"Zero", 0, "0:00.000", "+0.000"},
                    FormatCase{"UnderAMinute", 41.25f, "0:41.250", "+41.250"},
                    // Rounded once, so the seconds never read 60.
                    FormatCase{"RoundsUpToAMinute", 59.9996f, "1:00.000", "+1:00.000"},
                    FormatCase{"OverAMinute", 62.5f, "1:02.500", "+1:02.500"},
                    // A difference too small to show is never "-0.000"; a segment is never negative.
                    FormatCase{"TinyNegative", -0.0004f, "0:00.000", "+0.000"},
                    FormatCase{"Faster", -1.3f, "0:00.000", "-1.300"},
                    FormatCase{"FasterByAMinute", -60, "0:00.000", "-1:00.000"}),
    [](const testing::TestParamInfo<FormatCase>& p) { return std::string(p.param.name); });

TEST(SplitColours, FasterIsGreenSlowerIsRedATieIsNeither) {
    EXPECT_EQ(ColouredDifference(-1.3f), "<color=#5CE07A>-1.300</color>");
    EXPECT_EQ(ColouredDifference(0.25f), "<color=#FF6B5C>+0.250</color>");
    // 0.0002 s shows as +0.000 and takes the tie's colour, so the colour agrees with the digits on
    // screen.
    EXPECT_EQ(ColouredDifference(0.0002f), "<color=#F3E6C4>+0.000</color>");
}

TEST(RunSplits, FiveSegmentsAddUpToTheRunAndASixthChangesNothing) {
    RunSplits splits;
    splits.Begin();
    // Split takes the run's time so far, not a length, and returns the time since the previous
    // cut. The segments here are 40, 35.5, 44.5, 60.25 and 49.75.
    for (float at : {40.0f, 75.5f, 120.0f, 180.25f, 230.0f}) splits.Split(at);
    EXPECT_TRUE(splits.complete());
    // With five segments cut, a further call returns 0 and leaves the count as it was.
    EXPECT_EQ(splits.Split(300), 0);
    ASSERT_EQ(splits.count(), 5);
    float sum = 0;
    for (float s : splits.segments()) sum += s;
    EXPECT_FLOAT_EQ(sum, 230.0f);
    EXPECT_FLOAT_EQ(splits.segments()[1], 35.5f);
    // Begin must also forget the last cut's time: measured from 230, the next split at 10 would
    // come out as -220.
    splits.Begin();
    EXPECT_EQ(splits.count(), 0);
    EXPECT_FLOAT_EQ(splits.Split(10), 10) << "a new run's first segment starts at 0";
}

TEST(RunSplits, DifferencesNeedTheWholeBestRun) {
    RunSplits splits;
    splits.Split(40);
    splits.Split(70);
    EXPECT_FALSE(splits.Difference(0)) << "no best run at all";
    // A record kept before splits were: some segments missing, so none is compared.
    splits.SetBest({38, 31, 0, 0, 0});
    EXPECT_FALSE(splits.Difference(0));
    // The best run arrives after the splits were made, so the difference has to be worked out when
    // asked for. Own length minus best: 40 - 38 = 2 and 30 - 31 = -1.
    splits.SetBest({38, 31, 45, 50, 52});
    // Difference may hold no value, so this has to stop the test before the result is
    // dereferenced.
    ASSERT_TRUE(splits.Difference(0));
    EXPECT_FLOAT_EQ(*splits.Difference(0), 2);
    EXPECT_FLOAT_EQ(*splits.Difference(1), -1);
    EXPECT_FALSE(splits.Difference(2)) << "this run has not reached the third segment";
    EXPECT_FALSE(splits.Difference(5));
    EXPECT_FALSE(splits.Difference(-1));
}

// Main cuts the run and keeps the record's segments in the settings store.
class MainSplits : public testing::Test {
protected:
    // Declared before engine_ so that it is destroyed after it: the engine's settings live in this
    // directory.
    TempDir dir_;
    std::unique_ptr<engine::Engine> engine_;
    // Made without a scene or game object, so the tests set its state and play time by hand.
    Main main_;

    // SplitSegment cuts only when both conditions set here hold: no practice stage (s_resetStage
    // is 0) and the state Game.
    void SetUp() override {
        engine_ = std::make_unique<engine::Engine>(WithSettingsIn(TestEngineOptions(), dir_));
        StageManager::s_resetStage = 0;
        main_._state = GameState::Game;
    }
    void TearDown() override {
        StageManager::s_resetStage = 0;
        // main_ dies with the fixture, so the static pointer must not be left pointing at it.
        if (Main::Instance == &main_) Main::Instance = nullptr;
    }
    // The values are run times, each later than the one before. Nothing is reset here, so a second
    // call goes on from the last cut.
    void RunTo(std::initializer_list<float> ends) {
        for (float at : ends) {
            main_._playtime = at;
            main_.SplitSegment();
        }
    }
    // Reads the settings store and not Main's memory, so it shows what a later launch would find.
    float StoredBest(int i) { return Settings::ReadFloat(SettingsKeys::BestSplits[i]); }
};

TEST_F(MainSplits, ARecordKeepsItsSegmentsAndTheNextLaunchComparesWithThem) {
    RunTo({40, 75, 120, 180, 230});
    ASSERT_TRUE(main_.SaveBestTime());
    EXPECT_FLOAT_EQ(StoredBest(0), 40);
    EXPECT_FLOAT_EQ(StoredBest(4), 50);
    // A fresh Main plays the part of the next launch: it knows the record only through
    // RestoreSettings. Its first segment of 38 against the stored 40 gives -2.
    Main next;
    next.RestoreSettings();
    next._state = GameState::Game;
    next._playtime = 38;
    next.SplitSegment();
    ASSERT_TRUE(next._splits.Difference(0));
    EXPECT_FLOAT_EQ(*next._splits.Difference(0), -2);
}

TEST_F(MainSplits, ARecordWithoutAllFiveSegmentsLeavesNoneToCompare) {
    RunTo({40, 75, 120, 180, 230});
    ASSERT_TRUE(main_.SaveBestTime());
    Main quicker;  // a run won early (the development win key): two segments only
    quicker._state = GameState::Game;
    // Gives this Main the 230 to beat, so that 20 counts as a new record.
    quicker._bestTime = main_._bestTime;
    quicker._playtime = 10;
    quicker.SplitSegment();
    quicker._playtime = 20;
    ASSERT_TRUE(quicker.SaveBestTime());
    // Zero marks a missing segment, and one missing segment rules out every comparison. Keeping
    // the old five would pair the new record's time with segments of another run.
    for (int i = 0; i < RunSplits::SEGMENTS; ++i) EXPECT_EQ(StoredBest(i), 0) << i;
}

TEST_F(MainSplits, ASlowerRunKeepsTheRecordsSegments) {
    RunTo({40, 75, 120, 180, 230});
    ASSERT_TRUE(main_.SaveBestTime());
    Main slower;
    slower.RestoreSettings();
    slower._state = GameState::Game;
    // Ends at 260 against the record of 230. Were it saved, the first stored segment would turn
    // from 40 into 50.
    for (float at : {50.0f, 90.0f, 140.0f, 200.0f, 260.0f}) {
        slower._playtime = at;
        slower.SplitSegment();
    }
    EXPECT_FALSE(slower.SaveBestTime());
    EXPECT_FLOAT_EQ(StoredBest(0), 40);
}

TEST_F(MainSplits, OnlyARunningFullRunIsCut) {
    StageManager::s_resetStage = 2;  // practice
    RunTo({40});
    EXPECT_EQ(main_._splits.count(), 0);
    // Back to a full run, so that the state alone is what prevents the next cut.
    StageManager::s_resetStage = 0;
    main_._state = GameState::Ending;
    RunTo({50});
    EXPECT_EQ(main_._splits.count(), 0);
}

TEST_F(MainSplits, TheRunsEndIsTheFifthSegmentsEnd) {
    RunTo({40, 75, 120, 180});
    main_._playtime = 231.5f;
    // Only four cuts were made before this, so EndGame has to make the fifth itself: 231.5 - 180 =
    // 51.5.
    main_.EndGame();
    ASSERT_TRUE(main_._splits.complete());
    EXPECT_FLOAT_EQ(main_._splits.segments()[4], 51.5f);
}

TEST_F(MainSplits, TheWinScreensListHasALineForEachSegmentWithItsDifference) {
    main_._splits.SetBest({38, 36, 45, 60, 50});
    RunTo({40, 75, 120, 180, 230});
    // SplitLines is given nothing but the format and finds the run through this pointer; TearDown
    // clears it again.
    Main::Instance = &main_;
    // {0} is the segment's number from 1, {1} its time and {2} the coloured difference. Lines are
    // joined by <br>, with none after the last.
    EXPECT_EQ(WinUI::SplitLines("{0} {1} {2}"),
              "1 0:40.000 <color=#FF6B5C>+2.000</color><br>"
              "2 0:35.000 <color=#5CE07A>-1.000</color><br>"
              "3 0:45.000 <color=#F3E6C4>+0.000</color><br>"
              "4 1:00.000 <color=#F3E6C4>+0.000</color><br>"
              "5 0:50.000 <color=#F3E6C4>+0.000</color>");
    main_._splits.ClearBest();
    // With no best run, {2} becomes empty. The format has no space before it, so none is left at
    // the line's end.
    EXPECT_EQ(WinUI::SplitLines("{0} {1}{2}"), "1 0:40.000<br>2 0:35.000<br>3 0:45.000<br>4 1:00.000<br>5 0:50.000");
}

// A second run in one session, after a win and a click on the win screen, plays the good run's
// first segment as the first run did: the same input gives the same hero and the same split.
TEST(SecondRun, ReplaysTheFirstSegmentAsTheFirstRunDid) {
    // Earlier tests in the same process may have changed static state that would alter the first
    // run.
    ResetProcessWideState();
    TempDir dir;
    std::string error;
    const std::string good = std::string(LEVERBLADE_SOURCE_CONTENT_DIR) + "/../tests/runs/good.txt";
    // Two copies of one script, since both are needed during the restart: the first still lets go
    // of its keys while the second waits for its own frame 0.
    engine::InputScript firstRun, secondRun, click;
    ASSERT_TRUE(firstRun.LoadFile(good, error)) << error;
    ASSERT_TRUE(secondRun.LoadFile(good, error)) << error;
    engine::Engine e(WithSettingsIn(TestEngineOptions(LEVERBLADE_SOURCE_CONTENT_DIR), dir));
    e.LoadSceneNow(0);

    struct Pose {
        float x = 0, y = 0;
    };
    // Returns plain numbers, so a pose stays valid after its hero is gone with the restart.
    // Without a player it gives 0, 0.
    auto heroPose = [] {
        PlayerController* pc = PlayerController::Instance;
        PlayerActor* actor = pc ? pc->_playerActor.get() : nullptr;
        return actor ? Pose{actor->transform().position().x, actor->transform().position().y} : Pose{};
    };

    // The first run, to its first split and on to the completed win screen.
    long frame = 0, firstSplitFrame = -1;
    Pose firstAtSplit;
    // The limit, about 233 s of play, ends the loop if the script should no longer win.
    for (; frame < 14000 && !(Main::Instance && Main::Instance->_state == GameState::Complete); ++frame) {
        // The order matters: BeginFrame ends the last frame's presses and releases, Apply adds
        // this frame's, and Frame lets the game read them.
        e.input.BeginFrame();
        firstRun.Apply(frame, e.input);
        e.Frame(1.0f / 60.0f);
        if (firstSplitFrame < 0 && Main::Instance->_splits.count() == 1) {
            firstSplitFrame = frame;
            firstAtSplit = heroPose();
        }
    }
    ASSERT_EQ(Main::Instance->_state, GameState::Complete);
    ASSERT_GE(firstSplitFrame, 0);
    // Copied now because the restart brings in a new Main, after which Instance no longer leads to
    // this run.
    const float firstSegment = Main::Instance->_splits.segments()[0];

    // A click restarts; the frame after the one the new root controller came in (loading) is its first.
    ASSERT_TRUE(click.Parse(std::to_string(frame) + " tap Mouse0\n", error)) << error;
    long secondStart = -1;
    // Allows 10 s for the restart; secondStart stays -1 if Loading is never seen.
    for (long until = frame + 600; frame < until && secondStart < 0; ++frame) {
        e.input.BeginFrame();
        firstRun.Apply(frame, e.input);  // its last keys are let go after the win
        click.Apply(frame, e.input);
        e.Frame(1.0f / 60.0f);
        if (Main::Instance && Main::Instance->_state == GameState::Loading) secondStart = frame + 1;
    }
    ASSERT_GE(secondStart, 0) << "the click on the win screen should restart the game";

    // Frames are counted from secondStart, so the script starts again at 0. The <= takes in the
    // split's own frame: with a split at 1000 and a start at 15000, the last frame run is 16000.
    for (; frame <= secondStart + firstSplitFrame; ++frame) {
        e.input.BeginFrame();
        secondRun.Apply(frame - secondStart, e.input);
        e.Frame(1.0f / 60.0f);
    }
    Pose second = heroPose();
    // Compared exactly and not within a tolerance, since the same input at the same step must give
    // the same floats.
    EXPECT_EQ(second.x, firstAtSplit.x);
    EXPECT_EQ(second.y, firstAtSplit.y);
    ASSERT_EQ(Main::Instance->_splits.count(), 1) << "the second run's first stage should end where the first's did";
    EXPECT_EQ(Main::Instance->_splits.segments()[0], firstSegment);
}

}  // namespace
