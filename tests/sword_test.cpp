/*
 * Checks the sword: how its length sets scale, sprite, mass and attack, how its hinge motor is
 * driven, and when contacts give sparks and sound. SwordTest builds the hero rig, and derived
 * fixtures change only the number of forms or add a ground. Most tests call the sword directly and
 * read the result from the rig. The contact tests pass in handmade contacts and run frames between
 * them just to let time pass. The last test lets physics make the contact.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <vector>

#include "audio/AudioManager.h"
#include "audio_test_wav.h"
#include "hero_scene.h"
#include "platform/audio/source.h"
#include "platform/app/engine.h"
#include "platform/render/particles.h"
#include "platform/physics/physics.h"
#include "player/PlayerController.h"
#include "player/Sword.h"
#include "test_support.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The hero with its sword, a player controller that owns it (the sword raises the base attack
// through it), sparks, and an audio manager whose effects source counts the hit sounds. The hero
// floats without gravity and with nothing near, so that only the contacts a test makes happen.
class SwordTest : public ::testing::Test {
protected:
    // The defaults let googletest create the fixture without arguments, while derived fixtures
    // pass their own.
    explicit SwordTest(int formCount = 5, bool withGround = false) : forms(formCount), withGround_(withGround) {}
    void SetUp() override {
        dir.Write("hit.wav", SilentWav(10.0f));
        // The box is 1 high with its centre at -0.5, so the ground's surface lies at y = 0.
        if (withGround_) ground = MakeStaticBox(e, {0, -0.5f}, {40, 1});
        else e.physics().SetGravity({0, 0});
        passes = MakeEntityPasses(e);
        rig = MakeHeroRig(e, {3, 0}, forms);
        sword = rig.sword;
        controller = e.CreateObject("PlayerController")->AddComponent<PlayerController>();
        controller->_playerActor = rig.actor;
        controller->_sword = sword;

        sparks = e.CreateObject("Sparks")->AddComponent<engine::ParticleEmitter>();
        sword->_scrapParticles = sparks;
        engine::GameObject* audio = e.CreateObject("Audio");
        AudioManager* manager = audio->AddComponent<AudioManager>();
        engine::GameObject* fx = e.CreateObject("Effects");
        fx->transform().SetParent(&audio->transform());
        sfx = fx->AddComponent<engine::AudioSource>();
        manager->_sfxSource = sfx;
        std::string error;
        engine::AudioClip* clip = e.assets().GetClip("hit.wav", error);
        // An ASSERT, so that a clip that fails to load ends the setup before a null pointer
        // reaches the sword.
        ASSERT_NE(clip, nullptr) << error;
        sword->_hitSfx = {clip};
    }
    size_t HitSounds() const { return sfx->OneShots().size(); }
    float YScale() const { return rig.blade->localScale().y; }
    float Shift() const { return rig.graphic->transform().localPosition().y; }
    void Frames(int n) { RunFrames(e, n, kFrame); }
    // A contact with a single point, which is where the sparks should go. Ending a contact needs
    // no point, so the tests pass an empty Contact there.
    static engine::Contact At(engine::Vec2 p) {
        engine::Contact c;
        c.pointCount = 1;
        c.points[0] = p;
        return c;
    }

    // Must stay above the engine: members are built in order of declaration, and the engine takes
    // its options from this folder's path.
    TempDir dir;
    engine::Engine e{TestEngineOptions(dir.str())};
    FormSprites forms;
    engine::BoxCollider* ground = nullptr;
    EntityPasses* passes = nullptr;
    HeroRig rig;
    Sword* sword = nullptr;
    PlayerController* controller = nullptr;
    engine::ParticleEmitter* sparks = nullptr;
    engine::AudioSource* sfx = nullptr;

private:
    bool withGround_;
};

// ---------------------------------------------------------------- length

TEST_F(SwordTest, EachLengthHasItsScaleAndTheLastFormItsOwnLargerStep) {
    // The scale is 1 plus the length times a step of 1.1, so length 3 gives 4.3. The last form
    // uses a step of 1.2 instead: 1 + 4 * 1.2 = 5.8.
    const float scales[] = {1, 2.1f, 3.2f, 4.3f, 5.8f};
    sword->UpdateSwordState();
    for (int length = 1; length <= 4; ++length) {
        sword->Grow();
        ASSERT_EQ(sword->_length, length);
        EXPECT_NEAR(YScale(), scales[length], 1e-5f) << "length " << length;
        EXPECT_EQ(rig.graphic->sprite, forms.list[length]);
    }
    EXPECT_TRUE(sword->isLastForm());
    sword->Grow();
    EXPECT_EQ(sword->_length, 4) << "no growth past the last form";
    EXPECT_NEAR(YScale(), 5.8f, 1e-5f);
    // Going back down must give the same scales, so leaving the last form also returns to the
    // smaller step.
    for (int length = 3; length >= 0; --length) {
        sword->Shrink();
        EXPECT_NEAR(YScale(), scales[length], 1e-5f) << "length " << length;
        EXPECT_EQ(rig.graphic->sprite, forms.list[length]);
    }
    EXPECT_EQ(rig.blade->localScale().x, 1) << "only the length changes";
}

TEST_F(SwordTest, TheLastFormSwitchesScaleAndShiftForTheWholeLengthAndShrinkingSwitchesBack) {
    // A step far from the usual one tells the two ways of counting apart: 1 + 4 * 2 = 9 from the
    // whole length, against 4.3 + 2 = 6.3 if it were added to the previous scale.
    sword->_lastFormIncrement = 2;
    sword->_graphicShiftIncrement = 0.05f;
    sword->_lastFormGraphicShift = 0.25f;
    for (int i = 0; i < 3; ++i) sword->Grow();
    EXPECT_NEAR(YScale(), 1.1f * 3 + 1, 1e-5f);
    EXPECT_NEAR(Shift(), 0.05f * 3, 1e-6f);
    sword->Grow();
    EXPECT_NEAR(YScale(), 2.0f * 4 + 1, 1e-5f) << "computed from the length, not added to the last scale";
    EXPECT_NEAR(Shift(), 0.25f * 4, 1e-6f);
    sword->Shrink();
    EXPECT_NEAR(YScale(), 1.1f * 3 + 1, 1e-5f);
    EXPECT_NEAR(Shift(), 0.05f * 3, 1e-6f);
}

TEST_F(SwordTest, GrowingAddsMassAndAttackAndShrinkingNeverGoesBelowMassOne) {
    float start = rig.swordBody->mass();
    ASSERT_FLOAT_EQ(start, 1);
    sword->Grow();
    sword->Grow();
    // Each growth adds 0.25 to the mass and 1 to the base attack, so two growths give 1 + 2 * 0.25
    // = 1.5 and an attack of 2.
    EXPECT_FLOAT_EQ(rig.swordBody->mass(), 1.5f);
    EXPECT_EQ(rig.actor->_baseAtk, 2);
    sword->Shrink();
    EXPECT_FLOAT_EQ(rig.swordBody->mass(), 1.25f);
    EXPECT_EQ(rig.actor->_baseAtk, 1);

    // Shrinking from a regular mass would land exactly on 1, so the mass is set by hand to reach
    // the lower limit.
    rig.swordBody->SetMass(1.1f);
    sword->Shrink();
    EXPECT_FLOAT_EQ(rig.swordBody->mass(), 1) << "1.1 - 0.25 is held at 1";
    EXPECT_EQ(rig.actor->_baseAtk, 0);
    sword->Shrink();  // at length 0: nothing at all
    EXPECT_EQ(sword->_length, 0);
    EXPECT_FLOAT_EQ(rig.swordBody->mass(), 1);
    EXPECT_EQ(rig.actor->_baseAtk, 0);
}

TEST_F(SwordTest, TheCentreOfMassSitsHalfwayToTheTipHoweverTheSwordIsTurned) {
    rig.swordBody->MoveRotation(-80);
    sword->Grow();
    sword->Grow();  // blade scale 3.2: the tip is 3.2 from the hinge
    // This one is in the body's own axes, so the turn does not show in it: half of 3.2 up the
    // blade is (0, 1.6). The world position further down is the one that turns with the sword.
    engine::Vec2 com = rig.swordBody->centerOfMass();
    EXPECT_NEAR(com.x, 0, 1e-4f);
    EXPECT_NEAR(com.y, 1.6f, 1e-4f);
    engine::Vec2 pivot = rig.sword->transform().position().xy();
    engine::Vec2 tip = rig.tip->position().xy();
    engine::Vec2 world = rig.swordBody->worldCenterOfMass();
    EXPECT_NEAR(world.x, (pivot.x + tip.x) / 2, 1e-4f);
    EXPECT_NEAR(world.y, (pivot.y + tip.y) / 2, 1e-4f);
}

class SwordOfOneForm : public SwordTest {
protected:
    SwordOfOneForm() : SwordTest(1) {}
};

TEST_F(SwordOfOneForm, StartsInItsLastFormAndNeverGrows) {
    // With a single form, length 0 is both the first and the last, so growth is refused from the
    // start.
    EXPECT_TRUE(sword->isLastForm());
    sword->Grow();
    EXPECT_EQ(sword->_length, 0);
    EXPECT_FLOAT_EQ(YScale(), 1);
    EXPECT_FLOAT_EQ(rig.swordBody->mass(), 1);
    EXPECT_EQ(rig.actor->_baseAtk, 0);
    // Moves the graphic out of place, so that the shift of 0 below is known to come from
    // UpdateSwordState.
    rig.graphic->transform().SetLocalPosition({0, 9, 0});
    sword->UpdateSwordState();
    EXPECT_EQ(rig.graphic->sprite, forms.list[0]);
    EXPECT_FLOAT_EQ(Shift(), 0);
}

// ---------------------------------------------------------------- motor

struct MotorCase {
    float speed;
    bool on;
    // Compared only when the motor is on; a free hinge may keep any torque value.
    float torque;
};
// Test names show the case, not its bytes.
void PrintTo(const MotorCase& c, std::ostream* os) { *os << "speed " << c.speed << (c.on ? ", on" : ", off") << ", torque " << c.torque; }
class SwordMotor : public SwordTest, public ::testing::WithParamInterface<MotorCase> {};

TEST_P(SwordMotor, ZeroFreesTheHingeAnythingElseDrivesItWithHalfItsSizeAsTorque) {
    const MotorCase& c = GetParam();
    // Leaves the motor running, so the zero cases have to switch it off and cannot pass just
    // because it never started.
    sword->SetMotorSpeed(250);  // whatever ran before
    sword->SetMotorSpeed(c.speed);
    EXPECT_EQ(rig.hinge->useMotor(), c.on);
    if (c.on) {
        EXPECT_FLOAT_EQ(rig.hinge->motorSpeed(), c.speed);
        EXPECT_FLOAT_EQ(rig.hinge->maxMotorTorque(), c.torque);
    }
}

// The torque is half the speed without its sign: -500 gives 250. Negative zero counts as zero, and
// even 0.001 still switches the motor on, so there is no dead zone.
INSTANTIATE_TEST_SUITE_P(Speeds, SwordMotor,
                         ::testing::Values(MotorCase{0, false, 0}, MotorCase{-0.0f, false, 0},
                                           MotorCase{500, true, 250}, MotorCase{-500, true, 250},
                                           MotorCase{0.001f, true, 0.0005f}, MotorCase{-3, true, 1.5f}));

// Hinge motors count clockwise, so the right sword key (a positive speed) vaults the hero right.
TEST_F(SwordTest, APositiveSpeedTurnsTheBladeClockwise) {
    Frames(10);
    float before = rig.sword->transform().rotation();
    for (int i = 0; i < 15; ++i) {
        sword->SetMotorSpeed(500);
        Frames(1);
    }
    // Rotation grows counterclockwise, so a clockwise turn makes it smaller. The hinge counts the
    // other way, and its own speed is therefore positive.
    EXPECT_LT(rig.sword->transform().rotation() - before, -45);
    EXPECT_GT(rig.hinge->jointSpeed(), 0);
}

// ---------------------------------------------------------------- sparks and the hit sound

TEST_F(SwordTest, AContactThrowsSparksWhereItTouchesAndSoundsOnce) {
    // The burst is measured against the count before the contact, so particles already there do
    // not matter.
    int before = sparks->particleCount();
    sword->OnContactBegin(At({1.5f, 2}));
    EXPECT_EQ(HitSounds(), 1u);
    EXPECT_TRUE(sparks->isEmitting());
    EXPECT_EQ(sparks->particleCount(), before + 10);
    engine::Vec3 p = sparks->transform().position();
    EXPECT_FLOAT_EQ(p.x, 1.5f);
    EXPECT_FLOAT_EQ(p.y, 2);
    EXPECT_FLOAT_EQ(p.z, 0);
    sword->OnContactStay(At({2.5f, 2}));
    EXPECT_FLOAT_EQ(sparks->transform().position().x, 2.5f) << "the sparks follow the scrape";
    sword->OnContactEnd(engine::Contact{});
    EXPECT_FALSE(sparks->isEmitting());
    EXPECT_EQ(HitSounds(), 1u);
}

// The quiet time lies between the two waits: 0.1 s after the last contact is too soon for a new
// sound, and 0.27 s is long enough. Only the sound is held back; the burst of 10 sparks comes each
// time.
TEST_F(SwordTest, ANewContactWithinTheQuietTimeSparksWithoutASound) {
    sword->OnContactBegin(At({0, 0}));
    sword->OnContactEnd(engine::Contact{});
    Frames(6);  // 0.1 s
    int before = sparks->particleCount();
    sword->OnContactBegin(At({0, 0}));
    EXPECT_EQ(HitSounds(), 1u);
    EXPECT_TRUE(sparks->isEmitting());
    EXPECT_EQ(sparks->particleCount(), before + 10);
    sword->OnContactEnd(engine::Contact{});
    Frames(16);  // 0.27 s without contact
    sword->OnContactBegin(At({0, 0}));
    EXPECT_EQ(HitSounds(), 2u);
}

// The scrape lasts 30 frames, or 0.5 s. Counted from its beginning, the quiet time would be over
// by the new contact, so silence there shows that each OnContactStay starts it again.
TEST_F(SwordTest, ALongScrapeSoundsOnlyAtItsStartAndKeepsTheQuietTimeGoing) {
    sword->OnContactBegin(At({0, 0}));
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        sword->OnContactStay(At({0, 0}));
    }
    sword->OnContactEnd(engine::Contact{});
    Frames(10);  // 0.17 s after the scrape ended, 0.67 s after it began
    sword->OnContactBegin(At({0, 0}));
    EXPECT_EQ(HitSounds(), 1u);
}

// The sword does not count its contacts: two begin here and one end is enough to stop the sparks.
// OnContactStay moves the sparks but does not start them again.
TEST_F(SwordTest, AnyEndingContactStopsTheSparksUntilANewOneBegins) {
    sword->OnContactBegin(At({0, 0}));
    sword->OnContactBegin(At({1, 0}));
    sword->OnContactEnd(engine::Contact{});
    EXPECT_FALSE(sparks->isEmitting()) << "although the blade still touches the other collider";
    sword->OnContactStay(At({1, 0}));
    EXPECT_FALSE(sparks->isEmitting());
    sword->OnContactBegin(At({2, 0}));
    EXPECT_TRUE(sparks->isEmitting());
}

class SwordOnTheGround : public SwordTest {
protected:
    SwordOnTheGround() : SwordTest(5, true) {}
};

TEST_F(SwordOnTheGround, TheBladeFallingOntoTheGroundIsHeardAndSparksAtTheGround) {
    bool touched = false;
    // Allows up to 2 s for the fall and stops at the first frame with sparks, before a bounce
    // could add to the sound count.
    for (int i = 0; i < 120 && !touched; ++i) {
        Frames(1);
        touched = sparks->isEmitting();
    }
    ASSERT_TRUE(touched) << "the resting blade swings down onto the ground";
    EXPECT_EQ(HitSounds(), 1u);
    EXPECT_NEAR(sparks->transform().position().y, 0, 0.1f);
    EXPECT_GT(sparks->transform().position().x, 3) << "the blade hangs to the right of the hero";
}

}  // namespace
