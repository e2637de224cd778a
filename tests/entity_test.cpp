/*
 * Checks the life of an entity: registering, reviving, killing, the hooks called in each pass,
 * delayed calls and flicker, and the event sent when the player's base attack changes. Registry
 * tests walk the static entity list by hand through UpdatePass(), while tests that depend on time
 * run engine frames. The fixture empties that list before each test, so sizes and positions in it
 * can be checked as absolute values.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "entities/BaseEntity.h"
#include "platform/app/engine.h"
#include "platform/render/sprite_renderer.h"
#include "test_support.h"

namespace {

// Counts the calls to each hook. onUpdate runs inside the update pass, which lets a test create or
// destroy entities while the list is being walked.
struct CountingEntity : BaseEntity {
    int firstUpdates = 0, updates = 0, fixedUpdates = 0, lateUpdates = 0;
    std::function<void()> onUpdate;
    void FirstUpdate() override { ++firstUpdates; }
    void ControlledUpdate() override {
        ++updates;
        if (onUpdate) onUpdate();
    }
    void ControlledFixedUpdate() override { ++fixedUpdates; }
    void ControlledLateUpdate() override { ++lateUpdates; }
    using BaseEntity::Kill;
};

class EntityTest : public ::testing::Test {
protected:
    void SetUp() override { BaseEntity::s_allEntities.clear(); }
    engine::Engine engine_{TestEngineOptions()};
    CountingEntity* Make(const std::string& name) {
        return engine_.CreateObject(name)->AddComponent<CountingEntity>();
    }
    static void UpdatePass() {
        auto& all = BaseEntity::s_allEntities;
        // Walks by index and reads the size on every turn, because a hook may add or remove
        // entries; iterators would not survive that.
        for (size_t i = 0; i < all.size(); ++i) all[i]->TriggerUpdate();
    }
};

TEST_F(EntityTest, CreationRegistersAndRevivesWithMaxHp) {
    CountingEntity* e = Make("e");
    ASSERT_EQ(BaseEntity::s_allEntities.size(), 1u);
    EXPECT_TRUE(e->_initialized);
    EXPECT_TRUE(e->_isAlive);
    EXPECT_EQ(e->_hp, -1);  // _maxHP left at -1 revives with -1
    e->_isAlive = true;
    // A value that revival would overwrite with -1, so the next check shows whether the revive was
    // ignored.
    e->_hp = 5;
    e->TriggerRevive();  // alive: nothing
    EXPECT_EQ(e->_hp, 5);
    e->TriggerKill();
    EXPECT_FALSE(e->_isAlive);
    e->TriggerKill();  // dead: nothing
    e->TriggerInit();  // initialised: nothing, stays dead
    EXPECT_FALSE(e->_isAlive);
}

// Dead, the entity gets no hook at all. The first pass after the revive runs both FirstUpdate and
// the normal update; a second kill and revive does not bring FirstUpdate back, hence 1 and 2.
TEST_F(EntityTest, FirstUpdateRunsOnceAndOnlyWhileAlive) {
    CountingEntity* e = Make("e");
    e->TriggerKill();
    UpdatePass();
    e->TriggerFixedUpdate();
    e->TriggerLateUpdate();
    EXPECT_EQ(e->firstUpdates + e->updates + e->fixedUpdates + e->lateUpdates, 0);
    e->TriggerRevive();
    UpdatePass();
    e->TriggerKill();
    e->TriggerRevive();
    UpdatePass();
    EXPECT_EQ(e->firstUpdates, 1);
    EXPECT_EQ(e->updates, 2);
}

TEST_F(EntityTest, RegistryChangesDuringAPass) {
    CountingEntity* a = Make("a");
    CountingEntity* b = Make("b");
    CountingEntity* c = Make("c");
    CountingEntity* spawned = nullptr;
    // a spawns one (reached in the same pass); b destroys itself, so c moves into b's slot and
    // misses this pass.
    a->onUpdate = [&] {
        if (!spawned) spawned = Make("spawned");
    };
    b->onUpdate = [&] { engine_.Destroy(&b->gameObject()); };
    // The list goes from a b c to a b c spawned, then to a c spawned when b goes at index 1. The
    // walk moves on to index 2, which is now spawned, so c is passed over.
    UpdatePass();
    EXPECT_EQ(spawned->updates, 1);
    EXPECT_EQ(c->updates, 0);
    EXPECT_EQ(BaseEntity::s_allEntities.size(), 3u);
    EXPECT_EQ(BaseEntity::s_allEntities[1], c);  // the others kept their order
}

// Three entries, because the order matters: filling the gap with the last entry would leave c
// first and b second.
TEST_F(EntityTest, DestroyingRemovesExactlyOneEntry) {
    CountingEntity* a = Make("a");
    Make("b");
    CountingEntity* c = Make("c");
    engine_.Destroy(&a->gameObject());
    ASSERT_EQ(BaseEntity::s_allEntities.size(), 2u);
    EXPECT_EQ(BaseEntity::s_allEntities[1], c);
}

TEST_F(EntityTest, ShowAndHideSwitchTheObjectWhateverInstantSays) {
    CountingEntity* e = Make("e");
    for (bool instant : {false, true}) {
        e->Hide(instant);
        EXPECT_FALSE(e->gameObject().activeSelf());
        e->Show(instant);
        EXPECT_TRUE(e->gameObject().activeSelf());
    }
}

TEST_F(EntityTest, DelayedCallWaitsScaledTimeAndDiesWithItsObject) {
    CountingEntity* e = Make("e");
    int calls = 0;
    e->DelayCall([&] { ++calls; }, 0.5f);
    // At 60 frames a second, 29 frames are about 0.48 s and 31 are about 0.52 s, either side of
    // the delay.
    RunFrames(engine_, 29);
    EXPECT_EQ(calls, 0);
    RunFrames(engine_, 2);
    EXPECT_EQ(calls, 1);
    e->DelayCall([&] { ++calls; }, 0.1f);
    // Switched back on at once, so the object is active for all 20 frames and only the brief
    // deactivation can explain the missing call.
    e->gameObject().SetActive(false);
    e->gameObject().SetActive(true);
    RunFrames(engine_, 20);
    EXPECT_EQ(calls, 1);  // deactivation stopped it for good
}

struct FlickerCase {
    float duration;
    // Times must ascend, as the test only ever runs forward from one to the next.
    std::vector<std::pair<float, float>> alphaAt;  // (time since start, expected alpha)
};
// Test names show the case, not its bytes.
void PrintTo(const FlickerCase& c, std::ostream* os) { *os << "flicker of " << c.duration << " s"; }

class FlickerTest : public EntityTest, public ::testing::WithParamInterface<FlickerCase> {};

TEST_P(FlickerTest, AlphaFollowsAccumulatedFrameTime) {
    CountingEntity* e = Make("e");
    engine::SpriteRenderer* sprite = e->gameObject().AddComponent<engine::SpriteRenderer>();
    e->_sprite = sprite;
    const float dt = 1.0f / 60.0f;
    RunFrames(engine_, 1, dt);  // so the first step sees a frame delta
    e->Flicker(GetParam().duration);
    float t = 0;
    for (auto [at, alpha] : GetParam().alphaAt) {
        // The half frame absorbs rounding in the summed time: for 0.1 s the loop stops after 6
        // frames even if t falls a hair short.
        while (t + dt * 0.5f < at) {
            engine_.Frame(dt);
            t += dt;
        }
        EXPECT_FLOAT_EQ(sprite->color.a, alpha) << "at " << at << " s";
    }
}

// Durations of zero or less leave the sprite visible. The 0.25 s flicker ends while the sprite is
// hidden, so the check at 0.35 s shows that alpha is put back to 1; the 1 s flicker is still
// hidden at 0.3 s.
INSTANTIATE_TEST_SUITE_P(
    Durations, FlickerTest,
    ::testing::Values(FlickerCase{0, {{0, 1}}}, FlickerCase{-1, {{0, 1}}},
                      FlickerCase{0.25f, {{0.05f, 1}, {0.15f, 1}, {0.22f, 0}, {0.35f, 1}, {1.0f, 1}}},
                      FlickerCase{1.0f, {{0.1f, 1}, {0.3f, 0}, {0.5f, 1}, {0.7f, 0}, {0.9f, 1}, {1.2f, 1}}}));

// With no sprite set, no routine may even be started.
TEST_F(EntityTest, FlickerWithoutSpriteDoesNothing) {
    CountingEntity* e = Make("e");
    e->Flicker(1);
    EXPECT_EQ(engine_.routines().RunningCount(), 0u);
}

}  // namespace

#include "core/EventManager.h"
#include "entities/PlayerActor.h"

namespace {

TEST(PlayerActorEvents, EveryBaseAttackChangeIsPublishedWithItsAmount) {
    engine::Engine e(TestEngineOptions());
    PlayerActor* actor = e.CreateObject("hero")->AddComponent<PlayerActor>();
    std::vector<int> told;
    auto listener = EventCallback<int>::MakeListener(&told, [&](int amount) { told.push_back(amount); });
    EventManager::onPlayerBaseAtkChanged.Register(listener);
    actor->AddBaseAtk(1);
    actor->AddBaseAtk(-1);  // a shrinking sword
    // The event is static and outlives the test, while the listener refers to the local vector, so
    // it must not stay registered.
    EventManager::onPlayerBaseAtkChanged.Unregister(listener);
    EXPECT_EQ(told, (std::vector<int>{1, -1}));
    EXPECT_EQ(actor->_baseAtk, 0);
}

}  // namespace
