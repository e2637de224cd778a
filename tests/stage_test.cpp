/*
 * Checks how StageManager turns a stage number into a set of active stage objects and a dragon
 * room position, and what a restart through GameplayUtils keeps or clears. The StageTest fixture
 * builds the manager switched off, so each test chooses the static s_resetStage before creation
 * reads it. The Restart test needs a real scene load instead, because it compares the Main before
 * a restart with the one that replaces it. Static fields outlive an engine, so both parts put
 * s_resetStage back to 0 for the tests that follow.
 */
#include <gtest/gtest.h>

#include "core/Main.h"
#include "core/StageManager.h"
#include "entities/BaseEntity.h"
#include "entities/GameplayUtils.h"
#include "game_state_reset.h"
#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "test_support.h"
#include "world/AchievementManager.h"

namespace {

// Five stages and a dragon room, built in code.
class StageTest : public ::testing::Test {
protected:
    engine::Engine engine_{TestEngineOptions()};
    StageManager* stages_ = nullptr;
    std::vector<engine::GameObject*> stageObjects_;
    engine::GameObject* room_ = nullptr;

    void SetUp() override {
        StageManager::s_resetStage = 0;
        engine::GameObject* course = engine_.CreateObject("course");
        course->SetActive(false);  // fields first, then creation
        stages_ = course->AddComponent<StageManager>();
        for (int i = 0; i < 5; ++i) {
            stageObjects_.push_back(engine_.CreateObject("stage" + std::to_string(i)));
            stages_->_stages.emplace_back(stageObjects_.back());
        }
        room_ = engine_.CreateObject("room");
        stages_->_dragonRoom = room_;
    }
    void TearDown() override { StageManager::s_resetStage = 0; }
    // Counts each object's own active flag, so the result does not depend on any parent.
    int ActiveCount() {
        int n = 0;
        for (engine::GameObject* s : stageObjects_) n += s->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(StageTest, CreationActivatesTheResetStage) {
    StageManager::s_resetStage = 2;
    stages_->gameObject().SetActive(true);
    EXPECT_EQ(stages_->_activeStage, 2);
    // Stages add up: stage 2 keeps stages 0 and 1 active as well, which makes 3 objects.
    EXPECT_EQ(ActiveCount(), 3);
    EXPECT_TRUE(StageManager::s_isPractice());
}

TEST_F(StageTest, SetStageClampsAndMovesTheDragonRoom) {
    stages_->gameObject().SetActive(true);
    struct Case { int asked, active, activeObjects; float roomX; };
    // The room stands 30 units further on for each active stage: stage 2 gives 30 * (2 + 1) = 90.
    // The cases share one manager, so going from 4 down to 1 also shows that the higher stages are
    // switched off again.
    for (Case c : {Case{-1, 0, 1, 30}, Case{2, 2, 3, 90}, Case{99, 4, 5, 150}, Case{4, 4, 5, 150}, Case{1, 1, 2, 60}}) {
        stages_->SetStage(c.asked);
        EXPECT_EQ(stages_->_activeStage, c.active) << c.asked;
        EXPECT_EQ(ActiveCount(), c.activeObjects) << c.asked;
        EXPECT_FLOAT_EQ(room_->transform().position().x, c.roomX) << c.asked;
        EXPECT_FLOAT_EQ(room_->transform().position().y, 0);
    }
    stages_->SetStage(4);
    EXPECT_TRUE(stages_->isLastStage());
    // There is no stage after 4, so the transition must leave the number alone.
    stages_->TransitionToNextStage();
    EXPECT_EQ(stages_->_activeStage, 4);
}

// Restarts go through the base scene of a small content folder.
TEST(Restart, KeepsOrClearsTheLapsAndStartsAgainFromLoading) {
    TempDir dir;
    dir.Write("build.json", R"({"scenes": ["scenes/base.json"]})");
    dir.Write("scenes/base.json", R"({"objects": [{"name": "Main", "components": [{"type": "Main"}]}]})");
    ResetProcessWideState();
    engine::Engine e(TestEngineOptions(dir.str()));
    e.LoadSceneNow(0);
    for (bool clear : {false, true}) {
        Main* before = Main::Instance;
        ASSERT_NE(before, nullptr);
        // These values all differ from those of a fresh start, so whatever the restart fails to
        // reset shows up below.
        before->_state = GameState::Game;
        before->_playtime = 42;
        Main::_lapCount = 3;
        Main::_totalLapTime = 99;
        StageManager::s_resetStage = 3;
        AchievementManager::s_acceptedThisRun = {AchievementId::EXTRA_DRAGON_HEAD};
        GameplayUtils::RestartGame(clear);
        // No frame is run in between: the new Main must be in place when RestartGame returns.
        ASSERT_NE(Main::Instance, nullptr);
        EXPECT_NE(Main::Instance, before);
        EXPECT_EQ(Main::Instance->_state, GameState::Loading);
        EXPECT_EQ(Main::Instance->_playtime, 0);
        EXPECT_EQ(Main::_lapCount, clear ? 0 : 3);
        EXPECT_FLOAT_EQ(Main::_totalLapTime, clear ? 0 : 99);
        EXPECT_EQ(StageManager::s_resetStage, 3);  // a full reset in practice stays in practice
        EXPECT_TRUE(AchievementManager::s_acceptedThisRun.empty()) << "a new run has accepted no achievement yet";
        RunFrames(e, 2);
    }
    StageManager::s_resetStage = 0;
}

}  // namespace
