#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/BaseWeapon.h"
#include "core/EventManager.h"
#include "core/Main.h"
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
        BaseEntity::s_allEntities.clear();
        PlayerController::Instance = nullptr;
        Main::Instance = &main_;
        main_._state = GameState::Game;

        actor_ = e_.CreateObject("Player")->AddComponent<PlayerActor>();
        actor_->_hp = 7;
        actor_->_maxHP = 10;
        actor_->_mp = 3.9f;
        actor_->_maxMp = 10;
        actor_->_baseAtk = 1;
        pc_ = e_.CreateObject("Controller")->AddComponent<PlayerController>();
        pc_->_playerActor.Reset(actor_);
        pc_->_potionsCount = 2;
        pc_->_maxPotions = 3;
        pc_->_money = 150;

        engine::GameObject* go = e_.CreateObject("HUD");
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
    EventManager::onPlayerHpChanged.Dispatch(-999);
    EXPECT_EQ(hud_->_hpText->text(), "HP 4/10");
    actor_->_mp = 12.5f;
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
    EventManager::onPlayerBaseAtkChanged.Dispatch(0);
    EXPECT_EQ(hud_->_baseAtkText->text(), "ATK 3");
}

TEST_F(HUDTest, AChangedMaximumShowsOnlyWithTheNextChangeOfTheCount) {
    Frames(1);
    pc_->_maxPotions = 5;
    EventManager::onPlayerMaxPotionsChanged.Dispatch(2);
    actor_->_maxHP = 20;
    EventManager::onPlayerMaxHpChanged.Dispatch(10);
    EXPECT_EQ(hud_->_potionsText->text(), "Potions 2/3");
    EXPECT_EQ(hud_->_hpText->text(), "HP 7/10");
    EventManager::onPlayerPotionsCountChanged.Dispatch(0);
    EXPECT_EQ(hud_->_potionsText->text(), "Potions 2/5");
}

TEST_F(HUDTest, TheTimeIsRebuiltEveryFrameOfARunAlsoWhilePausedAndStandsStillOtherwise) {
    main_._playtime = 75.5f;
    Frames(1);
    EXPECT_EQ(hud_->_playtimeText->text(), "Time <size=100%>1:15</size>");
    e_.time.timeScale = 0;
    main_._playtime = 80;  // whatever the clock says, the label follows it
    Frames(1);
    EXPECT_EQ(hud_->_playtimeText->text(), "Time <size=100%>1:20</size>");
    main_._state = GameState::Ending;
    main_._playtime = 95;
    Frames(1);
    EXPECT_EQ(hud_->_playtimeText->text(), "Time <size=100%>1:20</size>");
}

TEST_F(HUDTest, ItsHandlersLeaveTheEventsWhenItIsDestroyed) {
    auto counts = [] {
        return std::vector<size_t>{EventManager::onPlayerHpChanged.Count(), EventManager::onPlayerMpChanged.Count(),
                                   EventManager::onPlayerPotionsCountChanged.Count(),
                                   EventManager::onPlayerBaseAtkChanged.Count(),
                                   EventManager::onPlayerMoneyChanged.Count()};
    };
    std::vector<size_t> before = counts();
    e_.Destroy(&hud_->gameObject());
    std::vector<size_t> after = counts();
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i] + 1, before[i]) << "event " << i;
}

TEST_F(HUDTest, IsASlidingScreen) {
    hud_->Hide(true);
    EXPECT_FALSE(hud_->gameObject().activeSelf());
    EXPECT_EQ(hud_->transform().localPosition(), engine::Vec3(0, 700, 0));
    hud_->Show(false);
    EXPECT_TRUE(hud_->gameObject().activeSelf());
}

}  // namespace
