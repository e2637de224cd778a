#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Main.h"
#include "entities/PlayerActor.h"
#include "game_state_reset.h"
#include "physics_scene.h"
#include "platform/input/keycodes.h"
#include "platform/physics/hinge.h"
#include "platform/render/sprite_renderer.h"
#include "player/PlayerController.h"
#include "player/Sword.h"
#include "test_support.h"

namespace {

// A box gliding right at 3 units a second with no gravity: 50 steps a second under 60 frames,
// so one frame in six has no step of its own.
class DrawnPoseTest : public ::testing::Test {
protected:
    engine::Engine e_{TestEngineOptions()};
    engine::RigidBody* box_ = nullptr;
    engine::Transform* blade_ = nullptr;  // a child drawn with its body

    void SetUp() override {
        e_.physics().SetGravity({0, 0});
        box_ = MakeDynamicBox(e_, {0, 0});
        box_->SetVelocity({3, 0});
        engine::GameObject* child = e_.CreateObject("blade");
        child->transform().SetParent(&box_->transform(), false);
        child->transform().SetLocalPosition({1, 0, 0});
        blade_ = &child->transform();
        RunFrames(e_, 3);
    }
};

TEST_F(DrawnPoseTest, AGlidingBodyIsDrawnFurtherOnEveryFrameThoughSomeFramesHaveNoStep) {
    float lastDrawn = box_->transform().drawPosition().x;
    float lastPhysics = box_->transform().position().x;
    int framesWithoutAStep = 0;
    for (int frame = 0; frame < 60; ++frame) {
        e_.Frame(1.0f / 60.0f);
        float physics = box_->transform().position().x;
        float drawn = box_->transform().drawPosition().x;
        if (physics == lastPhysics) ++framesWithoutAStep;
        EXPECT_GT(drawn, lastDrawn) << "frame " << frame;
        // Drawn between the last two steps: behind the body, by less than one step.
        EXPECT_LE(drawn, physics + 1e-5f) << "frame " << frame;
        EXPECT_GE(drawn, physics - 3.0f * e_.time.fixedDeltaTime - 1e-5f) << "frame " << frame;
        EXPECT_NEAR(blade_->drawPosition().x, drawn + 1, 1e-4f) << "the child moves with its body";
        lastDrawn = drawn;
        lastPhysics = physics;
    }
    EXPECT_GE(framesWithoutAStep, 9) << "about one frame in six runs no step";
}

TEST_F(DrawnPoseTest, ATeleportIsDrawnWhereItLandsAtOnce) {
    box_->MovePosition({50, 2});
    EXPECT_FLOAT_EQ(box_->transform().drawPosition().x, 50);
    for (int frame = 0; frame < 3; ++frame) {
        e_.Frame(1.0f / 60.0f);
        float drawn = box_->transform().drawPosition().x;
        EXPECT_GE(drawn, 50 - 1e-4f) << "never blended from where it was, frame " << frame;
        EXPECT_LT(drawn, 51) << frame;
    }
    // Moved by code through its transform, the same.
    box_->transform().SetPosition({-20, 0, 0});
    EXPECT_FLOAT_EQ(box_->transform().drawPosition().x, -20);
    e_.Frame(1.0f / 60.0f);
    EXPECT_GE(box_->transform().drawPosition().x, -20 - 1e-4f);
}

TEST_F(DrawnPoseTest, APausedOrRestingBodyIsDrawnWhereItIs) {
    e_.time.timeScale = 0;
    float drawn = box_->transform().drawPosition().x;
    RunFrames(e_, 5);
    EXPECT_EQ(box_->transform().drawPosition().x, drawn) << "no steps, no change";
    e_.time.timeScale = 1;
    box_->SetVelocity({0, 0});
    RunFrames(e_, 3);
    EXPECT_EQ(box_->transform().drawPosition().x, box_->transform().position().x);
}

// The course's base scene past its title: the run started with Space, as a player starts it.
// Answers the hero, or null when the run did not start.
PlayerActor* StartRun(engine::Engine& e) {
    e.LoadSceneNow(0);
    for (int i = 0; i < 80; ++i) {
        e.input.BeginFrame();
        e.Frame(1.0f / 60.0f);
    }
    e.input.BeginFrame();
    e.input.SetKey(engine::KeyCode::Space, true);
    e.Frame(1.0f / 60.0f);
    e.input.SetKey(engine::KeyCode::Space, false);
    if (!Main::Instance || Main::Instance->_state != GameState::Game || !PlayerController::Instance) return nullptr;
    return PlayerController::Instance->_playerActor.get();
}

// The real hero, walking on the course: the camera and the drawing follow a pose that moves
// in every frame.
TEST(DrawnHero, AHeroWalkingAtASteadySpeedIsDrawnFurtherOnInEveryFrame) {
    ResetProcessWideState();
    engine::Engine e(TestEngineOptions(LEVERBLADE_SOURCE_CONTENT_DIR));
    PlayerActor* hero = StartRun(e);
    ASSERT_NE(hero, nullptr) << "the run did not start";
    auto frame = [&] {
        e.input.BeginFrame();
        e.Frame(1.0f / 60.0f);
    };
    e.input.SetKey(engine::KeyCode::D, true);
    for (int i = 0; i < 40; ++i) frame();  // up to speed
    float lastDrawn = hero->transform().drawPosition().x;
    float lastX = hero->transform().position().x;
    int standingFrames = 0;
    for (int i = 0; i < 30; ++i) {
        frame();
        float x = hero->transform().position().x;
        float drawn = hero->transform().drawPosition().x;
        standingFrames += x == lastX ? 1 : 0;
        EXPECT_GT(drawn, lastDrawn) << "frame " << i << " of the walk";
        lastDrawn = drawn;
        lastX = x;
    }
    EXPECT_GE(standingFrames, 4) << "the physics pose stands still in about one frame of six";
    ResetProcessWideState();
}

// The hero swinging its sword at each length, flung about by it: the hinge is drawn where the
// hand is drawn in every frame, however hard the joint is strained between steps, and the blade's
// picture starts at the hinge.
class DrawnSword : public ::testing::TestWithParam<int> {};

TEST_P(DrawnSword, TheBladeIsDrawnOnTheHeroesHandInEveryFrameOfASwing) {
    ResetProcessWideState();
    engine::Engine e(TestEngineOptions(LEVERBLADE_SOURCE_CONTENT_DIR));
    PlayerActor* hero = StartRun(e);
    ASSERT_NE(hero, nullptr) << "the run did not start";
    auto frame = [&] {
        e.input.BeginFrame();
        e.Frame(1.0f / 60.0f);
    };
    for (int i = 0; i < 30; ++i) frame();
    Sword* sword = PlayerController::Instance->_sword.get();
    ASSERT_TRUE(hero && sword);
    for (int i = 0; i < GetParam(); ++i) sword->Grow();
    engine::HingeJoint* hinge = sword->_swordJoint.get();
    engine::Transform* graphic = &sword->_swordSpriteRenderer->transform();
    float worstPin = 0, worstPicture = 0;
    // Over the head one way, then back the other: the blade levers the hero off the ground.
    e.input.SetKey(engine::KeyCode::Mouse0, true);
    for (int i = 0; i < 400; ++i) {
        if (i == 200) {
            e.input.SetKey(engine::KeyCode::Mouse0, false);
            e.input.SetKey(engine::KeyCode::Mouse1, true);
        }
        frame();
        engine::Vec2 hand = hero->transform().DrawMatrix().Apply(hinge->connectedAnchor());
        engine::Vec3 pin = sword->transform().drawPosition(), picture = graphic->drawPosition();
        worstPin = std::max(worstPin, std::hypot(pin.x - hand.x, pin.y - hand.y));
        worstPicture = std::max(worstPicture, std::hypot(picture.x - pin.x, picture.y - pin.y));
    }
    e.input.SetKey(engine::KeyCode::Mouse1, false);
    EXPECT_LT(worstPin, 1e-3f) << "the hinge drawn off the hand";
    EXPECT_LT(worstPicture, 0.05f) << "the blade's picture starts away from the hinge";
    ResetProcessWideState();
}

INSTANTIATE_TEST_SUITE_P(Lengths, DrawnSword, ::testing::Values(0, 1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& p) { return "Length" + std::to_string(p.param); });

}  // namespace
