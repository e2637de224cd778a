/*
 * Checks which events the player's actor and inventory send, with what values and in what order. A
 * log registers with the static event hub and turns each event into a line of text; a test acts,
 * takes the lines and compares them with the expected list. The fixture creates an actor and a
 * controller in an otherwise small engine and throws away the lines from set-up, so each test
 * starts with an empty log. The last test uses components that write to a list of their own, since
 * interaction targets are called directly and not through the hub.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/BaseWeapon.h"
#include "core/EventManager.h"
#include "core/Main.h"
#include "game_state_reset.h"
#include "hero_scene.h"
#include "player/IInteractable.h"
#include "player/PlayerController.h"
#include "test_support.h"

namespace {

// Writes down every event of the hub that the player's actor and inventory send, in order.
struct EventLog {
    std::vector<std::string> lines;
    void Hp(int a) { lines.push_back("hp " + std::to_string(a)); }
    // The fraction is cut off, so mana amounts compare as whole numbers: 120.0 becomes "mp 120".
    void Mp(float a) { lines.push_back("mp " + std::to_string(static_cast<int>(a))); }
    void MaxHp(int a) { lines.push_back("maxHp " + std::to_string(a)); }
    void MaxMp(float a) { lines.push_back("maxMp " + std::to_string(static_cast<int>(a))); }
    void Death() { lines.push_back("death"); }
    void Respawn(int id) { lines.push_back("respawn " + std::to_string(id)); }
    void Potions(int a) { lines.push_back("potions " + std::to_string(a)); }
    void MaxPotions(int a) { lines.push_back("maxPotions " + std::to_string(a)); }
    void Money(int a) { lines.push_back("money " + std::to_string(a)); }
    void Ability(AbilityId id) { lines.push_back(std::string("ability ") + AbilityName(id)); }
    // The hub is static and keeps a pointer to this log for each event, so every registration here
    // needs its counterpart in the destructor. A missed one would leave the hub calling a dead log
    // in a later test.
    EventLog() {
        EventManager::onPlayerHpChanged.Register(this, &EventLog::Hp);
        EventManager::onPlayerMpChanged.Register(this, &EventLog::Mp);
        EventManager::onPlayerMaxHpChanged.Register(this, &EventLog::MaxHp);
        EventManager::onPlayerMaxMpChanged.Register(this, &EventLog::MaxMp);
        EventManager::onPlayerDeath.Register(this, &EventLog::Death);
        EventManager::RespawnPlayer.Register(this, &EventLog::Respawn);
        EventManager::onPlayerPotionsCountChanged.Register(this, &EventLog::Potions);
        EventManager::onPlayerMaxPotionsChanged.Register(this, &EventLog::MaxPotions);
        EventManager::onPlayerMoneyChanged.Register(this, &EventLog::Money);
        EventManager::onPlayerAbilityUnlock.Register(this, &EventLog::Ability);
    }
    ~EventLog() {
        EventManager::onPlayerHpChanged.Unregister(this, &EventLog::Hp);
        EventManager::onPlayerMpChanged.Unregister(this, &EventLog::Mp);
        EventManager::onPlayerMaxHpChanged.Unregister(this, &EventLog::MaxHp);
        EventManager::onPlayerMaxMpChanged.Unregister(this, &EventLog::MaxMp);
        EventManager::onPlayerDeath.Unregister(this, &EventLog::Death);
        EventManager::RespawnPlayer.Unregister(this, &EventLog::Respawn);
        EventManager::onPlayerPotionsCountChanged.Unregister(this, &EventLog::Potions);
        EventManager::onPlayerMaxPotionsChanged.Unregister(this, &EventLog::MaxPotions);
        EventManager::onPlayerMoneyChanged.Unregister(this, &EventLog::Money);
        EventManager::onPlayerAbilityUnlock.Unregister(this, &EventLog::Ability);
    }
    // Hands over the lines and leaves the log empty, so each call returns what was sent since the
    // one before.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

using Lines = std::vector<std::string>;

class PlayerEventsTest : public ::testing::Test {
protected:
    // The log has already registered when this runs, because members are constructed before SetUp.
    // The reset of process-wide state therefore has to leave the hub's listeners alone.
    void SetUp() override {
        ResetProcessWideState();
        PlayerController::Instance = nullptr;
        MakeEntityPasses(e_);
        actor_ = MakeActor<PlayerActor>(e_, {0, 0}, "Player");
        actor_->_maxHP = 10;
        // Dying and reviving fills the hit points up to the maximum of 10 that was just set. Both
        // steps may send events, which the Take() at the end discards.
        actor_->TriggerKill();
        actor_->TriggerRevive();
        pc_ = e_.CreateObject("Controller")->AddComponent<PlayerController>();
        pc_->_playerActor.Reset(actor_);
        log_.Take();
    }
    // The static pointer would outlive the engine and its controller, so it is cleared before the
    // members are destroyed.
    void TearDown() override { PlayerController::Instance = nullptr; }

    engine::Engine e_{TestEngineOptions()};
    PlayerActor* actor_ = nullptr;
    PlayerController* pc_ = nullptr;
    // Declared last and so destroyed first: the log leaves the hub before the engine takes its
    // objects down.
    EventLog log_;
};

TEST_F(PlayerEventsTest, HitsTellTheAmountAndALethalOneTellsTheDeathOnce) {
    actor_->TakeDamage(3, nullptr, true);
    EXPECT_EQ(log_.Take(), (Lines{"hp 3"}));
    // Restores full health so that a hit of 10 is exactly lethal. The amount is told before the
    // death.
    actor_->_hp = 10;
    actor_->TakeDamage(10, nullptr, true);
    EXPECT_EQ(log_.Take(), (Lines{"hp 10", "death"}));
    actor_->TakeDamage(1, nullptr, true);  // already at 0: nothing at all
    EXPECT_EQ(log_.Take(), Lines{});
}

TEST_F(PlayerEventsTest, HealsManaAndMaximaTellWhatWasAskedFor) {
    struct Case { const char* name; std::function<void()> act; Lines expected; };
    // The cases share one actor and build on each other, so their order matters. Growing the
    // maximum by 2 turns 10 into 12 and heals by the whole new maximum, giving "hp 12" and then
    // "maxHp 2", the increase. The next case starts from 12.
    std::vector<Case> cases = {
        {"a heal at full health", [&] { actor_->Heal(4); }, {"hp 4"}},
        {"a grown maximum refills first", [&] { actor_->AddMaxHp(2); }, {"hp 12", "maxHp 2"}},
        {"a maximum grown by 0", [&] { actor_->AddMaxHp(0); }, {"hp 12"}},
        {"grown mana", [&] { actor_->AddMaxMp(20); }, {"mp 120", "maxMp 20"}},
        {"spending nothing", [&] { actor_->ConsumeMp(0); }, {}},
        {"spending", [&] { actor_->ConsumeMp(30); }, {"mp 30"}},
    };
    for (Case& c : cases) {
        c.act();
        EXPECT_EQ(log_.Take(), c.expected) << c.name;
    }
}

TEST_F(PlayerEventsTest, RegenerationTellsEveryFrameItAddsMana) {
    // Puts the mana below its maximum of 100 so that there is something to regenerate. The amounts
    // are left open; each line just has to begin with "mp ".
    actor_->_mp = 50;
    RunFrames(e_, 3);
    Lines lines = log_.Take();
    EXPECT_EQ(lines.size(), 3u);
    for (const std::string& l : lines) EXPECT_EQ(l.rfind("mp ", 0), 0u) << l;
}

TEST_F(PlayerEventsTest, EachRespawnAsksTheEntryPointHalfASecondLater) {
    Main main;  // never created: it only carries the entry point id
    main._entryPointId = 4;
    Main::Instance = &main;
    actor_->Respawn();
    RunFrames(e_, 18);  // 0.3 s
    actor_->Respawn();
    RunFrames(e_, 13);  // 0.517 s after the first
    EXPECT_EQ(log_.Take(), (Lines{"respawn 4"}));
    RunFrames(e_, 18);
    EXPECT_EQ(log_.Take(), (Lines{"respawn 4"}));
    // The instance pointer refers to a local object and must be cleared before that object goes
    // out of scope.
    Main::Instance = nullptr;
}

TEST_F(PlayerEventsTest, AnAttackAtNoHitPointsDoesNothingEvenWhileFlaggedAlive) {
    engine::GameObject* blade = e_.CreateObject("Weapon");
    auto* weapon = blade->AddComponent<BaseWeapon>();
    actor_->_weapon.Reset(weapon);
    // Writing the field directly gives 0 hit points without the death handling, so the actor still
    // counts as alive. The second attack, at 1 hit point, proves that the weapon was connected.
    actor_->_hp = 0;
    actor_->Attack();
    EXPECT_FALSE(weapon->_queued);
    actor_->_hp = 1;
    actor_->Attack();
    EXPECT_TRUE(weapon->_queued);
}

// ---------------------------------------------------------------- inventory

TEST_F(PlayerEventsTest, InventoryChangesKeepTheirBoundsAndTellTheHub) {
    struct Case { const char* name; int potions, maxPotions, money; std::function<void()> act;
                  int potionsAfter, maxPotionsAfter, moneyAfter; Lines expected; };
    // Money and potions report differently. Adding -150 to 100 stops at 0 but sends the asked
    // -150, while adding 5 potions to 2 with room for 3 sends the new count, 3. A maximum event
    // carries the increase and follows the potion event; it is sent just for growth above 0.
    std::vector<Case> cases = {
        {"money floors at 0, the event keeps the asked amount", 0, 0, 100, [&] { pc_->AddMoney(-150); }, 0, 0, 0, {"money -150"}},
        {"potions stop at the maximum", 2, 3, 100, [&] { pc_->AddPotions(5); }, 3, 3, 100, {"potions 3"}},
        {"a maximum grown by 0 refills, no maximum event", 1, 3, 100, [&] { pc_->AddMaxPotions(0); }, 3, 3, 100, {"potions 3"}},
        {"a lowered maximum sets the count to it", 3, 3, 100, [&] { pc_->AddMaxPotions(-1); }, 2, 2, 100, {"potions 2"}},
        {"a grown maximum", 0, 1, 100, [&] { pc_->AddMaxPotions(2); }, 3, 3, 100, {"potions 3", "maxPotions 2"}},
    };
    for (Case& c : cases) {
        // Each case writes its own starting values, so unlike the health cases above these do not
        // depend on their order.
        pc_->_potionsCount = c.potions;
        pc_->_maxPotions = c.maxPotions;
        pc_->_money = c.money;
        c.act();
        EXPECT_EQ(pc_->_potionsCount, c.potionsAfter) << c.name;
        EXPECT_EQ(pc_->_maxPotions, c.maxPotionsAfter) << c.name;
        EXPECT_EQ(pc_->_money, c.moneyAfter) << c.name;
        EXPECT_EQ(log_.Take(), c.expected) << c.name;
    }
}

TEST_F(PlayerEventsTest, AnAbilityIsAnnouncedOnceAndAppliedEveryTime) {
    pc_->UnlockAbility(AbilityId::Glide);
    // Clearing the flag by hand shows that the second unlock applies the ability again, although
    // it sends no second event.
    actor_->_canGlide = false;
    pc_->UnlockAbility(AbilityId::Glide);
    EXPECT_TRUE(actor_->_canGlide);
    pc_->UnlockAbility(AbilityId::DoubleJump);
    EXPECT_EQ(actor_->_maxNumJumps, 2);
    pc_->UnlockAbility(AbilityId::Cut1);
    EXPECT_EQ(log_.Take(), (Lines{"ability Glide", "ability DoubleJump", "ability Cut1"}));
    EXPECT_TRUE(pc_->HasAbility(AbilityId::Cut1));
    EXPECT_FALSE(pc_->HasAbility(AbilityId::Stroke1));
}

TEST_F(PlayerEventsTest, DrinkingSpendsAPotionOnlyWhenHurt) {
    pc_->_maxPotions = 2;
    pc_->_potionsCount = 1;
    pc_->_potionHealAmount = 3;
    EXPECT_FALSE(pc_->DrinkPotion());  // full health: kept
    // At 5 of 10 the potion heals 3, to 8. The hero is still hurt for the last call, so that
    // refusal comes from the empty count and not from full health.
    actor_->_hp = 5;
    EXPECT_TRUE(pc_->DrinkPotion());
    EXPECT_EQ(actor_->_hp, 8);
    EXPECT_EQ(pc_->_potionsCount, 0);
    EXPECT_EQ(log_.Take(), (Lines{"potions 0", "hp 3"}));
    EXPECT_FALSE(pc_->DrinkPotion());  // none left
}

// ---------------------------------------------------------------- interaction

struct Talker : engine::Component, IInteractable {
    // Has to point to a list before the controller calls any of the functions below.
    std::vector<std::string>* log = nullptr;
    bool canInteract = true;
    bool CanInteract() override { return canInteract; }
    void Interact() override { log->push_back(gameObject().name + " acts"); }
    void OnInteractionRangeEntered() override { log->push_back(gameObject().name + " in"); }
    void OnInteractionRangeExited() override { log->push_back(gameObject().name + " out"); }
};

// The controller holds one target at a time, and setting a new one tells the old one first.
// Removing a target stops Interact() but does not make the controller forget it, hence the second
// "shop out". CanInteract() is asked when acting, not on entering, so the unwilling shop still
// hears "shop in".
TEST_F(PlayerEventsTest, WalkingFromOneRangeIntoAnotherTellsTheFirstItWasLeftFirst) {
    Lines lines;
    auto make = [&](const char* name) {
        Talker* t = e_.CreateObject(name)->AddComponent<Talker>();
        t->log = &lines;
        return t;
    };
    Talker* smith = make("smith");
    Talker* shop = make("shop");
    pc_->SetInteractionTarget(smith);
    pc_->SetInteractionTarget(shop);
    pc_->Interact();
    pc_->RemoveInteractionTarget(shop);
    pc_->Interact();  // out of range: nothing
    pc_->SetInteractionTarget(smith);  // the old target hears once more that the player left
    shop->canInteract = false;
    pc_->SetInteractionTarget(shop);
    pc_->Interact();  // cannot: nothing
    EXPECT_EQ(lines, (Lines{"smith in", "smith out", "shop in", "shop acts", "shop out", "shop out", "smith in",
                            "smith out", "shop in"}));
    // No frame runs between this and the next target, so the controller has to notice at once that
    // the shop is gone.
    e_.Destroy(&shop->gameObject());
    lines.clear();
    pc_->SetInteractionTarget(smith);  // a destroyed target is not told anything
    EXPECT_EQ(lines, (Lines{"smith in"}));
    EXPECT_EQ(pc_->targetInRange(), smith);
}

}  // namespace
