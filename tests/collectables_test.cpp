/*
 * Checks what collectable items give the hero and the effects that go with them: the floating
 * text, the heal particles, and the shaking and bobbing of objects. Collecting an item starts a
 * rise, and the reward is paid when that ends, so the tests run frames between the call and the
 * reading. Thrown texts are found through the static entity pool, keyed by the template's path.
 * Singletons, pool and registry are process-wide, so the fixture resets them before building its
 * engine.
 */
#include <gtest/gtest.h>

#include "entities/BaseCollectable.h"
#include "entities/ParticleManager.h"
#include "entities/Shaker.h"
#include "entities/TextDoober.h"
#include "game_state_reset.h"
#include "hero_scene.h"
#include "platform/render/particles.h"
#include "player/PlayerController.h"
#include "test_support.h"
#include "ui/TextUI.h"

namespace {

TEST(RecoveryText, OneLinePerAmountAboveZeroInTheOrderHpMpPotions) {
    struct Case { int hp; float mp; int potions; const char* expected; };
    const Case cases[] = {
        {10, 0, 0, "<color=#00FF00>+10 HP</color>"},
        {10, 0, 1, "<color=#00FF00>+10 HP</color>\n<color=#FFFFFF>+1 potions</color>"},
        {10, 25, 1, "<color=#00FF00>+10 HP</color>\n<color=#0000FF>+25 MP</color>\n<color=#FFFFFF>+1 potions</color>"},
        {0, 25, 0, "<color=#0000FF>+25 MP</color>"},
        {0, 2.5f, 0, "<color=#0000FF>+2.5 MP</color>"},
        {0, 0, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecoveryItem::RecoveryText(c.hp, c.mp, c.potions), c.expected) << c.hp << " " << c.mp << " " << c.potions;
}

// A hero with its controller, a doober manager throwing real doobers, and a particle manager.
class CollectableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the engine is created, so nothing left by an earlier test is
        // mixed with the new scene's objects.
        ResetProcessWideState();
        PlayerController::Instance = nullptr;
        TextDooberManager::Instance = nullptr;
        ParticleManager::Instance = nullptr;
        content_.Write("build.json", R"({"scenes": [], "layers": ["Default", "Player", "Pickup"]})");
        // The doober finds its label through the path @Doober/Text, so the child's name here must
        // match it.
        content_.Write("templates/doober.json", R"({"name": "Doober",
            "components": [{"type": "RigidBody", "mass": 1}, {"type": "TextDoober", "_text": "@Doober/Text"}],
            "children": [{"name": "Text", "components": [{"type": "UIText", "text": "{0}"}, {"type": "TextUI"}]}]})");
        e_ = std::make_unique<engine::Engine>(TestEngineOptions(content_.str()));
        MakeEntityPasses(*e_);
        actor_ = MakeActor<PlayerActor>(*e_, {0, 0}, "Player");
        actor_->_maxHP = 10;
        // The new maximum is set before the kill and revive, so that the revive runs with it in
        // place.
        actor_->TriggerKill();
        actor_->TriggerRevive();
        pc_ = e_->CreateObject("Controller")->AddComponent<PlayerController>();
        pc_->_playerActor.Reset(actor_);
        engine::GameObject* fx = e_->CreateObject("Fx");
        doobers_ = fx->AddComponent<TextDooberManager>();
        doobers_->_dooberTemplate = "templates/doober.json";
        heal_ = e_->CreateObject("Heal")->AddComponent<engine::ParticleEmitter>();
        particles_ = fx->AddComponent<ParticleManager>();
        particles_->_healParticles.Reset(heal_);
    }
    // Runs before the fixture's members are destroyed, so the static pointers are cleared while
    // their objects still exist.
    void TearDown() override {
        PlayerController::Instance = nullptr;
        TextDooberManager::Instance = nullptr;
        ParticleManager::Instance = nullptr;
    }
    template <class T>
    T* Place(engine::Vec2 at) {
        engine::GameObject* go = e_->CreateObject("Item");
        go->transform().SetPosition(at);
        return go->AddComponent<T>();
    }
    // The text of the newest doober thrown, or "" when none was.
    std::string LastDooberText() {
        // The list is empty until a first throw, and an entry can be null once its object is
        // destroyed, so both are checked before the text is read.
        auto& list = EntityPool::_entityMapping["templates/doober.json"];
        if (list.empty() || !list.back()) return "";
        return static_cast<TextDoober*>(list.back().get())->_text->text();
    }
    // Collects and waits out the rise; true when the item is gone afterwards.
    bool CollectAndWait(BaseCollectable* item) {
        // The reference turns false when the item is destroyed, where a raw pointer could not be
        // tested after the wait.
        engine::Ref<BaseCollectable> ref(item);
        item->Collect();
        EXPECT_TRUE(ref);  // still there while it rises
        // Must outlast the rise: the coin test shows the reward still unpaid after 10 frames and
        // paid after 22.
        RunFrames(*e_, 22);
        return !ref;
    }

    // Declared before the engine, and so destroyed after it: the content folder stays on disk for
    // the engine's whole life.
    TempDir content_;
    std::unique_ptr<engine::Engine> e_;
    PlayerActor* actor_ = nullptr;
    PlayerController* pc_ = nullptr;
    TextDooberManager* doobers_ = nullptr;
    ParticleManager* particles_ = nullptr;
    engine::ParticleEmitter* heal_ = nullptr;
};

