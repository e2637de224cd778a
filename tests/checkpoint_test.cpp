/*
 * Checks how a checkpoint becomes the active one, what it records in the player controller and how
 * many particles it emits. Most tests call OnTriggerEnter directly and read the results at once,
 * without running a frame; the start checkpoint instead activates by itself during its first
 * frame. The static active checkpoint and the controller's recorded position are separate state,
 * and the last two tests show them parting.
 */
#include <gtest/gtest.h>

#include "platform/app/engine.h"
#include "platform/render/particles.h"
#include "platform/physics/physics.h"
#include "player/PlayerController.h"
#include "test_support.h"
#include "world/CheckPointTrigger.h"

namespace {

class CheckpointTest : public ::testing::Test {
protected:
    engine::Engine engine_{TestEngineOptions()};
    PlayerController* controller_ = nullptr;
    engine::Collider* visitor_ = nullptr;

    void SetUp() override {
        // Static state outlives each test's engine, so it is cleared before anything is created.
        CheckPointTrigger::s_activeCheckPoint = nullptr;
        controller_ = engine_.CreateObject("controller")->AddComponent<PlayerController>();
        visitor_ = engine_.CreateObject("visitor")->AddComponent<engine::BoxCollider>();
    }
    CheckPointTrigger* Make(const char* name, float x, bool start = false) {
        engine::GameObject* go = engine_.CreateObject(name);
        go->transform().SetPosition({x, 1});
        // Kept inactive while its fields are filled in, so that the component first becomes active
        // with its start flag and emitter already set.
        go->SetActive(false);
        CheckPointTrigger* c = go->AddComponent<CheckPointTrigger>();
        c->_isStart = start;
        engine::GameObject* burst = engine_.CreateObject(std::string(name) + "Burst");
        c->_particleSystem = burst->AddComponent<engine::ParticleEmitter>();
        go->SetActive(true);
        return c;
    }
    static int Sparks(CheckPointTrigger* c) { return c->_particleSystem->particleCount(); }
};

TEST_F(CheckpointTest, TheStartActivatesOnItsFirstFrameSilentlyButWithItsBurst) {
    CheckPointTrigger* start = Make("start", 2, true);
    RunFrames(engine_, 1);
    EXPECT_EQ(CheckPointTrigger::s_activeCheckPoint, start);
    EXPECT_TRUE(start->_startSfxSkipComplete);
    EXPECT_EQ(Sparks(start), 4);
    EXPECT_FLOAT_EQ(controller_->_checkPointPos.x, 2);
}

// One activation emits 4 particles, so a's second touch in a row leaves 4, and its return after b
// brings 8.
TEST_F(CheckpointTest, TouchesAlternateAndASecondTouchOfTheActiveOneDoesNothing) {
    CheckPointTrigger* a = Make("a", 10);
    CheckPointTrigger* b = Make("b", 20);
    a->OnTriggerEnter(*visitor_);
    EXPECT_EQ(CheckPointTrigger::s_activeCheckPoint, a);
    EXPECT_EQ(Sparks(a), 4);
    a->OnTriggerEnter(*visitor_);
    EXPECT_EQ(Sparks(a), 4);  // no second burst
    b->OnTriggerEnter(*visitor_);
    EXPECT_FLOAT_EQ(controller_->_checkPointPos.x, 20);
    a->OnTriggerEnter(*visitor_);
    EXPECT_FLOAT_EQ(controller_->_checkPointPos.x, 10);
    EXPECT_EQ(Sparks(a), 8);
}

TEST_F(CheckpointTest, DestroyingTheActiveOneLeavesNoneButKeepsThePosition) {
    CheckPointTrigger* a = Make("a", 10);
    a->OnTriggerEnter(*visitor_);
    engine_.Destroy(&a->gameObject());
    // Read with no frame in between: the static pointer must be cleared by the destruction itself,
    // or it would dangle.
    EXPECT_EQ(CheckPointTrigger::s_activeCheckPoint, nullptr);
    EXPECT_FLOAT_EQ(controller_->_checkPointPos.x, 10);
}

TEST_F(CheckpointTest, AfterARespawnTheOldCheckpointRecordsNothingUntilAnotherIsTouched) {
    CheckPointTrigger* a = Make("a", 10);
    CheckPointTrigger* b = Make("b", 20);
    // Differs from both checkpoints (10 and 20), so the recorded x tells which of the three was
    // written last.
    controller_->_respawnPos = {2, 0};
    a->OnTriggerEnter(*visitor_);
    controller_->RespawnPlayer();
    EXPECT_FLOAT_EQ(controller_->_checkPointPos.x, 2);
    a->OnTriggerEnter(*visitor_);
    EXPECT_FLOAT_EQ(controller_->_checkPointPos.x, 2);  // still the active one: nothing recorded
    b->OnTriggerEnter(*visitor_);
    EXPECT_FLOAT_EQ(controller_->_checkPointPos.x, 20);
}

}  // namespace
