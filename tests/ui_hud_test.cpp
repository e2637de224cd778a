/*
 * Checks the texts the in-game HUD shows for health, magic, potions, attack, money, run time and
 * best time. The fixture sets known values straight on a player actor, a player controller and the
 * root controller, then switches on a HUD with its labels in place. Tests change a value, dispatch
 * its event or run a frame, and read the label. The stat labels follow events, while the two time
 * labels are refreshed with the frames. The controllers are reached through static instances,
 * which the fixture sets up and clears.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "combat/BaseWeapon.h"
#include "core/EventManager.h"
#include "core/Main.h"
#include "core/StageManager.h"
#include "entities/BaseEntity.h"
#include "entities/PlayerActor.h"
#include "platform/app/engine.h"
#include "platform/ui/text.h"
#include "player/PlayerController.h"
#include "test_support.h"
#include "ui/GameHUD.h"
#include "ui/TextUI.h"

namespace {

// A HUD with its six labels, a player with known stats, and a root controller in a run.
class HUDTest : public ::testing::Test {
protected:
    engine::Engine e_{TestEngineOptions()};
    Main main_;  // never created: it only carries the state and the clock that the HUD reads
    PlayerController* pc_ = nullptr;
    PlayerActor* actor_ = nullptr;
    GameHUD* hud_ = nullptr;

    void SetUp() override {
        // The entity list and the instances are static, so whatever an earlier test left there is
        // dropped before new objects are made.
        BaseEntity::s_allEntities.clear();
        PlayerController::Instance = nullptr;
        // Set by hand because main_ is not created through the engine. It is a member of the
        // fixture, so TearDown has to clear the pointer again.
        Main::Instance = &main_;
        main_._state = GameState::Game;

        actor_ = e_.CreateObject("Player")->AddComponent<PlayerActor>();
        actor_->_hp = 7;
        actor_->_maxHP = 10;
        // Not a whole number on purpose: 3.9 has to show as 3, where rounding to nearest would
        // give 4.
        actor_->_mp = 3.9f;
        actor_->_maxMp = 10;
        actor_->_baseAtk = 1;
        pc_ = e_.CreateObject("Controller")->AddComponent<PlayerController>();
        pc_->_playerActor.Reset(actor_);
        pc_->_potionsCount = 2;
        pc_->_maxPotions = 3;
        pc_->_money = 150;

        engine::GameObject* go = e_.CreateObject("HUD");
        // The HUD starts when it is switched on at the end of this function, so its label fields
        // are filled before it first uses them.
        go->SetActive(false);
        hud_ = go->AddComponent<GameHUD>();
        hud_->_playtimeText = Label(go, "Time {0}");
        hud_->_hpText = Label(go, "HP {0}/{1}");
        hud_->_mpText = Label(go, "MP {0}/{1}");
        hud_->_potionsText = Label(go, "Potions {0}/{1}");
        hud_->_baseAtkText = Label(go, "ATK {0}");
        hud_->_moneyText = Label(go, "${0}");
        go->SetActive(true);
    }
    void TearDown() override {
        Main::Instance = nullptr;
        PlayerController::Instance = nullptr;
        BaseEntity::s_allEntities.clear();
    }

    TextUI* Label(engine::GameObject* hud, const char* format) {
        engine::GameObject* go = e_.CreateObject(format);
        go->transform().SetParent(&hud->transform());
        // The pattern goes in before the TextUI is added. Under a HUD that is already on, as in
        // the best-time tests, the component can start at once and needs its text by then.
        go->AddComponent<engine::UIText>()->text = format;
        return go->AddComponent<TextUI>();
    }
    void Frames(int n) { RunFrames(e_, n, 1.0f / 16.0f); }
};

TEST_F(HUDTest, ShowsTheCurrentValuesFromItsFirstFrame) {
    Frames(1);
    EXPECT_EQ(hud_->_hpText->text(), "HP 7/10");
    EXPECT_EQ(hud_->_mpText->text(), "MP 3/10");  // magic rounded down, its maximum as a float
    EXPECT_EQ(hud_->_potionsText->text(), "Potions 2/3");
    EXPECT_EQ(hud_->_baseAtkText->text(), "ATK 1");
    EXPECT_EQ(hud_->_moneyText->text(), "$150");
}

TEST_F(HUDTest, HandlersReadTheCurrentValuesWhateverAmountTheEventCarries) {
    Frames(1);
    actor_->_hp = 4;
    // The label changes inside Dispatch, with no frame in between, and shows the actor's 4 instead
    // of anything worked out from -999.
    EventManager::onPlayerHpChanged.Dispatch(-999);
    EXPECT_EQ(hud_->_hpText->text(), "HP 4/10");
    actor_->_mp = 12.5f;
    // The maximum keeps its fraction while the current value is rounded down, so equal values of
    // 12.5 read as 12/12.5.
    actor_->_maxMp = 12.5f;
    EventManager::onPlayerMpChanged.Dispatch(100);
    EXPECT_EQ(hud_->_mpText->text(), "MP 12/12.5");
    pc_->_money = 0;
    EventManager::onPlayerMoneyChanged.Dispatch(-500);
    EXPECT_EQ(hud_->_moneyText->text(), "$0");
}

TEST_F(HUDTest, TheAttackLabelAddsTheWeaponsPowerWhenThereIsOne) {
    Frames(1);
    BaseWeapon* weapon = e_.CreateObject("Sword")->AddComponent<BaseWeapon>();
    weapon->_attackPower = 2;
    actor_->_weapon = weapon;
    // The base attack of 1 plus the weapon's 2 makes 3. Assigning the weapon alone sends nothing
    // in this test, so the event is dispatched by hand.
    EventManager::onPlayerBaseAtkChanged.Dispatch(0);
    EXPECT_EQ(hud_->_baseAtkText->text(), "ATK 3");
}

TEST_F(HUDTest, AChangedMaximumShowsOnlyWithTheNextChangeOfTheCount) {
    Frames(1);
    pc_->_maxPotions = 5;
    // These events leave the labels as they are. The potions label picks up the new maximum of 5
    // when the count event below makes it read both numbers again.
    EventManager::onPlayerMaxPotionsChanged.Dispatch(2);
    actor_->_maxHP = 20;
    EventManager::onPlayerMaxHpChanged.Dispatch(10);
    EXPECT_EQ(hud_->_potionsText->text(), "Potions 2/3");
    EXPECT_EQ(hud_->_hpText->text(), "HP 7/10");
    EventManager::onPlayerPotionsCountChanged.Dispatch(0);
    EXPECT_EQ(hud_->_potionsText->text(), "Potions 2/5");
}

TEST_F(HUDTest, TheTimeIsRebuiltEveryFrameOfARunAlsoWhilePausedAndStandsStillOtherwise) {
    // 75.5 s is one minute and 15.5 s; the half second is dropped, giving 1:15.
    main_._playtime = 75.5f;
    Frames(1);
    EXPECT_EQ(hud_->_playtimeText->text(), "Time <size=100%>1:15</size>");
    e_.time.timeScale = 0;
    main_._playtime = 80;  // whatever the clock says, the label follows it
    Frames(1);
    EXPECT_EQ(hud_->_playtimeText->text(), "Time <size=100%>1:20</size>");
    // Outside the Game state the label is no longer rebuilt, so it keeps 1:20 although the clock
    // now stands at 95 s, or 1:35.
    main_._state = GameState::Ending;
    main_._playtime = 95;
    Frames(1);
    EXPECT_EQ(hud_->_playtimeText->text(), "Time <size=100%>1:20</size>");
}

TEST_F(HUDTest, ItsHandlersLeaveTheEventsWhenItIsDestroyed) {
    // Counts the handlers on the five events that the HUD listens to. The events are static, so
    // other listeners may be included.
    auto counts = [] {
        return std::vector<size_t>{EventManager::onPlayerHpChanged.Count(), EventManager::onPlayerMpChanged.Count(),
                                   EventManager::onPlayerPotionsCountChanged.Count(),
                                   EventManager::onPlayerBaseAtkChanged.Count(),
                                   EventManager::onPlayerMoneyChanged.Count()};
    };
    std::vector<size_t> before = counts();
    // No frame runs before the second count, so the handlers have to leave within Destroy itself
    // and not when the object is reclaimed.
    e_.Destroy(&hud_->gameObject());
    std::vector<size_t> after = counts();
    // Comparing the difference of one, not a fixed total, keeps other listeners out of it. Adding
    // on the left avoids subtracting from an unsigned count.
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i] + 1, before[i]) << "event " << i;
}

TEST_F(HUDTest, IsASlidingScreen) {
    hud_->Hide(true);
    EXPECT_FALSE(hud_->gameObject().activeSelf());
    EXPECT_EQ(hud_->transform().localPosition(), engine::Vec3(0, 700, 0));
    // An animated show switches the object on inside the call, before the slide has moved.
    hud_->Show(false);
    EXPECT_TRUE(hud_->gameObject().activeSelf());
}

// The record beside the clock: shown as the win screen shows it, from whenever it is known (the
// settings are read after the HUD's first frame, and a won run sets a new one), and hidden while
// there is none, in practice and with the option off.
struct BestCase {
    const char* name;
    float best;
    bool option, milliseconds;
    // Any value but 0 stands for a practice run that began at a later stage; the case below uses
    // 2.
    int resetStage;
    const char* shown;  // nullptr: hidden
};
// GoogleTest finds this by argument type and prints the case's name on a failure instead of the
// raw bytes of the struct.
void PrintTo(const BestCase& c, std::ostream* os) { *os << c.name; }

class HUDBestTime : public HUDTest, public ::testing::WithParamInterface<BestCase> {};

TEST_P(HUDBestTime, ShowsTheRecordOnceKnownUnlessThereIsNoneToShow) {
    const BestCase& c = GetParam();
    TextUI* best = Label(&hud_->gameObject(), "Best {0}");
    // The fixture leaves this field unset, so the tests that do not assign it also cover a HUD
    // without a best-time label.
    hud_->_bestTimeText = best;
    main_._showBestTime = c.option;
    main_._showMilliseconds = c.milliseconds;
    // Static, so it is put back to 0 at the end. The checks in between are EXPECT and not ASSERT,
    // since a failed ASSERT would return early and carry the value into later tests.
    StageManager::s_resetStage = c.resetStage;
    Frames(2);  // the HUD's first frames, before any record is known
    EXPECT_FALSE(best->gameObject().activeSelf()) << "no record yet";
    main_._bestTime = c.best;
    Frames(1);
    EXPECT_EQ(best->gameObject().activeSelf(), c.shown != nullptr);
    // When hidden, the label's text does not matter and is not checked.
    if (c.shown) EXPECT_EQ(best->text(), c.shown);
    StageManager::s_resetStage = 0;
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, HUDBestTime,
    ::testing::Values(BestCase{"ARecordShows", 75.5f, true, false, 0, "Best 1:15"},
                      BestCase{"WithMilliseconds", 75.5f, true, true, 0, "Best 1:15.500"},
                      BestCase{"NoRecordShowsNothing", 0, true, false, 0, nullptr},
                      BestCase{"TheOptionOffHidesIt", 75.5f, false, false, 0, nullptr},
                      BestCase{"PracticeHidesIt", 75.5f, true, false, 2, nullptr}),
    [](const ::testing::TestParamInfo<BestCase>& p) { return std::string(p.param.name); });

TEST_F(HUDTest, TheBestTimeFollowsANewRecordAndTheOptions) {
    TextUI* best = Label(&hud_->gameObject(), "Best {0}");
    hud_->_bestTimeText = best;
    main_._showBestTime = true;
    // 200.4 s is 3 * 60 + 20.4, shown as 3:20. No event is sent for a new record or a changed
    // option; the next frame picks it up.
    main_._bestTime = 200.4f;
    Frames(1);
    EXPECT_EQ(best->text(), "Best 3:20");
    main_._bestTime = 190.0f;  // a won run beat it
    Frames(1);
    EXPECT_EQ(best->text(), "Best 3:10");
    main_._showMilliseconds = true;
    Frames(1);
    EXPECT_EQ(best->text(), "Best 3:10.000");
    main_._showBestTime = false;
    Frames(1);
    EXPECT_FALSE(best->gameObject().activeSelf());
    main_._state = GameState::Title;  // it follows outside a run too, ready for the next
    main_._showBestTime = true;
    Frames(1);
    EXPECT_TRUE(best->gameObject().activeSelf());
}

}  // namespace
