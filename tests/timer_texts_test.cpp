#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <ostream>
#include <string>

#include "core/Main.h"
#include "core/StageManager.h"
#include "platform/app/engine.h"
#include "test_support.h"

namespace {

// The timer texts need no scene: a Main on its own holds every value they read. The engine is
// there for the settings store that the record is written to.
class TimerTexts : public ::testing::Test {
protected:
    TempDir dir_;
    std::unique_ptr<engine::Engine> engine_;
    Main main_;

    void SetUp() override {
        engine_ = std::make_unique<engine::Engine>(WithSettingsIn(TestEngineOptions(), dir_));
        Main::_lapCount = 0;
        Main::_totalLapTime = 0;
        StageManager::s_resetStage = 0;
        main_._state = GameState::Game;
    }
    void TearDown() override {
        Main::_lapCount = 0;
        Main::_totalLapTime = 0;
        StageManager::s_resetStage = 0;
    }
};

struct TimeCase {
    double seconds;
    bool milliseconds;
    const char* expected;
};

// Test names show the case, not its bytes.
void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.seconds << " s" << (c.milliseconds ? " with ms" : "") << " -> \"" << c.expected << "\""; }

class TimeStrings : public TimerTexts, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TimeStrings, ShowMinutesAndSeconds) {
    main_._showMilliseconds = GetParam().milliseconds;
    EXPECT_EQ(main_.GetTimeString(GetParam().seconds), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeStrings,
                         ::testing::Values(TimeCase{0, false, "0:00"}, TimeCase{0, true, "0:00.000"},
                                           TimeCase{75.5f, false, "1:15"}, TimeCase{75.5f, true, "1:15.500"},
                                           TimeCase{59.9f, false, "0:59"},  // seconds are cut, not rounded
                                           TimeCase{61.25f, true, "1:01.250"},
                                           // minutes are neither padded nor capped
                                           TimeCase{3600, false, "60:00"}, TimeCase{3600, true, "60:00.000"},
                                           TimeCase{6001, false, "100:01"},
                                           // never a 60 in the seconds, whatever the rounding
                                           TimeCase{59.9996, true, "1:00.000"}, TimeCase{59.9994, true, "0:59.999"},
                                           TimeCase{3599.9999, true, "60:00.000"},
                                           // right up to 100 hours, held there above it, never negative
                                           TimeCase{360000, false, "6000:00"}, TimeCase{359999.999, true, "5999:59.999"},
                                           TimeCase{1e30, false, "6000:00"}, TimeCase{1e30, true, "6000:00.000"},
                                           TimeCase{-5, false, "0:00"}, TimeCase{std::nan(""), true, "0:00.000"}));

// Ten hours of frames at 60 a second: the live clock is the sum of the frame times to the
// millisecond (a float clock lost about 90 s over this).
TEST_F(TimerTexts, TheClockStaysExactOverTenHoursOfFrames) {
    const float frame = 1.0f / 60.0f;
    engine_->time.frameDeltaTime = frame;
    const long frames = 10L * 3600 * 60;
    for (long i = 0; i < frames; ++i) main_.OnUpdate();
    double exact = frames * static_cast<double>(frame);
    EXPECT_NEAR(main_._playtime, exact, 1e-4);
    EXPECT_NEAR(Main::_totalLapTime, exact, 1e-4);
    main_._showMilliseconds = true;
    EXPECT_EQ(main_.GetTimeString(main_._playtime), main_.GetTimeString(exact));
    EXPECT_EQ(main_.GetTimeString(main_._playtime).substr(0, 7), "600:00.");
}

TEST_F(TimerTexts, TheLapCounterIsEmptyWhenItsOptionIsOff) {
    main_._playtime = 12;
    EXPECT_EQ(main_.GetLapCounter(), "");
    EXPECT_EQ(main_.GetPlaytime(), "<size=100%>0:12</size>");
}

TEST_F(TimerTexts, TheLapCounterFollowsTheTimeOnTheSameLineDuringARun) {
    main_._showLapCounter = true;
    main_._playtime = 12;
    Main::_totalLapTime = 12;  // twelve seconds into the first run after a full reset
    EXPECT_EQ(main_.GetPlaytime(), "<size=100%>0:12</size><pos=35%>Lap: 1 - Total: 0:12");
}

TEST_F(TimerTexts, TheWinScreenShowsTheTimeSmallerWithTheLapsOnALineBelow) {
    main_._showLapCounter = true;
    main_._showMilliseconds = true;
    main_._playtime = 75.5f;
    Main::_lapCount = 1;  // one run completed and kept by a restart from the win screen
    Main::_totalLapTime = 200;
    for (GameState state : {GameState::Ending, GameState::Complete}) {
        main_._state = state;
        EXPECT_EQ(main_.GetPlaytime(), "<size=70%>1:15.500</size><br><size=40%>Lap: 2 - Total: 3:20.000");
    }
}

TEST_F(TimerTexts, APracticeRunCarriesItsStageNumberInYellow) {
    StageManager::s_resetStage = 2;
    main_._playtime = 75.5f;
    EXPECT_EQ(main_.GetPlaytime(), "<size=100%><color=#FFFF00>(3) 1:15</size>");
}

TEST_F(TimerTexts, TheBestTimeFollowsTheMillisecondsOptionButNoRecordNeverChanges) {
    for (bool ms : {false, true}) {
        main_._showMilliseconds = ms;
        main_._bestTime = 0;
        EXPECT_EQ(main_.GetBestTime(), "No record");
        main_._bestTime = -1;
        EXPECT_EQ(main_.GetBestTime(), "No record");
        main_._bestTime = 75.5f;
        EXPECT_EQ(main_.GetBestTime(), ms ? "1:15.500" : "1:15");
    }
}

TEST_F(TimerTexts, OnlyAStrictlyFasterRunOrTheFirstOneSetsTheRecord) {
    engine::SettingsStore& settings = engine_->settings();
    main_._playtime = 300;
    EXPECT_TRUE(main_.SaveBestTime());  // no record yet: any completed run is one
    EXPECT_FLOAT_EQ(main_._bestTime, 300);
    EXPECT_FLOAT_EQ(settings.GetFloat(Main::BEST_TIME_VALUE_KEY, -1), 300);
    EXPECT_FALSE(settings.dirty());  // written to disk at once

    settings.SetFloat(Main::BEST_TIME_VALUE_KEY, 300);  // marks the store dirty again
    EXPECT_FALSE(main_.SaveBestTime());  // a tie is not a record
    main_._playtime = 301;
    EXPECT_FALSE(main_.SaveBestTime());
    EXPECT_FLOAT_EQ(main_._bestTime, 300);
    EXPECT_TRUE(settings.dirty());  // nothing was saved by the refusals

    main_._playtime = 299.5f;
    EXPECT_TRUE(main_.SaveBestTime());
    EXPECT_FLOAT_EQ(main_._bestTime, 299.5f);
    EXPECT_FLOAT_EQ(engine::SettingsStore(settings.path()).GetFloat(Main::BEST_TIME_VALUE_KEY, -1), 299.5f);
}

}  // namespace
