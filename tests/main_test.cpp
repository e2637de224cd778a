/*
 * Runs the Main component inside a real engine on two tiny scenes written to a temporary
 * directory, and checks how the game's state moves from loading to the restart. SetUp loads the
 * base scene and keeps pointers to its Main and its entity; the tests then step frames of 1/60 s,
 * press keys or call Main directly, and read its fields. Lap totals, the achievement callback and
 * the practice stage are static, so they outlive an engine.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "core/EventManager.h"
#include "core/Main.h"
#include "core/StageManager.h"
#include "entities/BaseEntity.h"
#include "game_state_reset.h"
#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "test_support.h"
#include "world/AchievementManager.h"

namespace {

struct PassCounter : BaseEntity {
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;
    void ControlledUpdate() override { ++updates; }
    void ControlledFixedUpdate() override { ++fixedUpdates; }
    void ControlledLateUpdate() override { ++lateUpdates; }
};

// A base scene with Main and one entity, and an empty area scene.
class MainTest : public ::testing::Test {
protected:
    // Declared before the engine because members are destroyed in reverse order: the engine goes
    // first, while its content directory still exists.
    TempDir dir_;
    std::unique_ptr<engine::Engine> engine_;
    Main* main_ = nullptr;
    PassCounter* entity_ = nullptr;

    void SetUp() override {
        // Has to come before the engine: loading the scene fills Main::Instance and the entity
        // list, and leftovers of an earlier test would be mistaken for this one's.
        ResetProcessWideState();
        dir_.Write("build.json", R"({"scenes": ["scenes/base.json", "scenes/area.json"]})");
        dir_.Write("scenes/base.json", R"({"objects": [
            {"name": "Main", "components": [
                {"type": "Main", "_startingScene": {"_scenePath": "scenes/area.json"}},
                {"type": "AchievementManager"}],
             "children": [{"name": "Thing", "components": [{"type": "PassCounter"}]},
                          {"name": "Fader", "components": [{"type": "Fader"}]}]}]})");
        dir_.Write("scenes/area.json", R"({"objects": [{"name": "Area"}]})");
        engine_ = std::make_unique<engine::Engine>(TestEngineOptions(dir_.str()));
        engine_->LoadSceneNow(0);
        main_ = Main::Instance;
        // The cast is unchecked: it is right as long as the first entity in the list is the
        // PassCounter of the base scene.
        entity_ = BaseEntity::s_allEntities.empty() ? nullptr : static_cast<PassCounter*>(BaseEntity::s_allEntities[0]);
    }
    // The tests put lambdas here that refer to their own locals, so the callback must go before
    // another test can reach it.
    void TearDown() override { AchievementManager::s_onAccepted = nullptr; }

    // Costs one frame of game time, with the key down. The release is noted after that frame and
    // gets none of its own, so tests that count frames count one for each press.
    void Press(int code) {
        engine_->input.BeginFrame();
        engine_->input.SetKey(code, true);
        engine_->Frame(1.0f / 60.0f);
        engine_->input.BeginFrame();
        engine_->input.SetKey(code, false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine_->input.BeginFrame();
            engine_->Frame(1.0f / 60.0f);
        }
    }
};

REGISTER_COMPONENT(PassCounter);

TEST_F(MainTest, LoadingLastsOneSecondAndIgnoresKeys) {
    ASSERT_NE(main_, nullptr);
    Frames(10);
    Press(engine::KeyCode::Space);
    EXPECT_EQ(main_->_state, GameState::Loading);
    // 10 frames, the press and these 48 make 59, or 0.983 s, still short of the one second; three
    // more make 62 and pass it.
    Frames(48);
    EXPECT_EQ(main_->_state, GameState::Loading);
    Frames(3);
    EXPECT_EQ(main_->_state, GameState::Title);
    EXPECT_EQ(main_->_loadedSceneIndex, 1);  // the area was loaded on top, not awaited
}

TEST_F(MainTest, AKeyInTheFrameLoadingEndsIsNotSeen) {
    // Hold a key pressed in every frame; the frame that turns Loading into Title must not see it.
    int frames = 0;
    while (main_->_state == GameState::Loading && frames++ < 120) Press(engine::KeyCode::Space);
    // Had the last press been seen in the frame of the change, the state would have gone past
    // Title already; the next frame shows that it is not kept for later either.
    ASSERT_EQ(main_->_state, GameState::Title);
    Frames(1);
    EXPECT_EQ(main_->_state, GameState::Title);
}

TEST_F(MainTest, TitleSkipsTheUpdatePassButNotTheOthers) {
    Frames(61);
    ASSERT_EQ(main_->_state, GameState::Title);
    int updates = entity_->updates, late = entity_->lateUpdates, fixed = entity_->fixedUpdates;
    Frames(30);
    EXPECT_EQ(entity_->updates, updates);
    // One late pass a frame gives exactly 30, while fixed steps follow their own clock, so for
    // that half second the test asks just for more than 20.
    EXPECT_EQ(entity_->lateUpdates, late + 30);
    EXPECT_GT(entity_->fixedUpdates, fixed + 20);
}

TEST_F(MainTest, ARunCountsPlaytimeAndLapTimeButNotWhilePaused) {
    int started = 0;
    auto listener = EventCallback<>::MakeListener(&started, [&] { ++started; });
    EventManager::onGameStarted.Register(listener);
    Frames(61);
    Press(engine::KeyCode::Mouse0);
    // The event is shared by the whole process and the listener refers to a local, so it has to be
    // taken off before the test ends.
    EventManager::onGameStarted.Unregister(listener);
    EXPECT_EQ(main_->_state, GameState::Game);
    EXPECT_EQ(started, 1);
    Frames(60);
    // 60 frames of 1/60 s. The tolerance takes up float rounding but not an extra frame of 0.0167
    // s, so the test fails if the frame of the click counts.
    EXPECT_NEAR(main_->_playtime, 1.0f, 1e-3);
    EXPECT_NEAR(Main::_totalLapTime, 1.0f, 1e-3);
    engine_->time.timeScale = 0;
    Frames(60);
    EXPECT_NEAR(main_->_playtime, 1.0f, 1e-3);
}

TEST_F(MainTest, CompleteRestartsOnlyOnTheMouseAndKeepsTheLaps) {
    Frames(61);
    Press(engine::KeyCode::Space);
    Frames(30);
    main_->EndGame();
    EXPECT_EQ(main_->_state, GameState::Ending);
    main_->CompleteGame();
    EXPECT_EQ(Main::_lapCount, 1);
    Press(engine::KeyCode::Space);
    EXPECT_EQ(main_->_state, GameState::Complete);
    float laps = Main::_totalLapTime;
    Press(engine::KeyCode::Mouse0);
    EXPECT_EQ(main_->_state, GameState::Restarting);
    // Long enough to outlast the fade-out, yet short enough that the new Main has not finished its
    // own second of Loading.
    Frames(100);  // the fade-out ends and the game restarts from the base scene
    ASSERT_NE(Main::Instance, nullptr);
    EXPECT_NE(Main::Instance, main_);
    EXPECT_EQ(Main::Instance->_state, GameState::Loading);
    EXPECT_EQ(Main::Instance->_playtime, 0);
    EXPECT_EQ(Main::_lapCount, 1);
    EXPECT_FLOAT_EQ(Main::_totalLapTime, laps);
}

struct AchievementCase {
    float playtime;
    std::vector<AchievementId> expected;
};
// Test names show the case, not its bytes.
void PrintTo(const AchievementCase& c, std::ostream* os) { *os << "playtime " << c.playtime << " s"; }
class EndGameAchievements : public MainTest, public ::testing::WithParamInterface<AchievementCase> {};

TEST_P(EndGameAchievements, TimeTestsAreInclusiveAndIndependent) {
    std::vector<AchievementId> got;
    AchievementManager::s_onAccepted = [&](AchievementId id) { got.push_back(id); };
    // The time is set by hand and no frame runs before EndGame, so the tested value is exact: 600
    // earns TIME_SUB_10 and 600.5 earns nothing.
    main_->_playtime = GetParam().playtime;
    main_->EndGame();
    EXPECT_EQ(got, GetParam().expected);
}

using A = AchievementId;
INSTANTIATE_TEST_SUITE_P(Times, EndGameAchievements,
                         ::testing::Values(AchievementCase{600.0f, {A::TIME_SUB_10}},
                                           AchievementCase{600.5f, {}},
                                           AchievementCase{300.0f, {A::TIME_SUB_10, A::TIME_SUB_5}},
                                           AchievementCase{210.0f, {A::TIME_SUB_10, A::TIME_SUB_5, A::TIME_SUB_4,
                                                                    A::TIME_SUB_3_30}},
                                           AchievementCase{180.0f, {A::TIME_SUB_10, A::TIME_SUB_5, A::TIME_SUB_4,
                                                                    A::TIME_SUB_3_30, A::TIME_SUB_3}}));

TEST_F(MainTest, PracticeRunsAndTheUndefinedIdStopAtTheGuards) {
    int accepted = 0;
    AchievementManager::s_onAccepted = [&](AchievementId) { ++accepted; };
    AchievementManager::Instance->UnlockAchievement(AchievementId::UNDEFINED);
    StageManager::s_resetStage = 2;
    AchievementManager::Instance->UnlockAchievement(AchievementId::COMPLETE_STAGE_1);
    StageManager::s_resetStage = 0;
    AchievementManager::Instance->UnlockAchievement(AchievementId::COMPLETE_STAGE_1);
    EXPECT_EQ(accepted, 1);
}

TEST_F(MainTest, TimerOptionsReadTheirDefaultsAndPersistAtOnce) {
    Frames(1);  // the first frame restores the options
    EXPECT_FALSE(main_->_showMilliseconds);
    EXPECT_TRUE(main_->_showBestTime);
    EXPECT_FALSE(main_->_showLapCounter);
    EXPECT_EQ(main_->_bestTime, 0);
    main_->SaveShowMilliseconds(true);
    main_->SaveShowLaps(true);
    main_->SaveShowBestTimeSetting(false);
    EXPECT_FALSE(engine_->settings().dirty());  // each setter saved at once
    EXPECT_EQ(engine_->settings().GetInt("Milliseconds"), 1);
    engine_->settings().SetInt("LapCounter", 2);  // anything but exactly 1 reads as false
    engine_->settings().SetFloat("BestTimeValue", 123.5f);
    main_->RestoreSettings();
    EXPECT_TRUE(main_->_showMilliseconds);
    EXPECT_FALSE(main_->_showLapCounter);
    EXPECT_FALSE(main_->_showBestTime);
    EXPECT_FLOAT_EQ(main_->_bestTime, 123.5f);
    main_->ResetStoredSettings();
    EXPECT_EQ(main_->_bestTime, 0);
    EXPECT_TRUE(main_->_showMilliseconds);  // the others keep their values until the next launch
    EXPECT_FALSE(engine_->settings().HasKey("Milliseconds"));
}

TEST_F(MainTest, ASecondMainRemovesItself) {
    engine::GameObject* extra = engine_->CreateObject("Main2");
    extra->AddComponent<Main>();
    // No frame has run since AddComponent, so the second Main gave up its object while being
    // added; the pointer can still be asked because memory is reclaimed later.
    EXPECT_TRUE(extra->IsDestroyed());
    EXPECT_EQ(Main::Instance, main_);
}

}  // namespace
