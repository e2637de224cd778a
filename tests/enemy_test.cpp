// Enemy actors (the class-wide list, touch damage) and the four-state machine of their brains.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "characters/BaseEnemyActor.h"
#include "characters/BaseEnemyController.h"
#include "combat/BaseWeapon.h"
#include "combat_scene.h"
#include "platform/physics/physics.h"
#include "platform/render/particles.h"

namespace {

// An enemy standing at the origin that does not walk (so the ranges stay put), with a weapon and
// a brain, and the hero held still wherever a case puts it.
class EnemyTest : public CombatTest {
protected:
    BaseEnemyActor* enemy = nullptr;
    BaseEnemyController* brain = nullptr;
    BaseWeapon* claw = nullptr;
    PlayerActor* hero = nullptr;

    // Puts together an enemy, its weapon and its brain. The tell hangs under the claw and starts
    // switched off, so TellShown() answers false until something switches it on. SetState comes
    // last, when the behavior, the actor and the weapon are already in place for the state being
    // entered.
    void MakeEnemy(EnemyState start = EnemyState::Idle, EncounterBehavior behavior = EncounterBehavior::Attack) {
        enemy = Actor<BaseEnemyActor>({0, 0}, "Enemy", "Enemy");
        enemy->_moveForce = 0;
        claw = Weapon(enemy, {0.5f, 0.5f}, "Enemy");
        enemy->_weapon = claw;
        claw->SetOwner(enemy);
        engine::GameObject* tell = e.CreateObject("Tell");
        tell->transform().SetParent(&claw->transform(), false);
        claw->_signalParticles = tell->AddComponent<engine::ParticleEmitter>();
        tell->SetActive(false);
        brain = enemy->gameObject().AddComponent<BaseEnemyController>();
        brain->_behavior = behavior;
        brain->_enemyActor = enemy;
        brain->SetState(start);
    }
    // The first call creates the hero and makes it kinematic, so neither gravity nor a push moves
    // it during a case. Later calls only move it. The sync hands the new place to the physics, so
    // that sight checks before the next step use it.
    void PlaceHero(engine::Vec2 at) {
        if (!hero) {
            hero = Player(at);
            hero->_rigidBody->SetBodyType(engine::RigidBodyType::Kinematic);
        }
        hero->transform().SetPosition({at.x, at.y, 0});
        e.physics().SyncTransforms();
    }
    // Reads the particle object's own switch, not whether particles are flying. It goes through
    // claw, so it needs MakeEnemy() to have run.
    bool TellShown() const { return claw->_signalParticles->gameObject().activeSelf(); }
};

// One row of the state machine table. The rows below fill it by position, so a new field goes at
// the end or every row has to change.
struct TransitionCase {
    const char* name;
    EnemyState start;
    EncounterBehavior behavior;
    engine::Vec2 hero;      // where the hero stands (feet)
    float attackDelay;      // pending before the case starts
    bool wallBetween;       // terrain between the enemy and the hero, at x = 1.5
    int frames;
    EnemyState expected;
};
// Without this, gtest prints a failing case as raw bytes.
void PrintTo(const TransitionCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface instead of TestWithParam, because EnemyTest already brings in ::testing::Test
// and a second copy of that base would be ambiguous.
class TransitionTest : public EnemyTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(TransitionTest, FromStateAndHeroToState) {
    const TransitionCase& c = GetParam();
    // The wall covers x from 1.3 to 1.7 and y from 0 to 2, squarely between the enemy at 0 and a
    // hero standing at 3.
    if (c.wallBetween) MakeStaticBox(e, {1.5f, 1}, {0.4f, 2});
    MakeEnemy(c.start, c.behavior);
    // MakeEnemy has already entered the start state with the default times, so the state is
    // entered again below for these to count. Equal minimum and maximum leave nothing to chance,
    // and a wander of 5 outlasts the longest case.
    brain->_minIdleTime = brain->_maxIdleTime = 0.1f;
    brain->_minWanderTime = brain->_maxWanderTime = 5;
    brain->SetState(c.start);
    // Set after the last SetState, so the pending delay is exactly the row's value when the frames
    // begin.
    brain->_attackDelayTimer = c.attackDelay;
    PlaceHero(c.hero);
    Frames(c.frames);
    // Compared by name, so a failure shows the states in words.
    EXPECT_STREQ(EnemyStateName(brain->_state), EnemyStateName(c.expected));
}

using S = EnemyState;
using B = EncounterBehavior;
// The rows pin each range at its edge, which still counts as inside: 5 to notice, 10 to give up, 3
// to attack. Giving up lies further out than noticing, so a hero near 5 does not make the enemy
// flip between states. Only the horizontal distance counts for noticing: a hero at (4.9, 20) is
// over 20 away in a straight line and is still chased. The last two rows bracket the tell, which
// is still running after 45 frames and over by 51.
INSTANTIATE_TEST_SUITE_P(
    StateMachine, TransitionTest,
    ::testing::Values(
        TransitionCase{"IdleTimeRunsOutIntoWander", S::Idle, B::Attack, {50, 0}, 0, false, 10, S::Wander},
        TransitionCase{"IdleSeesHeroBesideAndHighAboveAndChases", S::Idle, B::Attack, {4.9f, 20}, 0, false, 1, S::Chase},
        TransitionCase{"ExactlyAtTheDetectionRangeIsNoticed", S::Idle, B::Attack, {5, 0}, 0, false, 1, S::Chase},
        TransitionCase{"JustBeyondTheDetectionRangeIsNot", S::Idle, B::Attack, {5.1f, 0}, 0, false, 1, S::Idle},
        TransitionCase{"HiddenBehindTerrainIsNot", S::Idle, B::Attack, {3, 0}, 0, true, 1, S::Idle},
        TransitionCase{"WanderSeesHeroAndChases", S::Wander, B::Attack, {-4, 0}, 0, false, 1, S::Chase},
        TransitionCase{"IgnoreNeverChases", S::Wander, B::Ignore, {2, 0}, 0, false, 20, S::Wander},
        TransitionCase{"FleeNeverChasesEither", S::Idle, B::Flee, {2, 0}, 0, false, 20, S::Wander},
        TransitionCase{"ChaseHoldsAtTheGiveUpRange", S::Chase, B::Attack, {10, 0}, 0, false, 1, S::Chase},
        TransitionCase{"ChaseGivesUpJustBeyondIt", S::Chase, B::Attack, {10.1f, 0}, 0, false, 1, S::Idle},
        TransitionCase{"ChaseWithinAttackRangeAttacks", S::Chase, B::Attack, {3, 0}, 0, false, 1, S::Attack},
        TransitionCase{"ChaseWaitsOutAPendingDelay", S::Chase, B::Attack, {2.5f, 0}, 1, false, 1, S::Chase},
        TransitionCase{"AttackStrikesAfterItsTellAndChasesAgain", S::Attack, B::Attack, {2, 0}, 0, false, 51, S::Chase},
        TransitionCase{"AttackStillInItsTell", S::Attack, B::Attack, {2, 0}, 0, false, 45, S::Attack}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows one whole attack: a hero at 2.5 is inside the attack range of 3, so one frame of chase
// is enough to begin the tell. The strike then sends the brain back to Chase with a stun on the
// actor and a new delay on the brain.
TEST_F(EnemyTest, TheTellCreepsAtATenthThenTheStrikeStunsAndDelaysTheNextAttack) {
    MakeEnemy(EnemyState::Chase);
    PlaceHero({2.5f, 0});
    Frames(1);
    ASSERT_EQ(brain->_state, EnemyState::Attack);
    EXPECT_TRUE(TellShown());
    EXPECT_FLOAT_EQ(enemy->_maxSpeedMultiplier, 0.1f);
    Frames(1);
    EXPECT_GT(enemy->_facingDir, 0) << "faces the hero";
    Frames(51);
    ASSERT_EQ(brain->_state, EnemyState::Chase);
    // Holds either while the strike still waits in the weapon or once the tell has been switched
    // off, so the check does not depend on which frame the weapon acts in.
    EXPECT_TRUE(claw->_queued || !TellShown()) << "the strike is queued on the weapon";
    EXPECT_GT(enemy->_stunTimer, 0.2f);
    EXPECT_GE(brain->_attackDelayTimer, 1.9f);
    EXPECT_LE(brain->_attackDelayTimer, 4);
}

// At 1.5 the hero is well within attack range, but the pending delay of 3 forbids an attack, so
// the brain stays in Chase and retreats. Moving and facing are separate here: the hero is on the
// right, so _moveDir is negative while _facingDir stays positive. In Chase _timer holds the
// back-away period; in Attack the same field holds the tell.
TEST_F(EnemyTest, DuringTheDelayACloseHeroMakesItBackAwayWhileFacingIt) {
    MakeEnemy(EnemyState::Chase);
    PlaceHero({1.5f, 0});
    brain->_attackDelayTimer = 3;
    Frames(1);
    EXPECT_EQ(brain->_state, EnemyState::Chase);
    EXPECT_GT(brain->_timer, 0) << "a back-away period started";
    EXPECT_LE(brain->_timer, 0.5f);
    EXPECT_LT(enemy->_moveDir, 0) << "walks away from the hero";
    EXPECT_FLOAT_EQ(enemy->_maxSpeedMultiplier, 0.5f);
    EXPECT_GT(enemy->_facingDir, 0) << "but keeps facing it";
}

TEST_F(EnemyTest, AStunDuringTheTellHoldsItsTimer) {
    MakeEnemy(EnemyState::Attack);
    PlaceHero({2, 0});
    Frames(10);
    float left = brain->_timer;
    enemy->Stun(0.5f);
    Frames(20);
    EXPECT_FLOAT_EQ(brain->_timer, left);
    EXPECT_EQ(brain->_state, EnemyState::Attack);
    // The tell resumes where it stopped, so the wait is the rest of the stun plus the rest of the
    // tell. At 60 frames a second the 20 frames above and these 10 make up the 0.5 s stun; left /
    // kFrame covers the tell, and 2 more make up for the cast rounding down.
    Frames(10 + static_cast<int>(left / kFrame) + 2);
    EXPECT_EQ(brain->_state, EnemyState::Chase) << "the strike follows once the stun ends";
}

TEST_F(EnemyTest, WithoutAHeroAChaseEndsAndTheRangesFail) {
    MakeEnemy(EnemyState::Chase);
    pc->_playerActor = nullptr;
    EXPECT_FALSE(brain->CanSeePlayer());
    // A range of 1e9 would take in a hero anywhere, so only the missing hero can make this false.
    EXPECT_FALSE(brain->PlayerInRange(1e9f, true));
    Frames(1);
    EXPECT_EQ(brain->_state, EnemyState::Idle);
}

TEST_F(EnemyTest, AWandererTurnsAtALedgeUnlessToldNotTo) {
    for (bool avoid : {true, false}) {
        SCOPED_TRACE(avoid ? "avoids ledges" : "walks off");
        // At a top speed of 2 the 3.5 units take a little under two seconds, so 250 frames at 60 a
        // second leave ample time to reach the edge. The wander time of 100 keeps the state from
        // ending first, and jumping is off so that the walker can't leap over the edge.
        BaseEnemyActor* walker = Actor<BaseEnemyActor>({96.5f, 0}, "Enemy", "Walker");  // 3.5 from the edge at 100
        walker->_maxMoveSpeed = 2;
        auto* wb = walker->gameObject().AddComponent<BaseEnemyController>();
        wb->_avoidLedges = avoid;
        wb->_allowJumping = false;
        wb->_minWanderTime = wb->_maxWanderTime = 100;
        wb->SetState(EnemyState::Wander);
        // Given after SetState, so that heading right, toward the edge, is the last direction set.
        walker->Move(1);
        Frames(250);
        if (avoid) {
            EXPECT_GT(walker->transform().position().y, -0.05f) << "never fell";
            EXPECT_LT(walker->transform().position().x, 100.1f);
        } else {
            EXPECT_LT(walker->transform().position().y, -0.5f) << "walked off the edge";
        }
        // The first walker has to be gone before the second is made at the same spot.
        e.Destroy(&walker->gameObject());
        Frames(1);
    }
}

// The straight line from the enemy to the hero's feet crosses x = 1.2 at a height of about 2.9,
// inside the pillar, so the hero is near but out of sight.
TEST_F(EnemyTest, HiddenAboveItJumpsHiddenBelowItDropsDown) {
    MakeEnemy(EnemyState::Chase);
    MakeStaticBox(e, {1.2f, 3}, {0.4f, 6});  // a pillar that hides the hero either way
    enemy->_jumpForces = {8};
    PlaceHero({2.5f, 6});
    Frames(3);
    EXPECT_GT(enemy->_rigidBody->velocity().y, 1) << "jumped toward the hero above";
}

// The plank's top is at 2.875 + 0.125 = 3, so the enemy starts 0.05 above it and lands. The hero
// on the ground at x = 2 is hidden by the plank itself. The enemy is built by hand because
// MakeEnemy stands it at the origin; it has no weapon, so claw stays null here.
TEST_F(EnemyTest, HiddenBelowItDropsThroughItsPlatform) {
    engine::BoxCollider* plank = MakeStaticBox(e, {0, 2.875f}, {4, 0.25f}, 0, "Plank");
    plank->gameObject().AddComponent<engine::OneWayPlatform>();
    enemy = Actor<BaseEnemyActor>({0, 3.05f}, "Enemy", "Enemy");
    enemy->_moveForce = 0;
    brain = enemy->gameObject().AddComponent<BaseEnemyController>();
    brain->_enemyActor = enemy;
    PlaceHero({2, 0});
    Frames(10);  // lands on the plank
    ASSERT_TRUE(enemy->_isGrounded);
    brain->SetState(EnemyState::Chase);
    brain->_attackDelayTimer = 5;  // no attack gets in the way
    Frames(40);
    EXPECT_LT(enemy->transform().position().y, 1) << "dropped down toward the hero below";
}

// ---------------------------------------------------------------- the actor

TEST_F(EnemyTest, EveryEnemyIsOnTheClassWideListUntilDestroyed) {
    // The list is static and shared by the whole process, so sizes are compared with the one found
    // here. The entry has to go within Destroy itself, since no frame runs before the last check.
    size_t before = BaseEnemyActor::_enemyActors.size();
    MakeEnemy();
    EXPECT_EQ(BaseEnemyActor::_enemyActors.size(), before + 1);
    e.Destroy(&enemy->gameObject());
    EXPECT_EQ(BaseEnemyActor::_enemyActors.size(), before);
}

// Touches told straight to the enemy, as the physics step tells them.
class TouchTest : public EnemyTest {
protected:
    engine::RigidBody* heroBody = nullptr;
    // The hero is made directly and not by PlaceHero, which would make it kinematic: these tests
    // read the velocity it is thrown with. Without gravity, that velocity comes from the touch
    // alone.
    void SetUp() override {
        EnemyTest::SetUp();
        MakeEnemy();
        enemy->_hasTouchDamage = true;
        enemy->_baseAtk = 1;
        hero = Player({3, 0});  // clear of the enemy: every touch here is told by the test
        heroBody = hero->_rigidBody.get();
        heroBody->SetGravityScale(0);
        Frames(1);
    }
    // Only the two colliders are filled in, so the enemy has to work out the hit from them. Begin
    // and stay are told separately because a hero who remains in contact gets no second begin.
    void Touch(engine::Collider* other, bool begin = false) {
        engine::Contact c;
        c.collider = enemy->_collider.get();
        c.otherCollider = other;
        if (begin) enemy->OnContactBegin(c);
        else enemy->OnContactStay(c);
    }
};

TEST_F(TouchTest, OneHitThenNothingWhileTheHeroIsInvulnerableThenAnother) {
    Touch(hero->_collider.get(), true);
    EXPECT_EQ(hero->_hp, 9);
    engine::Vec2 v = heroBody->velocity();
    EXPECT_GT(v.x, 0) << "thrown away from the enemy";
    EXPECT_GT(v.y, 4) << "and up";
    // Stopped first, so that any push from the next touch would show.
    heroBody->SetVelocity({0, 0});
    Touch(hero->_collider.get());
    EXPECT_EQ(hero->_hp, 9);
    EXPECT_FLOAT_EQ(heroBody->velocity().Length(), 0) << "not even a push while invulnerable";
    hero->_invulTimer = 0;
    Touch(hero->_collider.get());
    EXPECT_EQ(hero->_hp, 8) << "the next stay hits again";
}

// From the side, the push outward goes into x and the lift into y. From right above both point up,
// so they add to 10 and x gets nothing.
TEST_F(TouchTest, ATouchStraightFromAboveThrowsStraightUp) {
    hero->transform().SetPosition({0, 0.7f, 0});
    e.physics().SyncTransforms();
    Touch(hero->_collider.get(), true);
    EXPECT_NEAR(heroBody->velocity().x, 0, 1e-4f);
    EXPECT_NEAR(heroBody->velocity().y, 10, 1e-4f) << "5 along the way out plus 5 up";
}

// The throw does not depend on damage being dealt: hit points stay at 10 and the hero still flies
// up.
TEST_F(TouchTest, NoBaseAttackStillPushes) {
    enemy->_baseAtk = 0;
    Touch(hero->_collider.get(), true);
    EXPECT_EQ(hero->_hp, 10);
    EXPECT_GT(heroBody->velocity().y, 4);
}

TEST_F(TouchTest, AHurtOrDyingEnemyOrTheHerosOwnSwordDoesNothing) {
    enemy->_invulTimer = 0.2f;
    Touch(hero->_collider.get(), true);
    EXPECT_EQ(hero->_hp, 10) << "an enemy that was just hurt";
    // Cleared so that the next touch is refused because of the sword and not because of the
    // enemy's timer. The kill comes last, since it would mask the cases before it.
    enemy->_invulTimer = 0;

    // The sword is a body of its own under the hero: its touch is a strike, not the hero.
    engine::GameObject* sword = e.CreateObject("Sword");
    sword->transform().SetParent(&hero->transform(), false);
    sword->AddComponent<engine::RigidBody>()->SetGravityScale(0);
    auto* blade = sword->AddComponent<engine::BoxCollider>();
    blade->SetSize({0.1f, 1});
    Frames(1);
    Touch(blade, true);
    EXPECT_EQ(hero->_hp, 10) << "the hero's own sword";

    enemy->TriggerKill();
    Touch(hero->_collider.get(), true);
    EXPECT_EQ(hero->_hp, 10) << "a dying enemy";
}

}  // namespace
