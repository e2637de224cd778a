/*
 * Runs an actor through damage, death, healing, mana, attacking and drops, then checks that drop
 * tables load from data files. The fixture writes a tiny content folder, starts an engine on it
 * and makes one actor with 3 hit points; tests then call the actor directly and let time pass with
 * Frames at 60 frames a second. Dropped entities are found through EntityPool's static map, which
 * is shared by the whole process and so has to be emptied between measurements. The content test
 * at the end builds its own folder and engines instead.
 */
#include <gtest/gtest.h>

#include "combat/BaseWeapon.h"
#include "entities/BaseActor.h"
#include "entities/DropTable.h"
#include "entities/EntityPool.h"
#include "game_state_reset.h"
#include "hero_scene.h"
#include "platform/core/tween.h"
#include "test_support.h"

namespace {

// An actor that counts the end of its death sequence.
struct CountingActor : BaseActor {
    int deathCompletes = 0;
    // Counts only, without calling the base version, so a test can tell one ending from two.
    void OnDeathComplete() override { ++deathCompletes; }
};

constexpr float kFrame = 1.0f / 60.0f;

class VitalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the engine is made, so that nothing static left by an earlier test reaches
        // it.
        ResetProcessWideState();
        // The content has to be on disk before the engine is constructed on this folder. The loot
        // template below uses the "Pickup" layer, which is named here.
        content_.Write("build.json", R"({"scenes": [], "layers": ["Default", "Player", "Pickup"]})");
        content_.Write("templates/loot.json",
                       R"({"name": "Loot", "layer": "Pickup", "components": [{"type": "RigidBody", "mass": 1},
                           {"type": "CircleCollider", "radius": 0.1}, {"type": "BaseEntity"}]})");
        e_ = std::make_unique<engine::Engine>(TestEngineOptions(content_.str()));
        MakeEntityPasses(*e_);
        actor_ = MakeActor<CountingActor>(*e_, {0, 0});
        actor_->_maxHP = 3;
        // Changing _maxHP alone does not refill the actor. Killing and reviving it makes it start
        // over with the new maximum, the 3 hit points the tests count from.
        actor_->TriggerKill();
        actor_->TriggerRevive();
    }
    void Frames(int n) { RunFrames(*e_, n, kFrame); }

    // Declared before the engine and therefore destroyed after it, so the folder outlasts the
    // engine that uses it.
    TempDir content_;
    std::unique_ptr<engine::Engine> e_;
    CountingActor* actor_ = nullptr;
};

TEST_F(VitalsTest, SurvivingHitsStunAndProtectBrieflyAndBothEnd) {
    // The last argument asks for the invulnerability check; with false, as in the next test, a hit
    // lands regardless.
    actor_->TakeDamage(1, nullptr, true);
    EXPECT_EQ(actor_->_hp, 2);
    EXPECT_TRUE(actor_->_isStunned());
    EXPECT_TRUE(actor_->_isInvul());
    EXPECT_FALSE(actor_->CanTakeDamage());
    Frames(16);  // a little more than 0.25 s
    EXPECT_FALSE(actor_->_isStunned());
    EXPECT_FALSE(actor_->_isInvul());
    EXPECT_TRUE(actor_->CanTakeDamage());
    actor_->TakeDamage(1, nullptr, true);
    EXPECT_EQ(actor_->_hp, 1);
    EXPECT_TRUE(actor_->_isAlive);
}

TEST_F(VitalsTest, TwoHitsInOneFrameBothCountWhenTheCallerDoesNotAsk) {
    actor_->TakeDamage(1, nullptr, false);
    actor_->TakeDamage(1, nullptr, false);
    EXPECT_EQ(actor_->_hp, 1);
    // Stun time adds up: two hits of 0.25 s each give 0.5 s, where a restarted timer would still
    // show 0.25.
    EXPECT_FLOAT_EQ(actor_->_stunTimer, 0.5f);
}

