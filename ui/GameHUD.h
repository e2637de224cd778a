#pragma once
// The heads-up display: the run's time (with the best time beside it) and the player's hit
// points, magic, potions, attack and money. Each label is a TextUI whose authored text is its
// format, so wording and layout are scene data. The time is set every frame of a run (formatted
// only when it changes); the rest only when its event arrives.
// Handlers ignore the amount an event carries and read the current values, so a label always
// shows the state after the change.
#include "core/Main.h"
#include "ui/BaseScreenUI.h"

class TextUI;

class GameHUD : public BaseScreenUI {
public:
    engine::Ref<TextUI> _playtimeText;  // {0}: the run-time text
    engine::Ref<TextUI> _hpText;        // {0} hit points, {1} their maximum
    engine::Ref<TextUI> _mpText;        // {0} magic points rounded down, {1} their maximum
    engine::Ref<TextUI> _potionsText;   // {0} potions, {1} the most the player can carry
    engine::Ref<TextUI> _baseAtkText;   // {0} base attack plus the weapon's attack power
    engine::Ref<TextUI> _moneyText;     // {0} money
    // {0} the best time, beside the clock so a run has its record to beat; hidden while there is
    // none, in practice (which keeps none) and with the best-time option off.
    engine::Ref<TextUI> _bestTimeText;

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void OnHpChanged(int amount);
    void OnMpChanged(float amount);
    void OnPotionCountChanged(int amount);
    void OnBaseAtkChanged(int amount);
    void OnMoneyChanged(int amount);

private:
    void ShowBestTime(const Main& main);

    // What the best-time label shows now: set again only when one of these changes.
    bool _bestKnown = false;
    bool _bestVisible = false;
    bool _bestMilliseconds = false;
    float _bestValue = 0;
    // What the time label shows now, so an unchanged time is not formatted again.
    bool _playtimeShown = false;
    const TextUI* _playtimeLabel = nullptr;
    Main::PlaytimeKey _playtimeKey;
    std::string _playtime;  // the time label's value, kept so that writing it needs no new memory
};
