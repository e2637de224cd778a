/*
 * Checks that spawned entities come from a pool kept per template path, that dead instances return
 * before new ones are made, and that a spawner refills its place through that pool. The fixture
 * writes small templates into a temporary directory and builds an engine on it; the tests then
 * spawn, kill and destroy entities directly. The pool's map is static and outlives a single test,
 * so cases that count instances rely on starting with it empty. A killed instance stays available
 * for reuse, while one whose object is destroyed must not come back.
 */
#include <gtest/gtest.h>

#include "alloc_counter.h"
#include "entities/BaseEntity.h"
#include "entities/EntityPool.h"
#include "entities/EntitySpawner.h"
#include "game_state_reset.h"
#include "hero_scene.h"
#include "test_support.h"

namespace {

// A pooled entity that a frame of the test can kill by hand.
struct Pooled : BaseEntity {
    using BaseEntity::Kill;
};

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProcessWideState();
        content_.Write("build.json", R"({"scenes": []})");
        content_.Write("templates/thing.json", R"({"name": "Thing", "components": [{"type": "BaseEntity"}]})");
        content_.Write("templates/plain.json", R"({"name": "Plain"})");
        content_.Write("templates/broken.json", R"({"name": "Broken", "components": [{"type": "NoSuchType"}]})");
        e_ = std::make_unique<engine::Engine>(TestEngineOptions(content_.str()));
        MakeEntityPasses(*e_);
    }
    BaseEntity* Spawn() { return EntityPool::Spawn(kThing); }

    static inline const std::string kThing = "templates/thing.json";
    // Members are destroyed in reverse order, so the engine goes before the directory its content
    // was read from.
    TempDir content_;
    std::unique_ptr<engine::Engine> e_;
};

TEST_F(PoolTest, ADeadInstanceIsReusedBeforeANewOneIsMade) {
    BaseEntity* a = Spawn();
    BaseEntity* b = Spawn();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->_template, kThing);
    a->TriggerKill();
    EXPECT_EQ(Spawn(), a);
    EXPECT_TRUE(a->_isAlive);
    EXPECT_EQ(EntityPool::_entityMapping[kThing].size(), 2u);
    // b dies before a, yet a comes back first: the order is that of the pool, not of the deaths.
    b->TriggerKill();
    a->TriggerKill();
    EXPECT_EQ(Spawn(), a);  // of several dead instances, the earliest
    EXPECT_EQ(Spawn(), b);
    EXPECT_NE(Spawn(), b);  // none dead: the pool grows
    EXPECT_EQ(EntityPool::_entityMapping[kThing].size(), 3u);
}

TEST_F(PoolTest, DestroyedInstancesAreNeverHandedOutAndDoNotMakeEverySpawnNew) {
    BaseEntity* a = Spawn();
    BaseEntity* b = Spawn();
    a->TriggerKill();
    e_->Destroy(&a->gameObject());  // as when its scene is unloaded
    b->TriggerKill();
    EXPECT_EQ(Spawn(), b);
    // A second round, because the destroyed a must not hinder reuse on later spawns either.
    b->TriggerKill();
    EXPECT_EQ(Spawn(), b);
}

TEST_F(PoolTest, APlacingSpawnSetsThePoseAndTheParentOfANewAndAReusedInstance) {
    engine::GameObject* parent = e_->CreateObject("Parent");
    parent->transform().SetPosition({10, 0, 0});
    // Round 0 gets a new instance, round 1 the one killed at the end of round 0. The pose is in
    // world space: under a parent at x = 10 the entity must still stand at x = 3, which is -7
    // locally.
    for (int round = 0; round < 2; ++round) {
        BaseEntity* e = EntityPool::Spawn(kThing, {3, 4, 0}, 30, &parent->transform());
        ASSERT_TRUE(e);
        EXPECT_EQ(e->transform().parent(), &parent->transform());
        EXPECT_NEAR(e->transform().position().x, 3, 1e-4f);
        EXPECT_NEAR(e->transform().position().y, 4, 1e-4f);
        EXPECT_NEAR(e->transform().rotation(), 30, 1e-3f);
        e->transform().SetLocalScale({2, 2, 2});
        e->TriggerKill();
    }
    // What Revive does not reset stays, as the scale here.
    EXPECT_EQ(Spawn()->transform().localScale().x, 2);
}

TEST_F(PoolTest, TemplatesThatCannotMakeAnEntityFail) {
    // This template has no entity component, the next names an unknown component type and the last
    // was not written. Each gives null rather than an exception.
    EXPECT_EQ(EntityPool::Spawn("templates/plain.json"), nullptr);
    EXPECT_EQ(EntityPool::Spawn("templates/broken.json"), nullptr);
    EXPECT_EQ(EntityPool::Spawn("templates/missing.json"), nullptr);
}

TEST_F(PoolTest, SpawningAndKillingAThousandAFrameAllocatesNothingOnceWarm) {
    if (HeapAllocations() < 0) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    // Sized before counting starts, so the vector's own memory is not measured.
    std::vector<BaseEntity*> out(1000);
    auto frame = [&] {
        for (auto& e : out) e = EntityPool::Spawn(kThing);
        for (BaseEntity* e : out) e->TriggerKill();
    };
    frame();  // warms the pool: 1000 instances
    frame();
    // Only the difference matters: the five frames that follow make 5000 spawns and 5000 kills.
    long before = HeapAllocations();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(HeapAllocations() - before, 0);
    EXPECT_EQ(EntityPool::_entityMapping[kThing].size(), 1000u);
}

class SpawnerTest : public PoolTest {
protected:
    EntitySpawner* MakeSpawner() {
        engine::GameObject* go = e_->CreateObject("Spawner");
        go->transform().SetPosition({2, 1, 0});
        // The template is set after the component is added, so no frame may run in between: the
        // first spawn is expected in the very next one.
        auto* s = go->AddComponent<EntitySpawner>();
        s->_spawnTemplate = kThing;
        return s;
    }
};

TEST_F(SpawnerTest, SpawnsHalfAUnitAboveAtOnceAndAgainTwoSecondsAfterItsEntityIsGone) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "killed");
        EntitySpawner* spawner = MakeSpawner();
        RunFrames(*e_, 1);
        BaseEntity* first = spawner->_spawnedEntity.get();
        ASSERT_TRUE(first);
        EXPECT_NEAR(first->transform().position().y, 1.5f, 1e-4f);
        EXPECT_EQ(first->transform().parent(), &spawner->transform());
        if (destroy) e_->Destroy(&first->gameObject());
        else first->TriggerKill();
        // At 60 frames a second, 118 frames are 1.97 s; the 3 further ones below make 2.02 s, just
        // past the delay.
        RunFrames(*e_, 118);  // a little less than 2 s
        EXPECT_FALSE(spawner->_spawnedEntity && spawner->_spawnedEntity->_isAlive);
        RunFrames(*e_, 3);
        ASSERT_TRUE(spawner->_spawnedEntity);
        EXPECT_TRUE(spawner->_spawnedEntity->_isAlive);
        if (!destroy) EXPECT_EQ(spawner->_spawnedEntity.get(), first);  // a killed one comes back from the pool
        e_->Destroy(&spawner->gameObject());
        // Empties the pool so that the second pass does not start with instances of the first.
        EntityPool::_entityMapping.clear();
    }
}

}  // namespace
