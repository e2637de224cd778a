// Usables, weapons and knockback, projectiles, abilities, cutting and hazards.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "camera/CameraController.h"
#include "characters/BaseEnemyActor.h"
#include "combat/BaseAbility.h"
#include "combat/BaseProjectile.h"
#include "combat/BaseProjectileLauncher.h"
#include "combat/BaseUsable.h"
#include "combat/BaseWeapon.h"
#include "combat/CutAbility.h"
#include "combat/DestroyOnCut.h"
#include "combat/HazardArea.h"
#include "combat/StrokeAbility.h"
#include "core/EventManager.h"
#include "entities/EntityPool.h"
#include "entities/GameplayUtils.h"
#include "entities/PlayerActor.h"
#include "game_state_reset.h"
#include "hero_scene.h"
#include "platform/core/layers.h"
#include "platform/physics/physics.h"
#include "player/BladeWeapon.h"
#include "player/PlayerController.h"
#include "combat_scene.h"
#include "test_support.h"

namespace {


// ---------------------------------------------------------------- usables

struct QueueCase {
    const char* name;
    float pressedBeforeEnd;  // seconds before the cooldown runs out
    bool fires;
};
// GoogleTest finds this by its name and prints the case's name in failures instead of its raw
// bytes.
void PrintTo(const QueueCase& c, std::ostream* os) { *os << c.name; }

// Joins the combat scene with one case per run, so each case gets its own engine and pool of
// state.
class UsableQueueTest : public CombatTest, public ::testing::WithParamInterface<QueueCase> {};

// Both cases run 26 frames, 0.52 s in all, just past the 0.5 s cooldown. With 0.06 s left the
// press comes after 22 frames and 4 more follow; with 0.16 s left it comes after 17 and 9 follow.
// The longer wait outlives the queued request, so nothing fires.
TEST_P(UsableQueueTest, AUseQueuedShortlyBeforeTheCooldownEndsFiresWhenItEnds) {
    BaseUsable* u = Weapon<BaseUsable>(nullptr, {0, 5});
    u->_cooldownTime = 0.5f;
    Frames(1);
    u->Use();
    ASSERT_GT(u->_cooldownTimer, 0);
    // Rounded, not cut off: 0.44 / 0.02 can come out just under 22 in floating point and would
    // lose a frame.
    int frames = static_cast<int>(std::lround((0.5f - GetParam().pressedBeforeEnd) / kFrame));
    Frames(frames);
    u->QueueUsage();
    float before = u->_cooldownTimer;
    Frames(static_cast<int>(std::lround(GetParam().pressedBeforeEnd / kFrame)) + 1);
    // A use that fired near the end has its timer still close to 0.5, while an expired request
    // leaves it run down.
    bool fired = u->_cooldownTimer > 0.4f;  // a fresh use restarted the cooldown
    EXPECT_EQ(fired, GetParam().fires) << "cooldown left at the press: " << before;
    EXPECT_FALSE(u->_queued);
}

// The last argument makes the case name the end of the test's name, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cooldown, UsableQueueTest,
                         ::testing::Values(QueueCase{"FiveHundredthsBefore", 0.06f, true},
                                           QueueCase{"FifteenHundredthsBefore", 0.16f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombatTest, AUseNeedsTheManaAndFacesTheOwnerRightAtZero) {
    BaseActor* owner = Actor({0, 0}, "Player");
    BaseUsable* u = Weapon<BaseUsable>(owner, {0, 0.5f});
    u->_mpCost = 10;
    Frames(1);
    owner->_mp = 9;
    // Without this the owner could regain the missing point during the ten frames and the queued
    // use would go off.
    owner->_mpRegenRate = 0;
    EXPECT_FALSE(u->CanUse());
    u->QueueUsage();
    Frames(10);
    EXPECT_FALSE(u->_queued) << "the request expires";
    EXPECT_FLOAT_EQ(owner->_mp, 9) << "nothing was spent";

    // Exactly the cost is enough: 10 - 10 leaves 0.
    owner->_mp = 10;
    owner->_facingDir = 0;
    // Starts mirrored, so a positive scale afterwards shows that the use itself turned it.
    u->transform().SetLocalScale({-1, 1, 1});
    u->QueueUsage();
    Frames(1);
    EXPECT_FLOAT_EQ(owner->_mp, 0);
    EXPECT_GT(u->transform().localScale().x, 0) << "facing 0 counts as facing right";
    owner->_facingDir = -1;
    // Called directly with the mana at 0: Use still turns the usable, as the mana check sits in
    // CanUse and the queue.
    u->Use();
    EXPECT_LT(u->transform().localScale().x, 0) << "mirrored to face left";
    EXPECT_LT(BaseUsable::FacingAxis(u->transform()).x, 0);
}

// The first use would hide the model at 0.25 s. The second comes at 0.1 s, so at 0.32 s the model
// must still show, being 0.22 s into the second use; at 0.28 s into it the model is gone.
TEST_F(CombatTest, TheModelStaysShownForTheAnimTimeAfterTheLastOfTwoUses) {
    BaseUsable* u = Weapon<BaseUsable>(nullptr, {0, 5});
    engine::GameObject* model = e.CreateObject("Model");
    model->transform().SetParent(&u->transform(), false);
    // Linked before the first frame, which is the one that hides it.
    u->_model = model;
    u->_animTime = 0.25f;
    u->_cooldownTime = 0;
    Frames(1);
    EXPECT_FALSE(model->activeSelf()) << "hidden until used";
    u->Use();
    Frames(5);  // 0.1 s
    u->Use();
    Frames(11);  // 0.22 s after the second use
    EXPECT_TRUE(model->activeSelf());
    Frames(3);
    EXPECT_FALSE(model->activeSelf());
}

// ---------------------------------------------------------------- push

struct PushCase {
    const char* name;
    engine::Vec3 dir;
    float force, upForce;
    // Flattening drops the vertical part of the direction before its length is taken; cancelling
    // clears the body's present velocity before the impulse.
    bool flatten, cancelVel;
    engine::Vec2 startVelocity, expected;  // velocity after the impulse on a 1 kg body
};
void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class PushTest : public CombatTest, public ::testing::WithParamInterface<PushCase> {};

// No frame runs between the push and the reading, so the velocity is the bare result of the
// impulse, free of gravity, ground and drag.
TEST_P(PushTest, AnImpulseAlongTheDirectionPlusUp) {
    const PushCase& c = GetParam();
    BaseActor* a = Actor({0, 5}, "Player");
    engine::RigidBody* body = a->_rigidBody.get();
    body->SetGravityScale(0);
    body->SetVelocity(c.startVelocity);
    GameplayUtils::Push(a, c.dir, c.force, c.upForce, c.flatten, c.cancelVel);
    EXPECT_NEAR(body->velocity().x, c.expected.x, 1e-4f);
    EXPECT_NEAR(body->velocity().y, c.expected.y, 1e-4f);
}

// Worked through: (3,-4,0) flattens to (1,0), times 15 plus 5 up gives (15,5), the fall of 20
// being cancelled. Straight above flattens to no length, which must give no sideways push rather
// than a division by zero. Unflattened (3,4,0) has length 5, giving (3,4) plus 5 up. (3,0,4) also
// has length 5, so x gains 3 on top of 1. The recoil gives 2 - 5 = -3.
INSTANTIATE_TEST_SUITE_P(
    Knockback, PushTest,
    ::testing::Values(
        PushCase{"FallingVictimIsStoppedThenThrown", {3, -4, 0}, 15, 5, true, true, {0, -20}, {15, 5}},
        PushCase{"TargetStraightAboveGetsOnlyTheUpwardPart", {0, 2, 0}, 15, 5, true, true, {2, 2}, {0, 5}},
        PushCase{"UnflattenedKeepsTheSlope", {3, 4, 0}, 5, 5, false, true, {0, 0}, {3, 9}},
        PushCase{"DepthCountsInTheLength", {3, 0, 4}, 5, 0, true, false, {1, 1}, {4, 1}},
        PushCase{"LeftwardRecoilAddsToMotion", {-1, 0, 0}, 5, 0, true, false, {2, 0}, {-3, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Has no expectation: it passes by returning without a crash on a null actor.
TEST_F(CombatTest, PushingNobodyDoesNothing) { GameplayUtils::Push(nullptr, {1, 0, 0}, 5, 5, true, true); }

// ---------------------------------------------------------------- weapon hits

TEST_F(CombatTest, OneHitPerVictimPerSwingUnlessMultiHitIsAllowed) {
    BaseActor* owner = Actor({0, 0}, "Player", "Owner");
    owner->_baseAtk = 3;
    BaseActor* victim = Actor({5, 0}, "Enemy", "Victim", 20);
    // No invulnerability after a hit, so what stops the second one is the weapon's own record of
    // victims.
    victim->_invulTime = 0;
    BaseWeapon* w = Weapon(owner, {0, 3});
    Frames(1);
    w->DealDamage(victim, BodyCollider(victim));
    w->DealDamage(victim, BodyCollider(victim));
    EXPECT_EQ(victim->_hp, 16) << "attack power 1 + base attack 3, once";
    // Use begins a new swing and empties that record. From 16 the victim drops by 4 to 12, then
    // with multiple hits allowed by 4 twice, to 4.
    w->Use();
    w->DealDamage(victim, BodyCollider(victim));
    EXPECT_EQ(victim->_hp, 12) << "a new swing hits again";
    w->_allowMultiHit = true;
    w->Use();
    w->DealDamage(victim, BodyCollider(victim));
    w->DealDamage(victim, BodyCollider(victim));
    EXPECT_EQ(victim->_hp, 4);
    w->DealDamage(owner, BodyCollider(owner));
    EXPECT_EQ(owner->_hp, 10) << "a weapon never hurts its own owner";
}

// The weapon records a victim after damage is really done. Were a blocked hit recorded too, the
// second call would be ignored and health would stay at 10 instead of 9.
TEST_F(CombatTest, AnInvulnerableVictimIsNotRecordedAndCanBeHitLaterInTheSwing) {
    BaseActor* owner = Actor({0, 0}, "Player", "Owner");
    BaseActor* victim = Actor({5, 0}, "Enemy", "Victim");
    BaseWeapon* w = Weapon(owner, {0, 3});
    Frames(1);
    victim->_invulTimer = 1;
    w->DealDamage(victim, BodyCollider(victim));
    EXPECT_EQ(victim->_hp, 10);
    EXPECT_TRUE(w->_hitsThisAttack.empty());
    victim->_invulTimer = 0;
    w->DealDamage(victim, BodyCollider(victim));
    EXPECT_EQ(victim->_hp, 9);
}

TEST_F(CombatTest, KnockbackThrowsTheVictimAwayFromTheWeaponAndRecoilsTheOwner) {
    BaseActor* owner = Actor({0, 0}, "Player", "Owner");
    BaseActor* left = Actor({-4, 0}, "Enemy", "Left");
    BaseWeapon* w = Weapon(owner, {0, 0.5f});
    Frames(1);
    // Clears any motion from the first frame, so the owner's velocity below comes from the recoil
    // alone.
    owner->_rigidBody->SetVelocity({0, 0});
    w->DealDamage(left, BodyCollider(left));
    EXPECT_LT(left->_rigidBody->velocity().x, 0) << "thrown left, away from the weapon";
    EXPECT_GT(left->_rigidBody->velocity().y, 0);
    EXPECT_GT(owner->_rigidBody->velocity().x, 0) << "the owner recoils away from the victim";
}

struct CanDamageCase {
    const char* name;
    const char* ownerKind;  // "player", "enemy", "none", "deadPlayer"
    const char* touched;    // "enemyBody", "enemyWeapon", "otherEnemyBody"
    bool damages;
};
void PrintTo(const CanDamageCase& c, std::ostream* os) { *os << c.name; }

// Runs the scene once for each pairing of a weapon's owner with the collider it touches.
class CanDamageTest : public CombatTest, public ::testing::WithParamInterface<CanDamageCase> {};

TEST_P(CanDamageTest, FriendAndFoe) {
    const CanDamageCase& c = GetParam();
    std::string kind = c.ownerKind;
    BaseActor* owner = nullptr;
    if (kind == "player" || kind == "deadPlayer") owner = Actor({0, 0}, "Player", "Hero");
    if (kind == "enemy") owner = Actor<BaseEnemyActor>({0, 0}, "Enemy", "Shooter");
    BaseEnemyActor* target = Actor<BaseEnemyActor>({8, 0}, "Enemy", "Target");
    BaseWeapon* targetClaw = Weapon(target, {8.5f, 0.5f}, "Enemy");
    // Placed far from both actors, so no real contact adds damage to the touch made by hand below.
    BaseWeapon* w = Weapon(owner, {20, 5});
    Frames(1);
    // Set after the weapon has its owner and has run a frame: the case is a weapon whose owner
    // dies later, which differs from one without an owner.
    if (kind == "deadPlayer") owner->_isAlive = false;
    // The claw is a child of the target, so it belongs to the enemy yet is not its body, and
    // touching it must not count as a hit.
    engine::Collider* touched = std::string(c.touched) == "enemyWeapon" ? targetClaw->_collider.get() : target->_collider.get();
    w->OnTriggerEnter(*touched);
    // Asks whether health fell from 10, not by how much.
    EXPECT_EQ(target->_hp < 10, c.damages);
}

// A missing owner still does damage while a dead one does not, so code that treats the two alike
// breaks one of the last two cases.
INSTANTIATE_TEST_SUITE_P(
    HitRules, CanDamageTest,
    ::testing::Values(CanDamageCase{"PlayerWeaponOnEnemyBody", "player", "enemyBody", true},
                      CanDamageCase{"PlayerWeaponOnEnemysWeaponChild", "player", "enemyWeapon", false},
                      CanDamageCase{"EnemyWeaponOnAnotherEnemy", "enemy", "enemyBody", false},
                      CanDamageCase{"OwnerlessWeaponOnEnemy", "none", "enemyBody", true},
                      CanDamageCase{"DeadOwnersWeapon", "deadPlayer", "enemyBody", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The hero's blade is live all the time: one hit per touch, again after it has left the victim,
// or once its cooldown has passed while it still rests on it.
TEST_F(CombatTest, TheBladeHitsOncePerTouchAndAgainAfterLeavingOrAfterItsCooldown) {
    BaseActor* hero = Actor({-5, 0}, "Player", "Hero");
    // Kinematic, so neither gravity nor contacts move the hero during the test.
    hero->_rigidBody->SetBodyType(engine::RigidBodyType::Kinematic);
    BaseActor* victim = Actor({0, 0}, "Enemy", "Victim");
    // Invulnerability and stun are off, so the gaps between hits come from the blade alone.
    victim->_invulTime = 0;
    victim->_damageStunTime = 0;
    auto* blade = Weapon<BladeWeapon>(hero, {0, 0.5f}, "Sword");
    blade->_cooldownTime = 0.6f;
    // Knockback would throw the victim off the blade and turn one long touch into several.
    blade->_hitKnockback = blade->_hitUpKnockback = blade->_ownerHitKnockback = 0;
    blade->transform().SetParent(nullptr, true);  // held still where it is, over the victim
    // Time adds up as 0.04 s, 0.44 s and 0.68 s, so the 0.6 s cooldown ends between the second and
    // third readings.
    Frames(2);
    EXPECT_EQ(victim->_hp, 9) << "the first touch hits";
    Frames(20);
    EXPECT_EQ(victim->_hp, 9) << "resting on it hits no more";
    Frames(12);
    EXPECT_EQ(victim->_hp, 8) << "after the cooldown, again";
    // The frames after each move let physics see the exit and then the new contact. This third hit
    // comes well within 0.6 s of the second, so it is the leaving that allows it, not the
    // cooldown.
    victim->transform().SetPosition({3, 0, 0});
    Frames(2);
    victim->transform().SetPosition({0, 0, 0});
    Frames(2);
    EXPECT_EQ(victim->_hp, 7) << "a new touch after leaving hits at once";
}

// ---------------------------------------------------------------- projectiles

// Projectiles come from a template on disk, as in the game.
class ProjectileTest : public CombatTest {
protected:
    std::string bolt = "templates/bolt.json";
    void SetUp() override {
        CombatTest::SetUp();
        // The pool is static and would otherwise offer shots that belong to an earlier test's
        // engine.
        EntityPool::_entityMapping.clear();
    }
    void TearDown() override {
        // Emptied before the base fixture winds up, so no pooled shot is kept past this test.
        EntityPool::_entityMapping.clear();
        CombatTest::TearDown();
    }
    // The shot starts at the weapon's own position and takes its owner from the weapon; the result
    // is null when none could be made.
    BaseProjectile* Fire(BaseWeapon* from, engine::Vec3 velocity) {
        return from->LaunchProjectile(bolt, velocity, from->transform().position(), true);
    }
};

// At 3 units a second, 10 frames of 0.02 s carry the shot 0.6. Its death returns it to the pool
// inactive, and the next launch must give back the same object, alive and with a full life timer.
TEST_F(ProjectileTest, AShotThatMeetsNothingDiesAfterItsLifetimeAndThePoolHandsItOutAgain) {
    BaseWeapon* gun = Weapon(nullptr, {0, 5}, "Enemy");
    Frames(1);
    BaseProjectile* p = Fire(gun, {3, 0, 0});
    ASSERT_NE(p, nullptr);
    Frames(10);
    EXPECT_NEAR(p->transform().position().x, 0.6f, 0.1f) << "flies at the launch velocity";
    Frames(240);  // 5 s in all, less one frame
    EXPECT_TRUE(p->_isAlive);
    Frames(2);
    EXPECT_FALSE(p->_isAlive);
    EXPECT_FALSE(p->gameObject().activeSelf()) << "a dead shot is hidden";
    BaseProjectile* again = Fire(gun, {0, 3, 0});
    EXPECT_EQ(again, p) << "the pool reuses the dead shot";
    EXPECT_TRUE(again->_isAlive);
    EXPECT_FLOAT_EQ(again->_lifeTimer, again->_lifeTime);
}

TEST_F(ProjectileTest, AShotHurtsTheFirstActorButPassesThroughItsOwner) {
    BaseEnemyActor* shooter = Actor<BaseEnemyActor>({0, 0}, "Enemy", "Shooter");
    BaseWeapon* gun = Weapon(shooter, {0.5f, 0.5f}, "Enemy");
    PlayerActor* hero = Player({3, 0});
    Frames(1);
    // From x 0.5 the shot travels 1.2 to about -0.7, across the shooter standing at 0.
    BaseProjectile* p = Fire(gun, {-6, 0, 0});  // backwards, through the shooter first
    Frames(10);
    EXPECT_EQ(shooter->_hp, 10);
    EXPECT_TRUE(p->_isAlive) << "its own owner does not stop it";
    // Relaunched from there, it crosses the shooter again and needs about 3.7 units to reach the
    // hero at 3. The 40 frames give it up to 6.4.
    p->LaunchTowards({8, 0, 0}, Layer("Enemy"));
    Frames(40);
    EXPECT_EQ(hero->_hp, 9);
    EXPECT_FALSE(p->_isAlive) << "the hit ends the shot";
}

TEST_F(ProjectileTest, ADeflectionSwapsOwnerAndLayerAndSendsItBackAtTheShooter) {
    BaseEnemyActor* shooter = Actor<BaseEnemyActor>({0, 0}, "Enemy", "Shooter");
    BaseWeapon* gun = Weapon(shooter, {0.5f, 0.5f}, "Enemy");
    PlayerActor* hero = Player({6, 0});
    BladeWeapon* blade = Weapon<BladeWeapon>(hero, {5.2f, 0.5f}, "Sword");
    blade->_canDeflectProjectiles = true;
    // Differs from the arriving speed of 6, so the speed read below shows that the deflection set
    // a new one.
    blade->_deflectForce = 9;
    Frames(1);
    BaseProjectile* p = Fire(gun, {6, 0, 0});
    // Stops on the frame the owner changes, so layer and velocity are read before the shot meets
    // anything else. The bound of 60 frames keeps a miss from looping for ever; the way to the
    // blade takes about 40.
    for (int i = 0; i < 60 && p->_owner.get() != hero; ++i) Frames(1);
    ASSERT_EQ(p->_owner.get(), hero) << "the blade turned it";
    EXPECT_EQ(hero->_hp, 10) << "deflected, not taken";
    EXPECT_EQ(p->colliderLayer(), Layer("Sword"));
    EXPECT_NEAR(p->_rigidBody->velocity().Length(), 9, 0.01f);
    EXPECT_LT(p->_rigidBody->velocity().x, 0) << "back toward the shooter";
    // Now owned by the hero, the shot no longer passes through the shooter, who falls from 10 to
    // 9.
    for (int i = 0; i < 100 && p->_isAlive; ++i) Frames(1);
    EXPECT_EQ(shooter->_hp, 9) << "it hurts the one who shot it";
    EXPECT_FALSE(p->_isAlive);
}

TEST_F(ProjectileTest, AShotThatCannotBeDeflectedIgnoresTheBlade) {
    BaseWeapon* gun = Weapon(nullptr, {0, 5}, "Enemy");
    BaseActor* hero = Actor({9, 0}, "Player", "Hero");
    Frames(1);
    BaseProjectile* p = Fire(gun, {6, 0, 0});
    // Set on this one shot after launch, since the template allows deflection.
    p->_canBeDeflected = false;
    // Called directly, so the refusal must come from the shot itself: owner, still null, and speed
    // stay as they were.
    p->Deflect(hero, 9, Layer("Sword"));
    EXPECT_EQ(p->_owner.get(), nullptr);
    EXPECT_FLOAT_EQ(p->_rigidBody->velocity().x, 6);
}

TEST_F(ProjectileTest, ALauncherAimsAtItsTargetAndAtNothingWhenOnTopOfIt) {
    BaseActor* owner = Actor({0, 0}, "Enemy", "Shooter");
    auto* launcher = Weapon<BaseProjectileLauncher>(owner, {0, 1}, "Enemy");
    launcher->_projectileTemplate = bolt;
    launcher->_fireForce = 10;
    BaseActor* target = Actor({0, 4}, "Player", "Target");
    Frames(1);
    launcher->_attackTarget = target;
    // Launcher and target share x 0, so the aim must be (0, 1).
    EXPECT_NEAR(launcher->AimDirection().y, 1, 1e-4f) << "straight at the target's middle";
    target->transform().SetPosition({0, 0.5f, 0});
    // Brings the collider up to date with the moved transform; without it the bounds read next
    // could still be those of the old place.
    e.physics().SyncTransforms();
    launcher->transform().SetPosition(target->_collider->bounds().center());
    // With both points the same there is no direction to normalise, and the aim must be a plain
    // zero.
    EXPECT_FLOAT_EQ(launcher->AimDirection().Length(), 0);
    launcher->_attackTarget = nullptr;
    EXPECT_FLOAT_EQ(launcher->AimDirection().x, 1) << "without a target, the way it faces";
}

TEST_F(ProjectileTest, ASceneChangeDestroysEveryShot) {
    BaseWeapon* gun = Weapon(nullptr, {0, 5}, "Enemy");
    Frames(1);
    engine::Ref<BaseProjectile> a(Fire(gun, {1, 0, 0})), b(Fire(gun, {0, 1, 0}));
    // One shot is dead in the pool and the other still in flight, so both states are covered when
    // the event comes.
    a->TriggerKill();
    EventManager::onSceneChanged.Dispatch();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

// ---------------------------------------------------------------- abilities, cuts, hazards

TEST_F(ProjectileTest, ASecondStrokeRemovesTheFirstPlatform) {
    BaseActor* owner = Actor({0, 0}, "Player");
    auto* stroke = Weapon<StrokeAbility>(owner, {0, 0.5f});
    // The shot's template serves as the platform here; launched without speed, it stays where it
    // is made.
    stroke->_platformTemplate = bolt;
    stroke->_cooldownTime = 0;
    Frames(1);
    stroke->Use();
    BaseProjectile* first = stroke->_platform.get();
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->_rigidBody->velocity().Length(), 0) << "a platform stands still";
    // Moved away so that the last check can tell a new platform from the old one even if the pool
    // returns the same object.
    first->transform().SetPosition({7, 7, 0});
    stroke->Use();
    int standing = 0;
    // Counts living projectiles in the registry, because comparing pointers would prove nothing
    // when the object is reused.
    for (BaseEntity* entity : BaseEntity::s_allEntities)
        if (entity->_isAlive && dynamic_cast<BaseProjectile*>(entity)) ++standing;
    EXPECT_EQ(standing, 1) << "the old one vanished (and the pool may hand it out again)";
    EXPECT_NEAR(stroke->_platform->transform().position().x, 0, 1e-4f) << "the new one stands at the spawn point";
}

// Duration and intensity are each raised to the ability's value if they are lower: 0.25 is taken
// from rest, while 1 and 0.8 are left alone.
TEST_F(CombatTest, AnAbilityRaisesTheCameraShakeButNeverWeakensIt) {
    auto* camera = e.CreateObject("Camera")->AddComponent<CameraController>();
    camera->_canCameraShake = true;
    BaseActor* owner = Actor({0, 0}, "Player");
    auto* ability = Weapon<BaseAbility>(owner, {0, 0.5f});
    ability->_screenShakeDuration = 0.25f;
    ability->_screenShakeIntensity = 0.25f;
    ability->Use();
    EXPECT_FLOAT_EQ(camera->_shakeDuration, 0.25f);
    EXPECT_FLOAT_EQ(camera->_shakeIntensity, 0.25f);
    camera->_shakeDuration = 1;
    camera->_shakeIntensity = 0.8f;
    ability->Use();
    EXPECT_FLOAT_EQ(camera->_shakeDuration, 1);
    EXPECT_FLOAT_EQ(camera->_shakeIntensity, 0.8f);
    // Zeroed by hand, so any shake added despite the setting would show.
    camera->_shakeDuration = camera->_shakeIntensity = 0;
    camera->_canCameraShake = false;
    ability->Use();
    EXPECT_FLOAT_EQ(camera->_shakeDuration, 0) << "shake turned off in the settings";
}

struct CutCase {
    const char* name;
    int cutLevel, requiredLevel;
    bool unlocked;
    bool removed;
};
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

// Each case builds one obstacle and one cutting weapon already lying over it.
class CutTest : public CombatTest, public ::testing::WithParamInterface<CutCase> {};

// The obstacle goes when the ability is unlocked and the cut's level is at least the required one.
// Here the contact comes from physics: the weapon's trigger and the vine are both centred on (3,
// 1).
TEST_P(CutTest, ACutRemovesWhatItsLevelMeetsOnceUnlocked) {
    const CutCase& c = GetParam();
    // On layer 0, which the Cut layer can touch; Player, Enemy, Sword and Trigger are set never to
    // meet it.
    engine::BoxCollider* vine = MakeStaticBox(e, {3, 1}, {0.5f, 2}, 0, "Vine");
    vine->gameObject().AddComponent<DestroyOnCut>()->_requiredCutLevel = c.requiredLevel;
    // Cutting destroys the object, so its end is read through a reference instead of the raw
    // pointer.
    engine::Ref<engine::GameObject> vineObj(&vine->gameObject());
    BaseActor* hero = Actor({0, 0}, "Player", "Hero");
    auto* cut = Weapon<CutAbility>(hero, {3, 1}, "Cut");
    cut->_cutLevel = c.cutLevel;
    cut->_requiredAbility = AbilityId::Cut1;
    // Unlocked on the controller, not on the actor that owns the weapon.
    if (c.unlocked) pc->_unlockedAbilities.insert(AbilityId::Cut1);
    Frames(2);
    EXPECT_EQ(!vineObj, c.removed);
}

// Level 1 fails against 2 but passes against 1, so equality is enough; the last case repeats those
// equal levels with the ability still locked.
INSTANTIATE_TEST_SUITE_P(Levels, CutTest,
                         ::testing::Values(CutCase{"LevelOneAgainstTwoStays", 1, 2, true, false},
                                           CutCase{"LevelOneAgainstOneGoes", 1, 1, true, true},
                                           CutCase{"LevelTwoAgainstOneGoes", 2, 1, true, true},
                                           CutCase{"NotYetUnlockedStays", 1, 1, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// On an object that is an entity the cut goes through its death, which leaves the object in place.
// The second call meets a dead entity and must not fall back to destroying it.
TEST_F(CombatTest, ACutKillsAnObstacleEntityOnceAndLeavesADeadOneAlone) {
    BaseActor* crate = Actor({3, 0}, "Enemy", "Crate");
    auto* cuttable = crate->gameObject().AddComponent<DestroyOnCut>();
    Frames(1);
    cuttable->Cut(0);
    EXPECT_FALSE(crate->_isAlive);
    EXPECT_FALSE(crate->IsDestroyed()) << "an entity dies as one, it is not destroyed";
    cuttable->Cut(0);
    EXPECT_FALSE(crate->IsDestroyed());
}

// Adds a damaging trigger over x 4 to 6 and notes each respawn request with its entry point
// number.
class HazardTest : public CombatTest {
protected:
    HazardArea* hazard = nullptr;
    std::vector<int> respawns;
    void SetUp() override {
        CombatTest::SetUp();
        engine::BoxCollider* spikes = MakeStaticBox(e, {5, 0.25f}, {2, 0.5f}, Layer("Trigger"), "Spikes");
        spikes->SetIsTrigger(true);
        hazard = spikes->gameObject().AddComponent<HazardArea>();
        hazard->_damage = 1;
        // The listener captures this fixture while the event is static, so it must be removed
        // before the fixture is destroyed.
        EventManager::RespawnPlayer.Register(EventCallback<int>::MakeListener(this, [this](int id) { respawns.push_back(id); }));
    }
    void TearDown() override {
        // The lambda here is a different one, and lambdas cannot be compared, so the match rests
        // on the owner, this.
        EventManager::RespawnPlayer.Unregister(EventCallback<int>::MakeListener(this, [](int) {}));
        CombatTest::TearDown();
    }
};

// The hero is placed inside the area, so the first frames make the contact. The 30 frames that
// follow, 0.6 s, outlast the respawn delay and also show that staying inside neither hurts again
// nor asks for a second respawn.
TEST_F(HazardTest, TheHeroIsHurtOnceAndSentBackAfterTheRespawnDelay) {
    PlayerActor* hero = Player({5, 0.3f});
    Frames(2);
    EXPECT_EQ(hero->_hp, 9);
    EXPECT_TRUE(respawns.empty()) << "the respawn waits its delay";
    Frames(30);
    EXPECT_EQ(hero->_hp, 9) << "staying inside does nothing more";
    ASSERT_EQ(respawns.size(), 1u);
    EXPECT_EQ(respawns[0], 0) << "the entry point the area was entered by";
}

// Waits 0.6 s, well beyond the first contact, so that a delayed respawn request would have
// arrived.
TEST_F(HazardTest, AnEnemyIsOnlyHurt) {
    BaseActor* walker = Actor<BaseEnemyActor>({5, 0.3f}, "Enemy", "Walker");
    Frames(30);
    EXPECT_EQ(walker->_hp, 9);
    EXPECT_TRUE(respawns.empty());
}

TEST_F(HazardTest, WithTheSceneFieldSetTheHeroGoesToTheLastCheckpointInstead) {
    hazard->_returnToCheckpoint = true;
    PlayerActor* hero = Player({5, 0.3f});
    pc->_checkPointPos = {-3, 0, 0};
    Frames(30);
    EXPECT_EQ(hero->_hp, 9);
    EXPECT_TRUE(respawns.empty()) << "no entry-point respawn";
    // Accepts both a return still under way and one already finished within 0.5 of x -3, so the
    // test does not depend on how long the return takes.
    EXPECT_TRUE(pc->_isReturningToCheckpoint || std::fabs(hero->transform().position().x + 3) < 0.5f);
}

}  // namespace