TEST_F(VitalsTest, ALethalHitKillsOnceAndTheSequenceEndsShrunkAndKinematic) {
    actor_->_rigidBody->SetVelocity({2, 0});
    // Damage equal to the remaining hit points is already lethal: 3 of 3 kills, 2 of 3 does not.
    EXPECT_TRUE(actor_->WillDie(3));
    EXPECT_FALSE(actor_->WillDie(2));
    // 5 damage against 3 hit points must stop at 0 and not run on to -2.
    actor_->TakeDamage(5, actor_, true);
    EXPECT_EQ(actor_->_hp, 0);
    EXPECT_FALSE(actor_->_isAlive);
    EXPECT_EQ(actor_->_sourceOfDeath.get(), actor_);
    EXPECT_EQ(actor_->_rigidBody->bodyType(), engine::RigidBodyType::Kinematic);
    actor_->TakeDamage(5, nullptr, true);  // dead: ignored
    // A second, direct call while the death sequence is running; the count of 1 below shows that
    // it starts no second one.
    actor_->OnDeath();
    Frames(40);
    EXPECT_EQ(actor_->deathCompletes, 1);
    EXPECT_NEAR(actor_->transform().localScale().x, 0.01f, 1e-3f);
    EXPECT_GT(actor_->transform().position().x, 0.5f);  // drifts on with its last velocity
    EXPECT_NEAR(actor_->transform().position().y, 0, 1e-3f);  // free of gravity
}

TEST_F(VitalsTest, HealOnlyTheLivingAndNeverAboveTheMaximum) {
    struct Case { int hp, max, heal, expected; };
    // The first case is refused because of its 0 hit points, since _isAlive is still true here. 8
    // + 5 is capped at 10, but there is no lower limit: 2 - 5 gives -3.
    for (Case c : {Case{0, 10, 5, 0}, Case{8, 10, 5, 10}, Case{8, 10, -3, 5}, Case{2, 10, -5, -3}}) {
        actor_->_hp = c.hp;
        actor_->_maxHP = c.max;
        actor_->Heal(c.heal);
        EXPECT_EQ(actor_->_hp, c.expected) << "hp " << c.hp << " heal " << c.heal;
    }
    EXPECT_TRUE(actor_->_isAlive);  // a negative heal never kills
}

TEST_F(VitalsTest, ManaSpendingDelaysRegenerationWhichThenRunsAtItsRate) {
    actor_->_mp = 20;
    // Having exactly the cost is enough.
    EXPECT_TRUE(actor_->HasEnoughMP(20));
    EXPECT_FALSE(actor_->HasEnoughMP(20.5f));
    // Asks for 30 of the 20 available; the pool stops at 0 instead of going negative.
    actor_->ConsumeMp(30);
    EXPECT_EQ(actor_->_mp, 0);
    EXPECT_TRUE(actor_->HasEnoughMP(0));
    Frames(59);
    EXPECT_EQ(actor_->_mp, 0);  // still within the second of delay
    // 90 frames in all are 1.5 s, less the 1 s delay. One frame brings about 0.83, so the
    // tolerance of 1.5 allows for not quite two frames either way.
    Frames(31);
    EXPECT_NEAR(actor_->_mp, 25, 1.5f);  // about half a second at 50 a second
    // The missing 75 take about 90 frames; the rest show that the value stops at the maximum.
    Frames(200);
    EXPECT_EQ(actor_->_mp, 100);
}

TEST_F(VitalsTest, GrowingAMaximumRefills) {
    actor_->_hp = 1;
    actor_->_mp = 5;
    // Adding nothing still refills, to the unchanged maximums of 3 and 100.
    actor_->AddMaxHp(0);
    actor_->AddMaxMp(0);
    EXPECT_EQ(actor_->_hp, 3);
    EXPECT_EQ(actor_->_mp, 100);
    actor_->AddMaxHp(2);
    EXPECT_EQ(actor_->_maxHP, 5);
    EXPECT_EQ(actor_->_hp, 5);
}

TEST_F(VitalsTest, TheActorOwnsAndQueuesTheWeaponFoundAmongItsChildren) {
    engine::GameObject* go = e_->CreateObject("Armed");
    engine::GameObject* blade = e_->CreateObject("Blade");
    blade->transform().SetParent(&go->transform(), false);
    BaseWeapon* weapon = blade->AddComponent<BaseWeapon>();
    // The actor is added last because it looks for its weapon when it is created; the blade must
    // already be a child by then.
    BaseActor* armed = go->AddComponent<BaseActor>();
    EXPECT_EQ(armed->_weapon.get(), weapon);
    EXPECT_EQ(weapon->_owner.get(), armed);
    armed->Attack();
    EXPECT_TRUE(weapon->_queued);
    // Queuing an attack starts the cancel timer at its full length.
    EXPECT_FLOAT_EQ(weapon->_queueCancelTimer, weapon->_queueCancelTime);
    actor_->Attack();      // no weapon: nothing
    actor_->UseAbility();  // no ability: nothing
}