// The controller starts with 100, so a coin worth 5 must end at 105. The emitter stands on its own
// object, and finding it at x 3 shows that it was moved to the coin.
TEST_F(CollectableTest, MoneyPaysAfterTheRiseAndThrowsAYellowDoober) {
    auto* coin = Place<MoneyItem>({3, 1});
    coin->_value = 5;
    coin->Collect();
    EXPECT_EQ(heal_->particleCount(), 10);
    EXPECT_NEAR(heal_->transform().position().x, 3, 1e-4f);
    RunFrames(*e_, 10);
    EXPECT_EQ(pc_->_money, 100);  // not before the animation ends
    EXPECT_GT(coin->transform().position().y, 1);
    RunFrames(*e_, 12);
    EXPECT_EQ(pc_->_money, 105);
    EXPECT_EQ(LastDooberText(), "+$5");
}

// The rock has no actor and must not even start the collection. Of the hero's two touches one
// pays: 105, not 110.
TEST_F(CollectableTest, ASecondTouchDuringTheRiseAndTouchesByOthersAreIgnored) {
    auto* coin = Place<MoneyItem>({3, 0});
    coin->_value = 5;
    engine::GameObject* rock = e_->CreateObject("Rock");
    auto* rockCollider = rock->AddComponent<engine::BoxCollider>();
    coin->OnTriggerEnter(*rockCollider);
    EXPECT_FALSE(coin->_collected);
    coin->OnTriggerEnter(*actor_->_collider);
    coin->OnTriggerEnter(*actor_->_collider);
    RunFrames(*e_, 25);
    EXPECT_EQ(pc_->_money, 105);
}

TEST_F(CollectableTest, RecoveryHealsFillsManaAndAddsPotions) {
    actor_->_hp = 4;
    actor_->_mp = 10;
    // Regeneration is off, so the rise in mana comes from the item alone: 10 + 25 = 35.
    actor_->_mpRegenRate = 0;
    // Leaves room for the potion, as the count is held against this maximum.
    pc_->_maxPotions = 3;
    auto* heart = Place<RecoveryItem>({1, 0});
    heart->_hpRecoveryAmount = 2;
    heart->_mpRecoveryAmount = 25;
    heart->_potionsCount = 1;
    EXPECT_TRUE(CollectAndWait(heart));
    EXPECT_EQ(actor_->_hp, 6);
    EXPECT_NEAR(actor_->_mp, 35, 1);
    EXPECT_EQ(pc_->_potionsCount, 1);
    EXPECT_EQ(LastDooberText(), RecoveryItem::RecoveryText(2, 25, 1));
}

TEST_F(CollectableTest, AStatIncreaseRaisesEveryMaximumAndRefillsEvenWithNoAmounts) {
    actor_->_hp = 4;
    actor_->_mp = 10;
    pc_->_maxPotions = 2;
    // With every amount at zero the maximums stay as they are, yet the stats are filled: health 4
    // to 10, mana 10 to 100, potions to 2.
    auto* none = Place<StatIncreaseItem>({1, 0});
    EXPECT_TRUE(CollectAndWait(none));
    EXPECT_EQ(actor_->_hp, 10);
    EXPECT_EQ(actor_->_mp, 100);
    EXPECT_EQ(pc_->_potionsCount, 2);
    // The amounts are added to the maximums before the refill: health 10 + 1 = 11, mana 100 + 10 =
    // 110, potions 2 + 1 = 3 both as limit and as count.
    auto* up = Place<StatIncreaseItem>({1, 0});
    up->_maxHp = 1;
    up->_maxMp = 10;
    up->_baseAtk = 2;
    up->_maxPotions = 1;
    EXPECT_TRUE(CollectAndWait(up));
    EXPECT_EQ(actor_->_maxHP, 11);
    EXPECT_EQ(actor_->_maxMp, 110);
    EXPECT_EQ(actor_->_baseAtk, 2);
    EXPECT_EQ(pc_->_maxPotions, 3);
    EXPECT_EQ(pc_->_potionsCount, 3);
}

