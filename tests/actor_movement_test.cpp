/*
 * Checks how BaseActor jumps, brakes, limits its speed, glides, drops through platforms and turns,
 * by setting its fields and its body and reading the results back. The fixture owns the engine,
 * the ground and the actor. Steps runs whole frames in which the world moves too, while
 * ActorStepOnly runs the actor's logic alone, so that speeds can be compared with exact numbers.
 * The parameterised suites derive from the fixture and may replace SetUp to build other
 * surroundings. Tests that need the ground run some frames first, so that the actor has found it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "entities/BaseActor.h"
#include "hero_scene.h"
#include "platform/app/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "test_support.h"

namespace {

constexpr float kStep = 0.02f;  // one frame of this length runs exactly one physics step

// An actor on wide ground (top at y = 0), stepped by the entity passes one physics step per frame.
// `vyAfterLogic` is the vertical speed the actor's own step left, before gravity acts on it.
class ActorTest : public ::testing::Test {
protected:
    engine::Engine e{TestEngineOptions()};
    engine::BoxCollider* ground = nullptr;
    // Initialised from `e`, so it must stay declared after it.
    EntityPasses* passes = MakeEntityPasses(e);
    BaseActor* actor = nullptr;
    engine::RigidBody* body = nullptr;
    float vyAfterLogic = 0;

    void SetUp() override {
        ground = MakeStaticBox(e, {0, -0.5f}, {40, 1});
        Spawn({0, 0});
    }
    void Spawn(engine::Vec2 feet) {
        actor = MakeActor(e, feet);
        body = actor->_rigidBody.get();
        // The hook reads `body` through `this` when it runs, so it follows the actor of the latest
        // Spawn.
        passes->afterFixed = [this] { vyAfterLogic = body->velocity().y; };
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) e.Frame(kStep);
    }
    // Steps until the actor has left the ground; false when it never does.
    bool StepUntilAirborne(int limit = 100) {
        // Tests the flag before stepping, so an actor already in the air costs no frame. The
        // default limit of 100 steps is two seconds.
        for (int i = 0; i < limit && actor->_isGrounded; ++i) Steps(1);
        return !actor->_isGrounded;
    }
    // One run of the actor's own physics step, without the world moving.
    void ActorStepOnly() { actor->TriggerFixedUpdate(); }
};

// ---------------------------------------------------------------- jumps

TEST_F(ActorTest, ByDefaultOneJumpOfEightAndAnAirRequestExpiresAfterATenthOfASecond) {
    Steps(5);
    ASSERT_TRUE(actor->_isGrounded);
    actor->Jump();
    EXPECT_TRUE(actor->_jumpHeld) << "a jump request also holds the jump";
    Steps(1);
    EXPECT_FLOAT_EQ(vyAfterLogic, 8);
    EXPECT_EQ(actor->_jumpCount, 1);
    EXPECT_FALSE(actor->_jumpQueued);
    ASSERT_TRUE(StepUntilAirborne());

    // The speed on leaving the ground; a second jump would lift the later reading back to 8, above
    // this one.
    float rising = body->velocity().y;
    actor->Jump();
    Steps(4);  // 0.08 s: still waiting for a jump that cannot come
    EXPECT_TRUE(actor->_jumpQueued);
    // Six steps in all make 0.12 s, just past the request's life.
    Steps(2);
    EXPECT_FALSE(actor->_jumpQueued) << "the request expires after 0.1 s in the air";
    EXPECT_EQ(actor->_jumpCount, 1);
    EXPECT_LT(vyAfterLogic, rising) << "no second impulse, only gravity";
}

TEST_F(ActorTest, TwoJumpsOfEightThenSixAndAThirdRequestExpires) {
    actor->_maxNumJumps = 2;
    actor->_jumpForces = {8, 6};
    Steps(5);
    actor->Jump();
    Steps(1);
    EXPECT_FLOAT_EQ(vyAfterLogic, 8);
    ASSERT_TRUE(StepUntilAirborne());

    // One jump has been counted, so this request takes the second entry of the list.
    actor->Jump();
    Steps(1);
    EXPECT_FLOAT_EQ(vyAfterLogic, 6) << "the air jump replaces the vertical speed with the second force";
    EXPECT_EQ(actor->_jumpCount, 2);

    actor->Jump();
    // 0.12 s outlasts the request, so a jump served late would have shown by now.
    Steps(6);
    EXPECT_FALSE(actor->_jumpQueued);
    EXPECT_EQ(actor->_jumpCount, 2);
    EXPECT_LT(vyAfterLogic, 6);
}

TEST_F(ActorTest, ARequestWhileTheGroundTestStillSeesGroundJumpsAgainWithTheNextForce) {
    actor->_maxNumJumps = 1;  // the ground serves a request whatever the count is
    actor->_jumpForces = {8, 6};
    Steps(5);
    actor->Jump();
    Steps(1);
    ASSERT_TRUE(actor->_isGrounded) << "just after lift-off the cast still reaches the ground";
    actor->Jump();
    Steps(1);
    // The count of 1 left by the first jump picks the second force, and the count then passes the
    // maximum of 1.
    EXPECT_FLOAT_EQ(vyAfterLogic, 6);
    EXPECT_EQ(actor->_jumpCount, 2);
}

TEST_F(ActorTest, ARequestJustBeforeLandingIsServedOnLanding) {
    body->MovePosition({0, 0.45f});  // the cast reaches 0.4 below the feet: not yet ground
    // One step at this speed covers 0.1, which brings the feet from 0.45 to about 0.35. The first
    // step therefore still finds no ground, and the second finds it while the request is well
    // within its 0.1 s.
    body->SetVelocity({0, -5});
    actor->_jumpCount = 1;  // as after a jump: no air jump left
    actor->Jump();
    Steps(1);
    EXPECT_FALSE(actor->_isGrounded);
    EXPECT_TRUE(actor->_jumpQueued);
    Steps(1);
    EXPECT_TRUE(actor->_isGrounded);
    EXPECT_FLOAT_EQ(vyAfterLogic, 8);
    EXPECT_EQ(actor->_jumpCount, 1) << "landing restarts the series, the jump counts one";
}

TEST_F(ActorTest, AReleasedHoldStaysEndedForTheRestOfTheJump) {
    Steps(5);
    actor->Jump();
    Steps(1);
    // The step that serves the jump fills the window without using any of it; the next one takes
    // off 0.02.
    EXPECT_NEAR(actor->_jumpHoldTimer, 0.5f, 1e-6f);
    Steps(1);
    EXPECT_NEAR(actor->_jumpHoldTimer, 0.48f, 1e-6f) << "the hold window runs while held";
    actor->JumpHold(false);
    Steps(1);
    // Exactly zero: the release drops the rest of the window at once instead of letting it run
    // down.
    EXPECT_EQ(actor->_jumpHoldTimer, 0);
    // Pressing again in the same jump must not refill the window.
    actor->JumpHold(true);
    Steps(1);
    EXPECT_EQ(actor->_jumpHoldTimer, 0);
}

// Walking off a ledge without jumping counts as the first jump of the series, so the air jump
// takes the next force in the list (clamped to the last one).
struct LedgeCase {
    std::vector<float> forces;
    int maxJumps;
    // The vertical speed expected right after the jump made in the air.
    float airJump;
};
// GoogleTest finds this through the argument's type, so it must stay in the same namespace as the
// struct.
void PrintTo(const LedgeCase& c, std::ostream* os) {
    *os << c.forces.size() << " forces, " << c.maxJumps << " jumps, air jump " << c.airJump;
}
class WalkOffALedge : public ActorTest, public ::testing::WithParamInterface<LedgeCase> {
protected:
    // Does not call the base SetUp, whose wide ground would lie under the ledge and leave nothing
    // to walk off.
    void SetUp() override {
        ground = MakeStaticBox(e, {-10, -0.5f}, {20, 1});  // ends at x = 0
        Spawn({-1, 0});
    }
};

TEST_P(WalkOffALedge, LeavesOneAirJumpWithTheNextForce) {
    actor->_jumpForces = GetParam().forces;
    actor->_maxNumJumps = GetParam().maxJumps;
    Steps(5);
    ASSERT_TRUE(actor->_isGrounded);
    actor->Move(1);
    // The edge is one unit away, so the walk gets a longer limit of 200 steps, four seconds.
    ASSERT_TRUE(StepUntilAirborne(200));
    // Walking off does not touch the count by itself. The skipped ground jump is added when the
    // air jump is served, which takes the count from 0 to 2.
    EXPECT_EQ(actor->_jumpCount, 0);
    actor->Jump();
    Steps(1);
    EXPECT_FLOAT_EQ(vyAfterLogic, GetParam().airJump);
    EXPECT_EQ(actor->_jumpCount, 2);
    actor->Jump();
    Steps(6);
    EXPECT_FALSE(actor->_jumpQueued) << "that was the last jump of the series";
    EXPECT_LT(vyAfterLogic, GetParam().airJump);
}

// With one force, the second place in the list is clamped to the only entry, 8, and the air jump
// is granted although the maximum is 1. With two forces it takes the second, 6.
INSTANTIATE_TEST_SUITE_P(Forces, WalkOffALedge,
                         ::testing::Values(LedgeCase{{8}, 1, 8}, LedgeCase{{8, 6}, 2, 6}));

// ---------------------------------------------------------------- speed limit, brake, glide

TEST_F(ActorTest, TheGroundBrakeTakesAQuarterPerStepOnlyWhileGroundedAndIdle) {
    Steps(5);
    ASSERT_TRUE(actor->_isGrounded);
    body->SetVelocity({4, 0});
    // The world does not move here, so friction cannot blur the result: 4 * 0.75 = 3, then 3 *
    // 0.75 = 2.25.
    ActorStepOnly();
    EXPECT_FLOAT_EQ(body->velocity().x, 3);
    ActorStepOnly();
    EXPECT_FLOAT_EQ(body->velocity().x, 2.25f);

    actor->Move(1);  // walking: no brake
    ActorStepOnly();
    EXPECT_FLOAT_EQ(body->velocity().x, 2.25f);

    actor->Move(0);
    body->MovePosition({0, 5});
    // A whole frame lets the actor notice that the ground is gone. The speed is set after it, so
    // that what the frame did to the body does not count.
    Steps(1);
    ASSERT_FALSE(actor->_isGrounded);
    body->SetVelocity({4, -1});
    ActorStepOnly();
    EXPECT_FLOAT_EQ(body->velocity().x, 4) << "in the air the speed is kept";
}

// `before` is the speed given to the body and `after` the one expected from a single actor step.
// The limit is `maxSpeed` times `multiplier`.
struct LimitCase {
    float gravityScale, multiplier, maxSpeed, moveDir;
    engine::Vec2 before, after;
};
// Test names show the case, not its bytes.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << "gravity " << c.gravityScale << ", multiplier " << c.multiplier << ", max " << c.maxSpeed << ", move " << c.moveDir << ", from (" << c.before.x << ", " << c.before.y << ")"; }
class SpeedLimit : public ActorTest, public ::testing::WithParamInterface<LimitCase> {
protected:
    void SetUp() override { Spawn({0, 10}); }  // nothing below: always in the air
};

TEST_P(SpeedLimit, LimitsTheHorizontalSpeedOrTheWholeSpeedWithoutGravity) {
    const LimitCase& c = GetParam();
    body->SetGravityScale(c.gravityScale);
    actor->_maxSpeedMultiplier = c.multiplier;
    actor->_maxMoveSpeed = c.maxSpeed;
    actor->Move(c.moveDir);
    body->SetVelocity(c.before);
    ActorStepOnly();
    // A small tolerance, because the limited speed comes from multiplying and dividing floats.
    EXPECT_NEAR(body->velocity().x, c.after.x, 1e-5f);
    EXPECT_NEAR(body->velocity().y, c.after.y, 1e-5f);
}

// With gravity, the horizontal speed alone is measured. Without it, or with a negative scale, the
// length of the whole vector is measured, but the correction still touches x alone: (6, 8) has
// length 10 against a limit of 5, so x is halved to 3 and y stays 8. The last two cases have a
// limit of 10 * 0.1 = 1, and the final one shows that it holds without a move and keeps the sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpeedLimit,
    ::testing::Values(LimitCase{1, 1, 10, 1, {20, -30}, {10, -30}},  // vertical speed of any size passes
                      LimitCase{1, 1, 10, -1, {-20, 40}, {-10, 40}},
                      LimitCase{1, 1, 10, 1, {9, 0}, {9, 0}},
                      LimitCase{0, 1, 5, 1, {6, 8}, {3, 8}},  // no gravity: (6, 8) counts as 10
                      LimitCase{0, 1, 5, 1, {3, 0}, {3, 0}},
                      LimitCase{-1, 1, 5, 1, {6, 8}, {3, 8}},
                      LimitCase{1, 0.1f, 10, 1, {5, 0}, {1, 0}},
                      LimitCase{1, 0.1f, 10, 0, {-5, -2}, {-1, -2}}));

// `vy` is the vertical speed before the actor's step and `expected` the one after it.
struct GlideCase {
    bool canGlide, held;
    float gravityScale, maxFall, vy, expected;
};
// Test names show the case, not its bytes.
void PrintTo(const GlideCase& c, std::ostream* os) { *os << (c.canGlide ? "can glide" : "cannot glide") << ", " << (c.held ? "held" : "not held") << ", gravity " << c.gravityScale << ", max fall " << c.maxFall << ", vy " << c.vy; }
class Glide : public ActorTest, public ::testing::WithParamInterface<GlideCase> {
protected:
    // Replaces the base SetUp so that there is no ground, on which gliding is refused.
    void SetUp() override { Spawn({0, 10}); }
};

TEST_P(Glide, CapsTheFallOnlyWhileGlidingUnderGravity) {
    const GlideCase& c = GetParam();
    actor->_canGlide = c.canGlide;
    actor->_glideMaxFallVel = c.maxFall;
    // No jump is requested: holding the control is enough to glide, so an actor that merely fell
    // can do it too.
    actor->JumpHold(c.held);
    body->SetGravityScale(c.gravityScale);
    body->SetVelocity({0, c.vy});
    ActorStepOnly();
    EXPECT_FLOAT_EQ(body->velocity().y, c.expected);
}

// The cap is a lower bound on the vertical speed: with -2, a fall of -5 becomes -2 while -1 passes
// unchanged. The last three rows each take away one condition, the hold, the ability or gravity,
// and the fall stays at -5.
INSTANTIATE_TEST_SUITE_P(Cases, Glide,
                         ::testing::Values(GlideCase{true, true, 1, 0.25f, -5, 0.25f},  // a fall turns into a slow rise
                                           GlideCase{true, true, 1, 0.25f, -0.1f, 0.25f},
                                           GlideCase{true, true, 1, 0.25f, 3, 3},
                                           GlideCase{true, true, 1, -2, -5, -2},
                                           GlideCase{true, true, 1, -2, -1, -1},
                                           GlideCase{true, false, 1, 0.25f, -5, -5},
                                           GlideCase{false, true, 1, 0.25f, -5, -5},
                                           GlideCase{true, true, 0, 0.25f, -5, -5}));

TEST_F(ActorTest, NoGlideOnTheGround) {
    // Sets the ground flag first; without it the fall below would count as one in the air.
    Steps(5);
    actor->_canGlide = true;
    actor->JumpHold(true);
    body->SetVelocity({0, -1});
    ActorStepOnly();
    EXPECT_FLOAT_EQ(body->velocity().y, -1);
}

// ---------------------------------------------------------------- one-way platforms

// A thin one-way platform with its top at 0, and solid ground 0.3 below it: within the ground
// cast's reach of an actor standing on the platform.
class DropThrough : public ActorTest {
protected:
    engine::BoxCollider* platform = nullptr;
    void SetUp() override {
        // Centred at -0.8 and 1 high, so its top is at -0.3; the platform's top is at -0.05 + 0.05
        // = 0.
        ground = MakeStaticBox(e, {0, -0.8f}, {40, 1});
        platform = MakeStaticBox(e, {0, -0.05f}, {4, 0.1f}, 0, "platform");
        platform->gameObject().AddComponent<engine::OneWayPlatform>();
        Spawn({0, 0});
        // Lets the actor settle, so that each test starts with it standing on the platform.
        Steps(10);
    }
};

TEST_F(DropThrough, OnSolidGroundNothingHappens) {
    // The same platform, now solid from both sides, so DropDown has nothing to let the actor
    // through.
    platform->gameObject().GetComponent<engine::OneWayPlatform>()->useOneWay = false;
    ASSERT_TRUE(actor->_isGrounded);
    actor->DropDown();
    EXPECT_TRUE(actor->_isGrounded);
    EXPECT_TRUE(actor->_fallThroughTiles.empty());
}

TEST_F(DropThrough, ThePlatformIsNoGroundWhileDroppingEvenWithGroundBelowAndCountsAgainAfterASecond) {
    ASSERT_TRUE(actor->_isGrounded);
    actor->DropDown();
    // No frame has run since DropDown, so the flag, the set and the ignored pair must all have
    // been changed by the call itself.
    EXPECT_FALSE(actor->_isGrounded) << "cleared at once";
    EXPECT_EQ(actor->_fallThroughTiles.count(platform), 1u);
    EXPECT_TRUE(e.physics().IsIgnoringCollision(actor->_collider.get(), platform));

    // Gathered over every frame, because a look at the end alone would miss a moment on the ground
    // in between.
    bool everGrounded = false;
    for (int i = 0; i < 45; ++i) {  // 0.9 s
        Steps(1);
        everGrounded = everGrounded || actor->_isGrounded;
    }
    // Resting on the ground puts the feet near -0.3. The bound of -0.2 leaves room for the small
    // gaps and overlaps of a physics contact.
    EXPECT_LT(actor->transform().position().y, -0.2f) << "it fell through onto the ground below";
    EXPECT_FALSE(everGrounded) << "the first surface the cast meets is the platform it drops through";

    // Brings the drop to 55 steps, 1.1 s, past the second after which the platform counts again.
    Steps(10);
    EXPECT_TRUE(actor->_fallThroughTiles.empty());
    EXPECT_FALSE(e.physics().IsIgnoringCollision(actor->_collider.get(), platform));
    EXPECT_TRUE(actor->_isGrounded);
}

TEST_F(DropThrough, APlatformDestroyedDuringTheDropLeavesNothingBehind) {
    actor->DropDown();
    ASSERT_EQ(actor->_fallThroughTiles.size(), 1u);
    // The set still holds the collider at this point. From here on `platform` must not be used, so
    // the checks below look at the actor alone.
    e.Destroy(&platform->gameObject());
    // 1.1 s, long enough for the drop to run out after its platform has gone.
    Steps(55);
    EXPECT_TRUE(actor->_fallThroughTiles.empty()) << "no pointer to a dead collider may stay in the set";
    EXPECT_TRUE(actor->_isGrounded);
}

// ---------------------------------------------------------------- facing

struct FacingCase {
    // The moves are made in order before a single frame; `facing` and `flipped` are what that
    // frame leaves.
    bool faceMoveDir;
    std::vector<float> moves;
    float facing;
    bool flipped;
};
void PrintTo(const FacingCase& c, std::ostream* os) {
    *os << (c.faceMoveDir ? "turning" : "not turning") << ", moves";
    for (float m : c.moves) *os << " " << m;
}
class Facing : public ActorTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(Facing, FollowsNonZeroMovesAndFlipsTheSpriteAfterTheFrame) {
    const FacingCase& c = GetParam();
    actor->_faceMoveDir = c.faceMoveDir;
    engine::SpriteRenderer* sprite = actor->_sprite.get();
    ASSERT_NE(sprite, nullptr);
    // No frame runs between the moves, so the sprite shows just the final facing: {-1, 1} ends
    // unflipped.
    for (float dir : c.moves) actor->Move(dir);
    EXPECT_FALSE(sprite->flipX) << "the sprite turns in the late update, not at once";
    Steps(1);
    EXPECT_EQ(actor->_facingDir, c.facing);
    EXPECT_EQ(sprite->flipX, c.flipped);
}

// A facing of 0 means the actor has not turned yet. A move of zero leaves it so, and so does a
// move to the left when turning is switched off.
INSTANTIATE_TEST_SUITE_P(Moves, Facing,
                         ::testing::Values(FacingCase{true, {-1}, -1, true},
                                           FacingCase{true, {-1, 0}, -1, true},  // stopping keeps the facing
                                           FacingCase{true, {1, 0, 0}, 1, false},
                                           FacingCase{true, {-1, 1}, 1, false},
                                           FacingCase{true, {0}, 0, false},
                                           FacingCase{false, {-1}, 0, false}));

TEST_F(ActorTest, TheSameMoveAgainDoesNotUndoAFaceFromElsewhere) {
    actor->Move(-1);
    actor->Face(1);  // an enemy turns to look at the player while still walking left
    // The direction is the same as in the first call, so it does not turn the actor. Turning on
    // every call would put the facing back to -1 and undo Face.
    actor->Move(-1);
    EXPECT_EQ(actor->_facingDir, 1);
}

}  // namespace
