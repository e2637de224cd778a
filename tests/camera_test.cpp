/*
 * Drives a camera controller inside a real engine, one fixed frame at a time, and checks where it
 * leaves the rig and the camera hung below it. Following and clamping are read from the rig's
 * position, shaking from the camera's local offset, so the two can be judged apart. The fixture
 * builds the rig, runs one frame so the stored switches are read, and only then hands over a
 * target. Tests then write the controller's fields directly, run frames or call it, and compare.
 * The parameterised tables hold the cases whose expected values were worked out by hand.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "camera/CameraController.h"
#include "entities/BaseActor.h"
#include "platform/app/engine.h"
#include "test_support.h"

namespace {

// A fixed step lets frame counts stand for times: 30 frames are half a second, 600 are ten
// seconds.
constexpr float kFrame = 1.0f / 60.0f;

// Opens the current look-ahead to the tests, which set it instead of waiting for it to grow.
struct TestCamera : CameraController {
    using CameraController::_lookAhead;
};

// Each axis is compared by itself with the whole tolerance, so a failure shows which axis is off.
void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The rig at the origin with its camera 1.5 above it, following an actor at (10, 2). The first
// frame has run, so the stored switches are read.
class CameraTest : public ::testing::Test {
protected:
    engine::Engine e{TestEngineOptions()};
    TestCamera* rig = nullptr;
    engine::Transform* cam = nullptr;
    BaseActor* target = nullptr;
    // The camera's rest position below the rig. It is deliberately not zero: a shake that ends
    // must bring the camera back to this offset, and resetting it to (0, 0, 0) would show as a
    // difference of 1.5.
    const engine::Vec3 origin{0, 1.5f, 0};

    void SetUp() override {
        engine::GameObject* rigObj = e.CreateObject("Rig");
        rigObj->SetActive(false);  // the camera is hung below it before the controller is created
        engine::GameObject* camObj = e.CreateObject("Camera");
        camObj->transform().SetParent(&rigObj->transform(), false);
        camObj->transform().SetLocalPosition(origin);
        rig = rigObj->AddComponent<TestCamera>();
        rig->_cam = &camObj->transform();
        // Activation waits until the camera is parented, placed and assigned, so the controller
        // wakes up with a finished rig.
        rigObj->SetActive(true);
        cam = &camObj->transform();
        target = e.CreateObject("Target")->AddComponent<BaseActor>();
        target->transform().SetPosition({10, 2, 0});
        Frames(1);
        // Assigned only after the first frame, because a rig without a target stays where it is.
        // Every test therefore starts with the rig still at the origin, which the expected follow
        // positions count on.
        rig->_followTarget = target;
    }
    void Frames(int n) { RunFrames(e, n, kFrame); }
    engine::Vec3 RigPos() const { return rig->transform().position(); }
    // A shake moves the camera inside the rig and following moves the rig itself, so this offset
    // holds the shake alone, wherever the rig has gone.
    engine::Vec3 Jitter() const { return cam->localPosition() - origin; }
    // Corner markers of the area's camera bounds; either may be left out.
    void SetBounds(std::optional<engine::Vec3> lo, std::optional<engine::Vec3> hi) {
        // A corner left out creates no marker and leaves the controller's field as it was, which
        // is how the cases with one bound or none are made.
        if (lo) {
            engine::GameObject* g = e.CreateObject("Min");
            g->transform().SetPosition(*lo);
            rig->_minBounds = &g->transform();
        }
        if (hi) {
            engine::GameObject* g = e.CreateObject("Max");
            g->transform().SetPosition(*hi);
            rig->_maxBounds = &g->transform();
        }
    }
};

// ---------------------------------------------------------------- following

TEST_F(CameraTest, RecordsTheCameraRestPositionAndIsTheOneInstance) {
    EXPECT_EQ(CameraController::Instance, rig);
    EXPECT_EQ(cam->localPosition(), origin);
    engine::GameObject* second = e.CreateObject("Second rig");
    engine::Ref<engine::GameObject> secondRef(second);
    second->AddComponent<CameraController>();
    // No frame runs between adding the component and this check, so the second rig must be gone by
    // the time AddComponent returns. The handle is used because the plain pointer may no longer be
    // read.
    EXPECT_FALSE(secondRef) << "a second rig removes itself";
    EXPECT_EQ(CameraController::Instance, rig);
}

// With prediction on, a look-ahead of about 2 would aim the rig near x = 12 and it would only
// glide there. With it off, a single frame has to land on the target exactly, hence the comparison
// without tolerance.
TEST_F(CameraTest, PredictiveOffSitsExactlyOnTheTargetWhateverTheLookAhead) {
    rig->SetIsDynamic(false);
    rig->_lookAheadoffset = 3;
    rig->_lookAhead = 2;
    target->_facingDir = 1;
    Frames(1);
    EXPECT_EQ(RigPos(), (engine::Vec3{10, 2, 0}));
    target->transform().SetPosition({-4, 8, 0});
    Frames(1);
    EXPECT_EQ(RigPos(), (engine::Vec3{-4, 8, 0}));
}

// One call of the follow calculation: t is how far along the way to go, facing scales the
// look-ahead and gives it its side, and targetRotation, in degrees, turns the axis it is measured
// along.
struct FollowCase {
    float t;
    float facing;
    float targetRotation;
    engine::Vec3 expected;
};
// Test names show the case, not its bytes.
void PrintTo(const FollowCase& c, std::ostream* os) { *os << "t " << c.t << ", facing " << c.facing << ", target turned " << c.targetRotation; }
class FollowPosition : public CameraTest, public ::testing::WithParamInterface<FollowCase> {};

// From the rig at the origin towards the target at (10, 2) plus 4 along its right times its facing.
TEST_P(FollowPosition, InterpolatesFromTheRigToTheLookAheadPoint) {
    const FollowCase& c = GetParam();
    // No frame runs after this, so the look-ahead stays exactly 4 and the rig stays at the origin
    // while the calculation is called directly.
    rig->_lookAhead = 4;
    target->_facingDir = c.facing;
    target->transform().SetRotation(c.targetRotation);
    ExpectNear(rig->CalculateFollowPos(c.t), c.expected);
}

// The desired point is (10 + 4 * facing, 2) while the target is not turned: facing 1 gives (14,
// 2), and t = 0.5 from the origin gives (7, 1). Turned by 90 degrees the right axis points up, so
// the 4 is added to y instead: (10, 6).
INSTANTIATE_TEST_SUITE_P(Cases, FollowPosition,
                         ::testing::Values(FollowCase{-1, 1, 0, {0, 0, 0}},  // t below 0 stays put
                                           FollowCase{0, 1, 0, {0, 0, 0}},
                                           FollowCase{0.5f, 1, 0, {7, 1, 0}},
                                           FollowCase{1, 1, 0, {14, 2, 0}},
                                           FollowCase{3, 1, 0, {14, 2, 0}},  // t above 1 stops at the point
                                           FollowCase{1, -1, 0, {6, 2, 0}},
                                           FollowCase{1, 0, 0, {10, 2, 0}},  // an actor that never walked
                                           FollowCase{1, 1, 90, {10, 6, 0}}));  // the right axis turns

TEST_F(CameraTest, AfterTurningAroundTheRigGlidesTowardsTheOtherSideAtTheFollowRate) {
    // The request and the current look-ahead are both 4, so the frame's own look-ahead step
    // changes nothing and the glide is the only movement measured.
    rig->_lookAheadoffset = 4;
    rig->_lookAhead = 4;
    target->_facingDir = 1;
    rig->SnapToTarget();
    ExpectNear(RigPos(), {14, 2, 0});
    target->_facingDir = -1;  // the desired point jumps to (6, 2) at once
    Frames(1);
    // The share of the remaining way covered in one frame. The way is 8 units to the left, so the
    // rig should stand at x = 14 - 8 * s, not at 6.
    float s = kFrame * rig->_followRate;
    ExpectNear(RigPos(), engine::Vec3{14, 2, 0} + (engine::Vec3{6, 2, 0} - engine::Vec3{14, 2, 0}) * s);
}

TEST_F(CameraTest, TheLookAheadApproachesTheRequestCutToTheMaximum) {
    rig->_lookAheadoffset = 12;
    Frames(1);
    // The 3 is the rate of approach: 5 * 3 / 60 = 0.25 after one frame from 0. Had the request of
    // 12 not been cut first, the step would be 0.6.
    EXPECT_NEAR(rig->_lookAhead, 5 * kFrame * 3, 1e-5f) << "one step of the lerp towards 5, not 12";
    Frames(600);
    EXPECT_NEAR(rig->_lookAhead, 5, 1e-3f);
    EXPECT_LE(rig->_lookAhead, 5);
    rig->_lookAheadoffset = -12;
    // The cut holds on the negative side too, and a request within the limits, like the 2 below,
    // is reached as asked.
    Frames(600);
    EXPECT_NEAR(rig->_lookAhead, -5, 1e-3f);
    rig->_lookAheadoffset = 2;
    Frames(600);
    EXPECT_NEAR(rig->_lookAhead, 2, 1e-3f);
}

TEST_F(CameraTest, WithoutATargetTheRigAndLookAheadStayButShakesStillRun) {
    rig->_followTarget = nullptr;
    rig->transform().SetPosition({3, 4, 0});
    rig->_lookAheadoffset = 5;
    rig->Shake(1, 0.5f, false);
    Frames(10);
    EXPECT_EQ(RigPos(), (engine::Vec3{3, 4, 0}));
    EXPECT_EQ(rig->_lookAhead, 0);
    EXPECT_GT(Jitter().Length(), 0);
    rig->SnapToTarget();
    EXPECT_EQ(RigPos(), (engine::Vec3{3, 4, 0}));
}

// ---------------------------------------------------------------- bounds

struct ClampCase {
    // Whether each corner marker exists, where the target stands, and where the rig should end up.
    bool lower, upper;
    engine::Vec3 target;
    engine::Vec3 expected;
};
// Test names show the case, not its bytes.
void PrintTo(const ClampCase& c, std::ostream* os) { *os << (c.lower ? "lower" : "no lower") << ", " << (c.upper ? "upper" : "no upper") << ", target (" << c.target.x << ", " << c.target.y << ")"; }
class Bounds : public CameraTest, public ::testing::WithParamInterface<ClampCase> {};

// Markers at (0, 0, -10) and (20, 8, -5); the lower corner is moved down by the offset (0, -1, 0).
TEST_P(Bounds, ClampOnlyWithBothMarkers) {
    const ClampCase& c = GetParam();
    SetBounds(c.lower ? std::optional<engine::Vec3>(engine::Vec3{0, 0, -10}) : std::nullopt,
              c.upper ? std::optional<engine::Vec3>(engine::Vec3{20, 8, -5}) : std::nullopt);
    // With prediction off the point being clamped is the target itself, so the expected values
    // depend on the markers alone.
    rig->SetIsDynamic(false);
    target->transform().SetPosition(c.target);
    rig->SnapToTarget();
    ExpectNear(RigPos(), c.expected);
}

// The allowed ranges are x 0 to 20, y -1 to 8 and z -10 to -5. A target at (30, -5, 0) is
// therefore cut on all three axes to (20, -1, -5), while y = -0.5 is kept only because the lower
// corner was moved down by 1.
INSTANTIATE_TEST_SUITE_P(Cases, Bounds,
                         ::testing::Values(ClampCase{true, true, {30, -5, 0}, {20, -1, -5}},
                                           ClampCase{true, true, {-3, 12, 0}, {0, 8, -5}},
                                           ClampCase{true, true, {5, -0.5f, -7}, {5, -0.5f, -7}},
                                           ClampCase{true, false, {30, -5, 0}, {30, -5, 0}},
                                           ClampCase{false, true, {30, -5, 0}, {30, -5, 0}},
                                           ClampCase{false, false, {-3, 12, 0}, {-3, 12, 0}}));

TEST_F(CameraTest, AMarkerGoneWithItsAreaTurnsTheClampOff) {
    SetBounds(engine::Vec3{0, 0, 0}, engine::Vec3{20, 8, 0});
    rig->SetIsDynamic(false);
    target->transform().SetPosition({30, 2, 0});
    Frames(1);
    ExpectNear(RigPos(), {20, 2, 0});
    // The test does not clear the controller's field, so the controller itself has to treat a
    // destroyed marker as none. The rig then goes to x = 30 instead of stopping at 20.
    e.Destroy(&rig->_maxBounds->gameObject());
    Frames(1);
    ExpectNear(RigPos(), {30, 2, 0});
}

TEST_F(CameraTest, PredictiveFollowIsClampedAtBothEndsOfTheStep) {
    SetBounds(engine::Vec3{2, 0, 0}, engine::Vec3{12, 8, 0});
    rig->_lookAhead = 4;
    target->_facingDir = 1;
    // The rig stands at x = 0, outside the bounds, so even a step of length zero starts from x =
    // 2. The desired point at x = 14 is cut to 12 in the same way.
    ExpectNear(rig->CalculateFollowPos(0), {2, 0, 0});   // the current position, clamped
    ExpectNear(rig->CalculateFollowPos(1), {12, 2, 0});  // the desired point, clamped
}

// ---------------------------------------------------------------- shake

TEST_F(CameraTest, AShakeJittersWithinItsIntensityInTheLocalPlaneAndStopsAtItsEnd) {
    rig->Shake(0.5f, 0.3f, false);
    int moved = 0;
    // Half a second is 30 frames, so 29 stay inside the shake. The three frames run afterwards
    // pass its end with room for rounding in the summed time.
    for (int i = 0; i < 29; ++i) {
        Frames(1);
        EXPECT_LE(Jitter().Length(), 0.3f + 1e-5f);
        EXPECT_EQ(cam->localPosition().z, origin.z);
        if (Jitter().Length() > 0) ++moved;
    }
    EXPECT_GT(moved, 20);
    Frames(3);
    EXPECT_EQ(cam->localPosition(), origin) << "back at rest once the time is up";
    EXPECT_NEAR(rig->_shakeIntensity, 0.3f * (1 - kFrame), 1e-5f) << "decayed once, in the last frame";
    rig->Shake(1, 0.2f, false);
    EXPECT_NEAR(rig->_shakeIntensity, 0.3f * (1 - kFrame), 1e-5f) << "a weaker request keeps the remembered one";
}

struct WeakCase {
    float intensity;
    bool jitters;
};
// Test names show the case, not its bytes.
void PrintTo(const WeakCase& c, std::ostream* os) { *os << "intensity " << c.intensity; }
class WeakShake : public CameraTest, public ::testing::WithParamInterface<WeakCase> {};

// The limit itself belongs to the quiet side: 0.1 shows nothing, 0.12 does. In each case 30 frames
// take half a second off the one second asked for.
TEST_P(WeakShake, NothingShowsAtOneTenthOrLessButTheTimeStillRuns) {
    rig->Shake(1, GetParam().intensity, false);
    bool anyJitter = false;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        anyJitter = anyJitter || cam->localPosition() != origin;
    }
    EXPECT_EQ(anyJitter, GetParam().jitters);
    EXPECT_NEAR(rig->_shakeDuration, 0.5f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Intensities, WeakShake,
                         ::testing::Values(WeakCase{0.05f, false}, WeakCase{0.1f, false}, WeakCase{0.12f, true}));

TEST_F(CameraTest, AShortWeakRequestDuringALongStrongShakeChangesNothing) {
    rig->Shake(2, 0.25f, false);
    Frames(30);
    rig->Shake(0.5f, 0.1f, false);
    // After 30 frames 1.5 of the 2 seconds remain, which outlasts the new 0.5, and 0.25 is
    // stronger than 0.1, so both old values stand.
    EXPECT_NEAR(rig->_shakeDuration, 1.5f, 1e-3f);
    EXPECT_FLOAT_EQ(rig->_shakeIntensity, 0.25f);
    rig->Shake(0.5f, 0.1f, true);  // forced: the intensity is replaced, the time still the longer
    EXPECT_NEAR(rig->_shakeDuration, 1.5f, 1e-3f);
    EXPECT_FLOAT_EQ(rig->_shakeIntensity, 0.1f);
}

TEST_F(CameraTest, SwitchingShakeOffDropsNewRequestsButLetsTheRunningOneFinish) {
    rig->Shake(1, 0.5f, false);
    Frames(10);
    rig->SetCanShake(false);
    rig->Shake(5, 1, true);
    // The dropped request was longer, stronger and forced, so any part of it getting through would
    // show here. What remains is one second less ten frames, about 0.83.
    EXPECT_NEAR(rig->_shakeDuration, 1 - 10 * kFrame, 1e-4f);
    EXPECT_FLOAT_EQ(rig->_shakeIntensity, 0.5f);
    int moved = 0;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        if (cam->localPosition() != origin) ++moved;
    }
    EXPECT_GT(moved, 15);
}

TEST_F(CameraTest, WhileTimeStandsStillARunningShakeKeepsJitteringAndKeepsItsTime) {
    rig->Shake(1, 0.5f, false);
    Frames(6);
    float left = rig->_shakeDuration;
    e.time.timeScale = 0;
    engine::Vec3 last = cam->localPosition();
    int changed = 0;
    // 120 frames are two seconds of real time, more than the 0.9 left on the shake, so a countdown
    // that ignored the time scale would have run out here.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        // Compared with the previous frame rather than the rest position, so a camera frozen at
        // one offset would not pass.
        if (cam->localPosition() != last) ++changed;
        last = cam->localPosition();
    }
    EXPECT_FLOAT_EQ(rig->_shakeDuration, left);
    EXPECT_GT(changed, 100);
}

// ---------------------------------------------------------------- stored switches

struct StoredCase {
    // An empty value leaves the key unset, which is a different case from a stored 0.
    std::optional<int> predictive, shake;
    bool isDynamic, canShake;
};
void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << "CamPredictive " << (c.predictive ? std::to_string(*c.predictive) : "absent") << ", CamShake "
        << (c.shake ? std::to_string(*c.shake) : "absent");
}
class StoredSwitches : public CameraTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSwitches, OnlyExactlyOneReadsAsOnAndAbsentMeansOn) {
    const StoredCase& c = GetParam();
    if (c.predictive) e.settings().SetInt("CamPredictive", *c.predictive);
    if (c.shake) e.settings().SetInt("CamShake", *c.shake);
    // The fixture's first frame has already read the switches, so they must be read again for the
    // values just stored to count.
    rig->RestoreCameraSettings();
    EXPECT_EQ(rig->_isDynamic, c.isDynamic);
    EXPECT_EQ(rig->_canCameraShake, c.canShake);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredSwitches,
                         ::testing::Values(StoredCase{std::nullopt, std::nullopt, true, true},
                                           StoredCase{0, 1, false, true}, StoredCase{1, 0, true, false},
                                           StoredCase{2, -1, false, false}));

TEST_F(CameraTest, TheSettersStoreOneOrZeroAndSaveAtOnce) {
    rig->SetIsDynamic(false);
    EXPECT_FALSE(rig->_isDynamic);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(e.settings().GetInt("CamPredictive", -1), 0);
    EXPECT_FALSE(e.settings().dirty());
    rig->SetCanShake(false);
    rig->SetCanShake(true);
    EXPECT_EQ(e.settings().GetInt("CamShake", -1), 1);
    EXPECT_FALSE(e.settings().dirty());
    // Changes the field without storing it, so that the restore has something to put back.
    rig->_isDynamic = true;
    rig->RestoreCameraSettings();
    EXPECT_FALSE(rig->_isDynamic) << "read back from the store";
}

// Builds its own engine because the fixture has already run its first frame. The values are stored
// before the controller exists, yet it starts with the switch on and takes up the stored ones only
// when a frame runs.
TEST(CameraSettings, TheFirstFrameReadsTheStoredSwitches) {
    engine::Engine e(TestEngineOptions());
    e.settings().SetInt("CamPredictive", 0);
    e.settings().SetInt("CamShake", 0);
    auto* controller = e.CreateObject("Rig")->AddComponent<CameraController>();
    EXPECT_TRUE(controller->_isDynamic);
    RunFrames(e, 1);
    EXPECT_FALSE(controller->_isDynamic);
    EXPECT_FALSE(controller->_canCameraShake);
}

}  // namespace