TEST_F(VitalsTest, DropsComeFromThePoolAboveTheBodyAndAreThrownUpTheWayTheActorMoved) {
    DropTable table;
    table._drops = {{"templates/loot.json", 1}, {"templates/loot.json", 0}, {"templates/loot.json", 1}};
    actor_->_dropTable = &table;
    for (float vx : {0.0f, -3.0f}) {
        SCOPED_TRACE(vx);
        // Empties the map so that the count below covers this round only.
        EntityPool::_entityMapping.clear();
        actor_->_rigidBody->SetVelocity({vx, 0});
        // Read before the drops are made, as the reference point for their positions.
        engine::Vec2 c = actor_->_collider->bounds().center();
        actor_->HandleDrops();
        auto& loot = EntityPool::_entityMapping["templates/loot.json"];
        ASSERT_EQ(loot.size(), 2u);  // the entry at 0 never drops (its draw would have to be exactly 0)
        for (auto& drop : loot) {
            engine::Vec3 p = drop->transform().position();
            EXPECT_LE(std::abs(p.x - c.x), 0.25f);
            EXPECT_GE(p.y - c.y, 0.25f);
            EXPECT_LE(p.y - c.y, 0.5f);
            engine::Vec2 v = drop->_rigidBody->velocity();
            EXPECT_GE(v.y, 5 - 1e-3f);
            EXPECT_LE(v.y, 7.5f + 1e-3f);
            // Thrown at least as fast to the left as the actor moved; from a standing actor the
            // throw never goes left.
            EXPECT_TRUE(vx < 0 ? v.x <= vx : v.x >= 0) << v.x;
            drop->TriggerKill();
        }
    }
}

TEST_F(VitalsTest, DropChancesAreDrawnIndependently) {
    DropTable table;
    table._drops = {{"templates/a.json", 0.5f}};
    int dropped = 0;
    for (int i = 0; i < 2000; ++i) dropped += static_cast<int>(table.GetDrops().size());
    // 2000 draws at 0.5 average 1000 with a standard deviation of about 22, so the 150 allowed
    // each way is more than six deviations.
    EXPECT_GT(dropped, 850);
    EXPECT_LT(dropped, 1150);
    table._drops = {{"templates/a.json", 1}, {"templates/b.json", 1}, {"templates/a.json", 1}};
    // The result keeps the table's order and its duplicates: a template listed twice drops twice.
    EXPECT_EQ(table.GetDrops(), (std::vector<std::string>{"templates/a.json", "templates/b.json", "templates/a.json"}));
}

}  // namespace

namespace {

// Drop tables are data files; a template that names no file is caught when the content loads.
TEST(DropTableContent, LoadsFromAFileAndNamesAMissingTemplateWithItsField) {
    TempDir content;
    content.Write("build.json", R"({"scenes": ["scenes/s.json"]})");
    content.Write("templates/loot.json", R"({"name": "Loot", "components": [{"type": "BaseEntity"}]})");
    content.Write("data/drops/good.json",
                  R"({"type": "DropTable", "_drops": [{"_template": "templates/loot.json", "_probability": 0.25}]})");
    content.Write("data/drops/bad.json", R"({"type": "DropTable", "_drops": [{"_template": "templates/nope.json"}]})");
    content.Write("scenes/s.json", R"({"objects": [{"name": "A", "components": [
        {"type": "BaseActor", "_dropTable": "data/drops/good.json"}]}]})");
    {
        // This engine ends with the block, before the scene file is rewritten and a second engine
        // reads it.
        engine::Engine e(TestEngineOptions(content.str()));
        EXPECT_NO_THROW(e.ValidateContent());
        std::string error;
        // Null if the file fails to load or holds another type; error is then printed by the
        // assertion.
        auto* table = dynamic_cast<DropTable*>(e.assets().GetData("data/drops/good.json", typeid(DropTable), error));
        ASSERT_TRUE(table) << error;
        ASSERT_EQ(table->_drops.size(), 1u);
        EXPECT_EQ(table->_drops[0]._template, "templates/loot.json");
        EXPECT_FLOAT_EQ(table->_drops[0]._probability, 0.25f);
    }
    content.Write("scenes/s.json", R"({"objects": [{"name": "A", "components": [
        {"type": "BaseActor", "_dropTable": "data/drops/bad.json"}]}]})");
    engine::Engine e(TestEngineOptions(content.str()));
    try {
        e.ValidateContent();
        // Reached only if validation did not throw, which would otherwise let the test pass
        // unnoticed.
        ADD_FAILURE() << "a drop of a missing template was accepted";
    } catch (const engine::ContentError& error) {
        std::string what = error.what();
        EXPECT_NE(what.find("data/drops/bad.json"), std::string::npos) << what;
        // The message must lead the author to the exact entry: the file, the index in the list and
        // the field.
        EXPECT_NE(what.find("_drops[0]._template"), std::string::npos) << what;
    }
}

}  // namespace
