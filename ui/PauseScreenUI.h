#pragma once
// The pause screen: a main menu and a panel of sub-menu pages (settings, controls, stage select,
// achievements). It stops game time while it is shown, shows every setting as it is now when it
// opens, and hands each change straight to the owner of that setting, which stores it.
//
// Every page works with the mouse, touch, the keyboard alone and a gamepad alone: a visible focus
// (each item's child "Focus") moves with Up/Down, Left/Right change a slider by a tenth or flip a
// switch, Enter or A confirm, Escape or B go back.
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "ui/BaseScreenUI.h"

namespace engine {
struct AudioClip;
class UIButton;
class UISlider;
class UIText;
class UIToggle;
}  // namespace engine
class TextUI;

// A link button and the address it opens.
struct SiteLink {
    engine::Ref<engine::UIButton> _button;
    std::string _address;
    void Reflect(engine::FieldReader& r);
};

class PauseScreenUI : public BaseScreenUI {
public:
    // Every named key code in ascending order: what an assignment looks for.
    static const std::vector<int>& ENUM_VALUES();

    engine::Ref<TextUI> _versionText;  // authored as "{0}"
    engine::Ref<BaseUI> _mainMenu;
    engine::Ref<BaseUI> _subMenu;
    std::vector<engine::Ref<engine::GameObject>> _subMenus;
    engine::Ref<engine::GameObject> _quitButton;
    engine::Color _assignIndicatorColor{1, 0, 0, 1};
    engine::Color _defaultKeyColor{0, 0, 0, 1};
    engine::Ref<engine::UIText> _moveLeft, _moveRight, _swordLeft, _swordRight, _checkpoint, _fullReset;
    engine::Ref<engine::UIText> _interact, _drink;
    engine::Ref<engine::UISlider> _sfxSlider;
    engine::Ref<engine::UISlider> _musicSlider;
    engine::Ref<engine::UIToggle> _predictiveCameraToggle;
    engine::Ref<engine::UIToggle> _cameraShakeToggle;
    engine::Ref<engine::UIToggle> _showMillisecondsToggle;
    engine::Ref<engine::UIToggle> _showBestTimeToggle;
    engine::Ref<engine::UIToggle> _showLapCounterToggle;
    engine::Ref<engine::UIToggle> _fullscreenToggle;
    // The speedrun page: splits on the HUD, the split timer's connection, the held keys, the ghost.
    engine::Ref<engine::UIToggle> _showSplitsToggle;
    engine::Ref<engine::UIToggle> _splitTimerToggle;
    engine::Ref<engine::UIToggle> _inputDisplayToggle;
    engine::Ref<engine::UIToggle> _ghostToggle;
    float _keyBindSfxVolume = 1;
    engine::AudioClip* _keyBindSfx = nullptr;
    float _restoreDefaultSfxVolume = 1;
    engine::AudioClip* _restoreDefaultSfx = nullptr;
    float _sfxTestClipVolume = 1;
    std::vector<engine::AudioClip*> _sfxTestClips;
    engine::Color _activeResetStageColor{0, 1, 0, 1};
    std::vector<engine::Ref<engine::UIButton>> _stageSelectButtons;

    // The rest of the buttons, wired to their operations when the screen is made.
    engine::Ref<engine::UIButton> _resumeButton;
    std::vector<engine::Ref<engine::UIButton>> _submenuButtons;  // button i opens page i
    std::vector<engine::Ref<engine::UIButton>> _backButtons;
    std::vector<engine::Ref<engine::UIButton>> _keyBindButtons;  // in the order of the bindings
    engine::Ref<engine::UIButton> _restoreDefaultsButton;
    std::vector<SiteLink> _links;
    // The order the focus walks: the main menu's items, and each page's.
    std::vector<engine::Ref<engine::GameObject>> _mainMenuItems;
    std::vector<std::vector<engine::Ref<engine::GameObject>>> _pageItems;

    void Reflect(engine::FieldReader& r) override;
    void Init() override;
    void Show(bool instant) override;
    void Hide(bool instant) override;
    void OnUpdate() override;

    // Settings, each bound to its widget.
    void SetSFXVolume(float v);
    void OnSfxSliderDragEnd();
    void SetMusicVolume(float v);
    void DoClickFeedback();
    void SetPredictiveCamera(bool b);
    void SetCameraShake(bool b);
    void SetShowMilliseconds(bool b);
    void SetShowBestTime(bool b);
    void SetShowLapCounter(bool b);
    void SetFullscreen(bool b);
    void SetShowSplits(bool b);
    void SetSplitTimer(bool b);
    void SetInputDisplay(bool b);
    void SetGhost(bool b);
    void ShowSubmenu(int activeIndex);
    void Back();
    void StageSelect(int stage);
    void QuitGame();
    void OpenSite(const std::string& site);
    void UpdateVolumeSliders();
    void UpdateMiscSettings();

    // Key rebinding.
    void AssignMoveLeft();
    void AssignMoveRight();
    void AssignSwordLeft();
    void AssignSwordRight();
    void AssignCheckpoint();
    void AssignFullReset();
    void AssignInteract();
    void AssignDrink();
    // Starts the assignment of binding `index` (the player controller's order).
    void AssignBinding(size_t index);
    engine::Routine HandleAssignUp(engine::UIText* label, size_t binding);
    static std::string KeyCodeToString(int key);
    void UpdateKeyBindText();
    void CancelMapping();
    void RestoreDefaultMapping();
    bool assigning() const { return _assignRoutine && !_assignRoutine.Done(); }

    // Where the focus is: -1 for the main menu or a page index, and the item's index there.
    int page() const { return _page; }
    int focusIndex() const { return _focus; }
    engine::GameObject* FocusedItem() const;
    std::string PageName() const;

protected:
    engine::Ref<engine::UIText> _lastLabel;

private:
    engine::UIText* BindingLabel(size_t index) const;
    const std::vector<engine::Ref<engine::GameObject>>* Items() const;
    void SetFocus(int index);
    void Navigate();
    bool Paused() const;
    void UpdateStageButtons();
    std::vector<engine::Color> _stageButtonColors;  // as authored, for the buttons not highlighted
    int _page = -1;
    int _focus = 0;
    engine::Vec2 _stickHeld;
    engine::Vec2 _lastMouse{-1, -1};
    engine::RoutineHandle _assignRoutine;
};
