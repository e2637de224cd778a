#include "ui/GameHUD.h"

#include <cmath>

#include "combat/BaseWeapon.h"
#include "core/EventManager.h"
#include "core/Main.h"
#include "core/StageManager.h"
#include "entities/PlayerActor.h"
#include "platform/content/content.h"
#include "player/PlayerController.h"
#include "ui/TextUI.h"

REGISTER_COMPONENT(GameHUD);

namespace {
PlayerActor* Player() {
    PlayerController* pc = PlayerController::Instance;
    return pc ? pc->_playerActor.get() : nullptr;
}
}  // namespace

void GameHUD::Reflect(engine::FieldReader& r) {
    BaseScreenUI::Reflect(r);
    r("_playtimeText", _playtimeText);
    r("_hpText", _hpText);
    r("_mpText", _mpText);
    r("_potionsText", _potionsText);
    r("_baseAtkText", _baseAtkText);
    r("_moneyText", _moneyText);
    r("_bestTimeText", _bestTimeText);
}

void GameHUD::OnCreate() {
    EventManager::onPlayerHpChanged.Register(this, &GameHUD::OnHpChanged);
    EventManager::onPlayerMpChanged.Register(this, &GameHUD::OnMpChanged);
    EventManager::onPlayerPotionsCountChanged.Register(this, &GameHUD::OnPotionCountChanged);
    EventManager::onPlayerBaseAtkChanged.Register(this, &GameHUD::OnBaseAtkChanged);
    EventManager::onPlayerMoneyChanged.Register(this, &GameHUD::OnMoneyChanged);
    BaseScreenUI::OnCreate();
}

void GameHUD::OnDestroy() {
    EventManager::onPlayerHpChanged.Unregister(this, &GameHUD::OnHpChanged);
    EventManager::onPlayerMpChanged.Unregister(this, &GameHUD::OnMpChanged);
    EventManager::onPlayerPotionsCountChanged.Unregister(this, &GameHUD::OnPotionCountChanged);
    EventManager::onPlayerBaseAtkChanged.Unregister(this, &GameHUD::OnBaseAtkChanged);
    EventManager::onPlayerMoneyChanged.Unregister(this, &GameHUD::OnMoneyChanged);
}

// The maxima have no handlers of their own; the labels pick them up with the next change.
void GameHUD::OnStart() {
    OnHpChanged(0);
    OnMpChanged(0);
    OnBaseAtkChanged(0);
    OnPotionCountChanged(0);
    OnMoneyChanged(0);
}

// Outside a run the time label keeps its last text, so it stands still. Within one it is set
// every frame, but formatted only when the text would differ from the last.
void GameHUD::OnUpdate() {
    Main* main = Main::Instance;
    if (!main) return;
    ShowBestTime(*main);
    if (main->_state != GameState::Game) return;
    TextUI* label = _playtimeText.get();
    if (!label) return;
    Main::PlaytimeKey key = main->GetPlaytimeKey();
    if (_playtimeShown && label == _playtimeLabel && key == _playtimeKey) return;
    main->WritePlaytime(_playtime);
    label->SetText(_playtime);
    _playtimeShown = true;
    _playtimeLabel = label;
    _playtimeKey = key;
}

// Followed every frame rather than read once: the record is restored from the settings after
// the HUD's first frame, set by a won run, cleared with the settings, and the options change on
// the pause screen. It is written only when what it shows changes.
void GameHUD::ShowBestTime(const Main& main) {
    TextUI* label = _bestTimeText.get();
    if (!label) return;
    bool visible = main._showBestTime && main._bestTime > 0 && !StageManager::s_isPractice();
    if (_bestKnown && visible == _bestVisible && main._bestTime == _bestValue &&
        main._showMilliseconds == _bestMilliseconds)
        return;
    _bestKnown = true;
    _bestVisible = visible;
    _bestValue = main._bestTime;
    _bestMilliseconds = main._showMilliseconds;
    if (visible) label->SetText(main.GetBestTime());
    label->gameObject().SetActive(visible);
}

void GameHUD::OnHpChanged(int) {
    PlayerActor* actor = Player();
    if (TextUI* label = _hpText.get(); label && actor) label->SetText(actor->_hp, actor->_maxHP);
}

void GameHUD::OnMpChanged(float) {
    PlayerActor* actor = Player();
    if (TextUI* label = _mpText.get(); label && actor)
        label->SetText(static_cast<int>(std::floor(actor->_mp)), actor->_maxMp);
}

void GameHUD::OnPotionCountChanged(int) {
    PlayerController* pc = PlayerController::Instance;
    if (TextUI* label = _potionsText.get(); label && pc) label->SetText(pc->_potionsCount, pc->_maxPotions);
}

void GameHUD::OnBaseAtkChanged(int) {
    PlayerActor* actor = Player();
    if (TextUI* label = _baseAtkText.get(); label && actor) {
        int attack = actor->_baseAtk + (actor->_weapon ? actor->_weapon->_attackPower : 0);
        label->SetText(attack);
    }
}

void GameHUD::OnMoneyChanged(int) {
    PlayerController* pc = PlayerController::Instance;
    if (TextUI* label = _moneyText.get(); label && pc) label->SetText(pc->_money);
}