TEST_F(CollectableTest, AnAbilityUnlockUnlocksAndOneAlreadyHeldNeverAppears) {
    engine::GameObject* go = e_->CreateObject("Scroll");
    // The ability must be set before activation, since that is when an item for an ability already
    // held removes itself.
    go->SetActive(false);
    auto* scroll = go->AddComponent<AbilityUnlock>();
    scroll->_ability = AbilityId::Cut1;
    go->SetActive(true);
    EXPECT_TRUE(CollectAndWait(scroll));
    EXPECT_TRUE(pc_->HasAbility(AbilityId::Cut1));

    // Taken before the second scroll exists: it must leave no entry in the entity registry when it
    // destroys itself on activation.
    size_t registered = BaseEntity::s_allEntities.size();
    engine::GameObject* again = e_->CreateObject("Scroll2");
    again->SetActive(false);
    again->AddComponent<AbilityUnlock>()->_ability = AbilityId::Cut1;
    again->SetActive(true);
    EXPECT_TRUE(again->IsDestroyed());
    EXPECT_EQ(BaseEntity::s_allEntities.size(), registered);
}

// ---------------------------------------------------------------- effects

TEST_F(CollectableTest, ADooberIsThrownUpAtLeastAtTheBaseForceStopsAndDiesAsItFades) {
    // The spread is random, so twenty throws are sampled: the sideways part must stay within 0.5
    // either way and the upward part between 10 and 10.5.
    for (int i = 0; i < 20; ++i) {
        doobers_->ThrowDoober("x", {0, 0, 0}, {1, 1, 1, 1}, 0.5f, 0.5f);
        auto* d = static_cast<TextDoober*>(EntityPool::_entityMapping["templates/doober.json"].back().get());
        float mass = d->_rigidBody->mass();
        engine::Vec2 v = d->_rigidBody->velocity() * mass;  // the impulse, from a body at rest
        EXPECT_LE(std::abs(v.x), 0.5f + 1e-3f);
        EXPECT_GE(v.y, 10 - 1e-3f);
        EXPECT_LE(v.y, 10.5f + 1e-3f);
        // Without this the speed of one throw could carry into the next, as the pool can hand the
        // same body out again once it is killed.
        d->_rigidBody->SetVelocity({0, 0});  // as the stop at the end of a flight leaves it
        d->TriggerKill();
    }
    doobers_->ThrowDoober("+$5", {0, 0, 0}, {1, 1, 0, 1}, 0.5f, 0.5f);
    auto* d = static_cast<TextDoober*>(EntityPool::_entityMapping["templates/doober.json"].back().get());
    RunFrames(*e_, 22);  // flown for 0.33 s: stopped
    EXPECT_EQ(d->_rigidBody->bodyType(), engine::RigidBodyType::Static);
    EXPECT_TRUE(d->_isAlive);
    RunFrames(*e_, 30);  // and 0.5 s more: fading, free for the pool
    EXPECT_FALSE(d->_isAlive);
}

// Zero intensity must leave the position exactly as it was set, hence the comparisons without a
// tolerance.
TEST_F(CollectableTest, ShakersWithoutIntensityStayAndBobblesStartApartOnlyWhenRandomised) {
    engine::GameObject* go = e_->CreateObject("Still");
    go->transform().SetLocalPosition({1, 2, 0});
    go->AddComponent<Shaker>()->_shakeIntensity = 0;
    RunFrames(*e_, 3);
    EXPECT_EQ(go->transform().localPosition().x, 1);
    EXPECT_EQ(go->transform().localPosition().y, 2);

    // Built inactive so that the flag is set before the bobble starts and picks its offset.
    auto bobble = [&](bool randomize) {
        engine::GameObject* b = e_->CreateObject("Bob");
        b->SetActive(false);
        b->AddComponent<Bobble>()->_randomizeOffset = randomize;
        b->SetActive(true);
        return b;
    };
    engine::GameObject *a = bobble(false), *b = bobble(false), *c = bobble(true), *d = bobble(true);
    RunFrames(*e_, 5);
    // Both started without an offset and ran the same frames, so the heights agree exactly; the
    // randomised pair must differ.
    EXPECT_EQ(a->transform().localPosition().y, b->transform().localPosition().y);
    EXPECT_NE(c->transform().localPosition().y, d->transform().localPosition().y);
    EXPECT_GE(c->transform().localPosition().y, 0);
}

}  // namespace
