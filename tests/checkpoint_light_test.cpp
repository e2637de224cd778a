/*
 * Runs checkpoint triggers and their lamps through whole engine frames and checks which of two
 * sprites each lamp shows. A touch is made by calling OnTriggerEnter directly, then one frame is
 * run before the lamps are read. The link between the parts is the controller's recorded
 * checkpoint position together with the static active checkpoint, which the setup resets first.
 */
#include <gtest/gtest.h>

#include "platform/app/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "player/PlayerController.h"
#include "test_support.h"
#include "world/CheckPointLight.h"
#include "world/CheckPointTrigger.h"

namespace {

// A checkpoint's lamp is dark until the hero reaches it, stays lit while the hero goes on to the
// next, and goes out when a respawn sends the hero back to the start of the course.
class CheckpointLightTest : public ::testing::Test {
protected:
    engine::Engine engine_{TestEngineOptions()};
    PlayerController* controller_ = nullptr;
    engine::Collider* visitor_ = nullptr;
    engine::Sprite unlit_, lit_;

    void SetUp() override {
        // The active checkpoint is static, so a pointer left by an earlier test would outlive that
        // test's engine.
        CheckPointTrigger::s_activeCheckPoint = nullptr;
        controller_ = engine_.CreateObject("controller")->AddComponent<PlayerController>();
        controller_->_respawnPos = {2, 0, 0};
        controller_->_checkPointPos = controller_->_respawnPos;
        visitor_ = engine_.CreateObject("visitor")->AddComponent<engine::BoxCollider>();
    }
    CheckPointLight* Make(const char* name, float x, bool start = false) {
        engine::GameObject* go = engine_.CreateObject(name);
        go->transform().SetPosition({x, 0});
        CheckPointTrigger* cp = go->AddComponent<CheckPointTrigger>();
        cp->_isStart = start;
        CheckPointLight* light = go->AddComponent<CheckPointLight>();
        // The object is already active here, so these links must be made before the next frame
        // runs the light.
        light->_checkPoint = cp;
        light->_renderer = go->AddComponent<engine::SpriteRenderer>();
        light->_unlitSprite = &unlit_;
        light->_litSprite = &lit_;
        return light;
    }
    // Compares addresses, so the two sprites need no image; a lamp showing neither counts as dark.
    bool Lit(CheckPointLight* l) { return l->_renderer->sprite == &lit_; }
};

TEST_F(CheckpointLightTest, DarkUntilReachedLitAfterAndOutAgainAfterARespawn) {
    CheckPointLight* start = Make("start", 0.5f, true);
    CheckPointLight* a = Make("a", 10);
    CheckPointLight* b = Make("b", 20);
    RunFrames(engine_, 1);
    EXPECT_TRUE(Lit(start));
    EXPECT_FALSE(Lit(a));
    EXPECT_FALSE(Lit(b));

    a->_checkPoint->OnTriggerEnter(*visitor_);
    RunFrames(engine_, 1);
    EXPECT_TRUE(Lit(a));
    EXPECT_FALSE(Lit(b));

    b->_checkPoint->OnTriggerEnter(*visitor_);
    RunFrames(engine_, 1);
    EXPECT_TRUE(Lit(a)) << "a reached checkpoint stays lit while the hero goes on";
    EXPECT_TRUE(Lit(b));

    // The respawn moves the recorded position back to x 2, left of both a (10) and b (20).
    controller_->RespawnPlayer();
    RunFrames(engine_, 1);
    EXPECT_TRUE(Lit(start));
    EXPECT_FALSE(Lit(a));
    EXPECT_FALSE(Lit(b)) << "b is still the active checkpoint, but R now returns to the start";
}

}  // namespace
