/*
 * Fills the pause menu's widgets from the game's state, passes their changes back, and moves a
 * focus over the items by keyboard, pad or mouse. Show stops time, refreshes the widgets and opens
 * the main list; Hide starts time again. _page picks the list that Items() returns, -1 being the
 * main one, and _focus is an index into it, so _page is set before SetFocus runs. OnUpdate hands
 * input to Navigate unless a key is being assigned, which is a routine that waits across frames.
 * The paused flag itself belongs to PauseButtonUI.
 */
#include "ui/PauseScreenUI.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "camera/CameraController.h"
#include "core/Main.h"
#include "core/Settings.h"
#include "core/SplitTimerLink.h"
#include "core/StageManager.h"
#include "entities/GameplayUtils.h"
#include "platform/app/engine.h"
#include "platform/content/content.h"
#include "platform/input/keycodes.h"
#include "platform/render/render.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "player/GhostRunner.h"
#include "player/PlayerController.h"
#include "ui/InputDisplayUI.h"
#include "ui/MenuInput.h"
#include "ui/PauseButtonUI.h"
#include "ui/TextUI.h"

REGISTER_COMPONENT(PauseScreenUI);

void SiteLink::Reflect(engine::FieldReader& r) {
    r("_button", _button);
    r("_address", _address);
}

// The codes that have a name, gathered on the first call and kept from then on. They run in
// ascending order, which HandleAssignUp relies on to settle two keys pressed in the same frame:
// the lower code wins.
const std::vector<int>& PauseScreenUI::ENUM_VALUES() {
    static const std::vector<int> codes = [] {
        std::vector<int> all;
        for (int code = 1; code <= engine::KeyCode::Max; ++code)
            if (!engine::KeyCodeName(code).empty()) all.push_back(code);
        return all;
    }();
    return codes;
}

void PauseScreenUI::Reflect(engine::FieldReader& r) {
    BaseScreenUI::Reflect(r);
    r("_versionText", _versionText);
    r("_mainMenu", _mainMenu);
    r("_subMenu", _subMenu);
    r("_subMenus", _subMenus);
    r("_quitButton", _quitButton);
    r("_assignIndicatorColor", _assignIndicatorColor);
    r("_defaultKeyColor", _defaultKeyColor);
    r("_moveLeft", _moveLeft);
    r("_moveRight", _moveRight);
    r("_swordLeft", _swordLeft);
    r("_swordRight", _swordRight);
    r("_checkpoint", _checkpoint);
    r("_fullReset", _fullReset);
    r("_interact", _interact);
    r("_drink", _drink);
    r("_sfxSlider", _sfxSlider);
    r("_musicSlider", _musicSlider);
    r("_predictiveCameraToggle", _predictiveCameraToggle);
    r("_cameraShakeToggle", _cameraShakeToggle);
    r("_showMillisecondsToggle", _showMillisecondsToggle);
    r("_showBestTimeToggle", _showBestTimeToggle);
    r("_showLapCounterToggle", _showLapCounterToggle);
    r("_fullscreenToggle", _fullscreenToggle);
    r("_showSplitsToggle", _showSplitsToggle);
    r("_splitTimerToggle", _splitTimerToggle);
    r("_inputDisplayToggle", _inputDisplayToggle);
    r("_ghostToggle", _ghostToggle);
    r("_keyBindSfxVolume", _keyBindSfxVolume);
    r("_keyBindSfx", _keyBindSfx);
    r("_restoreDefaultSfxVolume", _restoreDefaultSfxVolume);
    r("_restoreDefaultSfx", _restoreDefaultSfx);
    r("_sfxTestClipVolume", _sfxTestClipVolume);
    r("_sfxTestClips", _sfxTestClips);
    r("_activeResetStageColor", _activeResetStageColor);
    r("_stageSelectButtons", _stageSelectButtons);
    r("_resumeButton", _resumeButton);
    r("_submenuButtons", _submenuButtons);
    r("_backButtons", _backButtons);
    r("_keyBindButtons", _keyBindButtons);
    r("_restoreDefaultsButton", _restoreDefaultsButton);
    r("_links", _links);
    r("_mainMenuItems", _mainMenuItems);
    r("_pageItems", _pageItems);
}

namespace {
// A button on a page that was never shown has not found its image yet.
engine::UIImage* ButtonImage(engine::UIButton* b) {
    if (!b) return nullptr;
    // Falls back to the image on the button's own object.
    return b->image ? b->image.get() : b->gameObject().GetComponent<engine::UIImage>();
}
}  // namespace

void PauseScreenUI::Init() {
    BaseScreenUI::Init();
    if (engine::GameObject* quit = _quitButton.get()) {
        // A browser page cannot close itself.
        quit->SetActive(engine::Application::PlatformName() != "Emscripten");
        if (engine::UIButton* b = quit->GetComponent<engine::UIButton>()) b->AddListener([this] { QuitGame(); });
    }
    // Remembers the authored colours by button index. A button without an image still adds an
    // entry, white, so that later entries keep matching their buttons.
    for (engine::Ref<engine::UIButton>& b : _stageSelectButtons) {
        engine::UIImage* image = ButtonImage(b.get());
        _stageButtonColors.push_back(image ? image->color : engine::Color{1, 1, 1, 1});
    }
    // Must follow the loop above: this call may tint the start stage's button, and that tint would
    // otherwise be remembered as the authored colour.
    UpdateStageButtons();

    // Widgets to their operations.
    if (engine::UISlider* s = _sfxSlider.get()) {
        s->onValueChanged.push_back([this](float v) { SetSFXVolume(v); });
        s->onEndDrag.push_back([this] { OnSfxSliderDragEnd(); });
    }
    if (engine::UISlider* s = _musicSlider.get()) s->onValueChanged.push_back([this](float v) { SetMusicVolume(v); });
    // Ties a toggle to one of the setters below. The handler is captured by value because the
    // listener outlives this local lambda's parameters.
    auto toggle = [this](engine::Ref<engine::UIToggle>& t, void (PauseScreenUI::*handler)(bool)) {
        if (engine::UIToggle* w = t.get()) w->onValueChanged.push_back([this, handler](bool b) { (this->*handler)(b); });
    };
    toggle(_predictiveCameraToggle, &PauseScreenUI::SetPredictiveCamera);
    toggle(_cameraShakeToggle, &PauseScreenUI::SetCameraShake);
    toggle(_showMillisecondsToggle, &PauseScreenUI::SetShowMilliseconds);
    toggle(_showBestTimeToggle, &PauseScreenUI::SetShowBestTime);
    toggle(_showLapCounterToggle, &PauseScreenUI::SetShowLapCounter);
    toggle(_fullscreenToggle, &PauseScreenUI::SetFullscreen);
    toggle(_showSplitsToggle, &PauseScreenUI::SetShowSplits);
    toggle(_splitTimerToggle, &PauseScreenUI::SetSplitTimer);
    toggle(_inputDisplayToggle, &PauseScreenUI::SetInputDisplay);
    toggle(_ghostToggle, &PauseScreenUI::SetGhost);
    // Resuming goes through PauseButtonUI, so that its flag, this screen and the time scale change
    // together. The test of _isPaused keeps a click on a screen that is already closing from
    // pausing again.
    if (engine::UIButton* b = _resumeButton.get())
        b->AddListener([] { if (PauseButtonUI* pause = PauseButtonUI::Instance; pause && pause->_isPaused) pause->Toggle(); });
    // The button's position is the page's number: the third button, i = 2, opens _subMenus[2].
    // Back uses the same pairing in reverse.
    for (size_t i = 0; i < _submenuButtons.size(); ++i)
        if (engine::UIButton* b = _submenuButtons[i].get()) b->AddListener([this, i] { ShowSubmenu(static_cast<int>(i)); });
    for (engine::Ref<engine::UIButton>& back : _backButtons)
        if (engine::UIButton* b = back.get()) b->AddListener([this] { Back(); });
    for (size_t i = 0; i < _stageSelectButtons.size(); ++i)
        if (engine::UIButton* b = _stageSelectButtons[i].get()) b->AddListener([this, i] { StageSelect(static_cast<int>(i)); });
    for (size_t i = 0; i < _keyBindButtons.size(); ++i)
        if (engine::UIButton* b = _keyBindButtons[i].get()) b->AddListener([this, i] { AssignBinding(i); });
    if (engine::UIButton* b = _restoreDefaultsButton.get()) b->AddListener([this] { RestoreDefaultMapping(); });
    for (SiteLink& link : _links)
        if (engine::UIButton* b = link._button.get()) {
            // The listener holds its own copy of the address, so it does not depend on the entry
            // in _links staying where it is.
            std::string address = link._address;
            b->AddListener([this, address] { OpenSite(address); });
        }
}

// ---------------------------------------------------------------- showing and hiding

void PauseScreenUI::Show(bool instant) {
    // PauseButtonUI sets the time scale itself only when it has no screen, so with one the pause
    // rests on this line and on its counterpart in Hide.
    engine::Current().time.timeScale = 0;
    UpdateKeyBindText();
    UpdateVolumeSliders();
    UpdateMiscSettings();
    UpdateStageButtons();
    // Each opening starts from the main list, whatever page was up when the screen last closed.
    // These changes are instant; only the screen as a whole follows the caller's choice.
    if (BaseUI* main = _mainMenu.get()) main->Show(true);
    if (BaseUI* sub = _subMenu.get()) sub->Hide(true);
    for (engine::Ref<engine::GameObject>& page : _subMenus)
        if (engine::GameObject* p = page.get()) p->SetActive(false);
    if (TextUI* version = _versionText.get()) version->SetText(engine::Application::Version());
    // Comes before SetFocus, which would otherwise mark an item on the page left open last time.
    _page = -1;
    SetFocus(0);
    // Taking the pointer's present place as the starting point keeps a mouse that merely rests
    // over an item from pulling the focus off the first one.
    _lastMouse = engine::Current().input.mousePosition();
    BaseScreenUI::Show(instant);
}

void PauseScreenUI::Hide(bool instant) {
    // This also runs when PauseButtonUI hides the screen at creation, so a scene begins with time
    // running.
    engine::Current().time.timeScale = 1;
    BaseScreenUI::Hide(instant);
}

bool PauseScreenUI::Paused() const { return PauseButtonUI::Instance && PauseButtonUI::Instance->_isPaused; }

void PauseScreenUI::UpdateVolumeSliders() {
    AudioManager* audio = AudioManager::Instance;
    if (!audio) return;
    // Set without notifying, because the pause flag is already up when Show gets here: the
    // Paused() test in SetSFXVolume would let the call through and save the settings again.
    if (engine::UISlider* s = _sfxSlider.get()) s->SetValueWithoutNotify(audio->_globalSfxVolume);
    if (engine::UISlider* s = _musicSlider.get()) s->SetValueWithoutNotify(audio->_globalMusicVolume);
}

void PauseScreenUI::UpdateMiscSettings() {
    // Toggles whose owner is absent keep their last look. As with the sliders, none of them
    // notifies, or opening the menu would play clicks and write settings.
    if (CameraController* cam = CameraController::Instance) {
        if (engine::UIToggle* t = _predictiveCameraToggle.get()) t->SetIsOnWithoutNotify(cam->_isDynamic);
        if (engine::UIToggle* t = _cameraShakeToggle.get()) t->SetIsOnWithoutNotify(cam->_canCameraShake);
    }
    if (Main* main = Main::Instance) {
        if (engine::UIToggle* t = _showMillisecondsToggle.get()) t->SetIsOnWithoutNotify(main->_showMilliseconds);
        if (engine::UIToggle* t = _showBestTimeToggle.get()) t->SetIsOnWithoutNotify(main->_showBestTime);
        if (engine::UIToggle* t = _showLapCounterToggle.get()) t->SetIsOnWithoutNotify(main->_showLapCounter);
        if (engine::UIToggle* t = _showSplitsToggle.get()) t->SetIsOnWithoutNotify(main->_showSplits);
    }
    if (engine::UIToggle* t = _splitTimerToggle.get()) t->SetIsOnWithoutNotify(Settings::ReadBool(SettingsKeys::SplitTimer));
    // A live display's own flag takes precedence; the stored setting stands in when there is no
    // display in the scene. The ghost toggle below works alike.
    if (engine::UIToggle* t = _inputDisplayToggle.get())
        t->SetIsOnWithoutNotify(InputDisplayUI::Instance ? InputDisplayUI::Instance->_show : Settings::ReadBool(SettingsKeys::InputDisplay));
    if (engine::UIToggle* t = _ghostToggle.get())
        t->SetIsOnWithoutNotify(GhostRunner::Instance ? GhostRunner::Instance->_show : Settings::ReadBool(SettingsKeys::Ghost));
    if (engine::UIToggle* t = _fullscreenToggle.get()) t->SetIsOnWithoutNotify(Settings::ReadBool(SettingsKeys::Fullscreen));
}

// Buttons for stages the course does not have are put away; the start stage wears its colour.
void PauseScreenUI::UpdateStageButtons() {
    // -1 means the number of stages is unknown, and then the buttons' visibility is left as it is.
    // With 3 stages and 5 buttons, indices 0 to 2 are shown, 3 and 4 hidden.
    int stages = StageManager::Instance ? static_cast<int>(StageManager::Instance->_stages.size()) : -1;
    for (size_t i = 0; i < _stageSelectButtons.size(); ++i) {
        engine::UIButton* b = _stageSelectButtons[i].get();
        if (!b) continue;
        if (stages >= 0) b->gameObject().SetActive(static_cast<int>(i) < stages);
        if (engine::UIImage* image = ButtonImage(b)) {
            // Stage 0 is the ordinary start and gets no highlight. With s_resetStage at 2, button
            // 2 takes the active colour and the others return to their remembered ones, which also
            // clears an earlier highlight.
            if (StageManager::s_resetStage != 0 && static_cast<int>(i) == StageManager::s_resetStage) image->color = _activeResetStageColor;
            else if (i < _stageButtonColors.size()) image->color = _stageButtonColors[i];
        }
    }
}

// ---------------------------------------------------------------- settings

void PauseScreenUI::SetSFXVolume(float v) {
    AudioManager* audio = AudioManager::Instance;
    // Changes count only while paused. The new value is stored on each call, so a drag that
    // reports several values saves several times.
    if (!Paused() || !audio) return;
    audio->_globalSfxVolume = v;
    audio->SaveAudioSettings();
}

void PauseScreenUI::OnSfxSliderDragEnd() {
    // Lets the player hear the new level. It waits for the end of a drag rather than sounding at
    // each value on the way; Navigate calls it after a key step.
    if (AudioManager* audio = AudioManager::Instance) audio->PlayOneShot(_sfxTestClips, _sfxTestClipVolume);
}

void PauseScreenUI::SetMusicVolume(float v) {
    AudioManager* audio = AudioManager::Instance;
    if (!Paused() || !audio) return;
    audio->_globalMusicVolume = v;
    audio->SaveAudioSettings();
}

void PauseScreenUI::DoClickFeedback() {
    if (AudioManager* audio = AudioManager::Instance) audio->PlayUIClick();
}

// The toggle setters from here to SetGhost share one shape: ignore the change unless paused, play
// the click, then pass the value to whatever owns it. The owner, where it is a component, may be
// absent.
void PauseScreenUI::SetPredictiveCamera(bool b) {
    if (!Paused()) return;
    DoClickFeedback();
    if (CameraController* cam = CameraController::Instance) cam->SetIsDynamic(b);
}

void PauseScreenUI::SetCameraShake(bool b) {
    if (!Paused()) return;
    DoClickFeedback();
    if (CameraController* cam = CameraController::Instance) cam->SetCanShake(b);
}

void PauseScreenUI::SetShowMilliseconds(bool b) {
    if (!Paused()) return;
    DoClickFeedback();
    if (Main* main = Main::Instance) main->SaveShowMilliseconds(b);
}

void PauseScreenUI::SetShowBestTime(bool b) {
    if (!Paused()) return;
    DoClickFeedback();
    if (Main* main = Main::Instance) main->SaveShowBestTimeSetting(b);
}

void PauseScreenUI::SetShowLapCounter(bool b) {
    if (!Paused()) return;
    DoClickFeedback();
    if (Main* main = Main::Instance) main->SaveShowLaps(b);
}

void PauseScreenUI::SetFullscreen(bool b) {
    if (!Paused()) return;
    DoClickFeedback();
    engine::Renderer& renderer = engine::Current().renderer();
    // The renderer is asked to flip, not given a state, so the flip is made only when the present
    // state differs. The setting is written in both cases.
    if (renderer.isFullscreen() != b) renderer.ToggleFullscreen();
    Settings::WriteBool(SettingsKeys::Fullscreen, b, /*save=*/true);
}

void PauseScreenUI::SetShowSplits(bool b) {
    if (!Paused()) return;
    DoClickFeedback();
    if (Main* main = Main::Instance) main->SaveShowSplits(b);
}

void PauseScreenUI::SetSplitTimer(bool b) {
    if (!Paused()) return;
    DoClickFeedback();
    SplitTimerLink::SaveEnabled(b);
}

void PauseScreenUI::SetInputDisplay(bool b) {
    if (!Paused()) return;
    DoClickFeedback();
    // SaveShow updates the live display and stores the choice. Without a display only the setting
    // is written, and one created later reads it in OnStart.
    if (InputDisplayUI* display = InputDisplayUI::Instance) display->SaveShow(b);
    else Settings::WriteBool(SettingsKeys::InputDisplay, b, /*save=*/true);
}

void PauseScreenUI::SetGhost(bool b) {
    if (!Paused()) return;
    DoClickFeedback();
    if (GhostRunner* ghost = GhostRunner::Instance) ghost->SaveShow(b);
    else Settings::WriteBool(SettingsKeys::Ghost, b, /*save=*/true);
}

// ---------------------------------------------------------------- pages

void PauseScreenUI::ShowSubmenu(int activeIndex) {
    DoClickFeedback();
    // At most one page stays active, the one whose index matches; an index outside the list
    // switches them all off.
    for (size_t i = 0; i < _subMenus.size(); ++i)
        if (engine::GameObject* p = _subMenus[i].get()) p->SetActive(static_cast<int>(i) == activeIndex);
    if (BaseUI* main = _mainMenu.get()) main->Hide(false);
    if (BaseUI* sub = _subMenu.get()) sub->Show(false);
    // An index without a page becomes -1, so _page is either the main list or a valid place in
    // _subMenus.
    _page = activeIndex >= 0 && activeIndex < static_cast<int>(_subMenus.size()) ? activeIndex : -1;
    SetFocus(0);
}

void PauseScreenUI::Back() {
    DoClickFeedback();
    if (BaseUI* sub = _subMenu.get()) sub->Hide(false);
    if (BaseUI* main = _mainMenu.get()) main->Show(false);
    // Back on the main menu, the focus returns to the item that opened the page.
    int opened = _page;
    _page = -1;
    // The first item is the fallback; the search below replaces it when it finds the opener. If
    // page 2 was opened by a button whose object is main item 3, the focus ends on 3.
    SetFocus(0);
    if (opened >= 0)
        for (size_t i = 0; i < _mainMenuItems.size(); ++i)
            if (opened < static_cast<int>(_submenuButtons.size()) && _submenuButtons[opened] &&
                _mainMenuItems[i].get() == &_submenuButtons[opened]->gameObject())
                SetFocus(static_cast<int>(i));
}

void PauseScreenUI::StageSelect(int stage) {
    // Stored before the restart is asked for. Being static, the value does not depend on this
    // screen surviving the restart, and UpdateStageButtons reads it for the highlight.
    StageManager::s_resetStage = stage;
    GameplayUtils::RestartGame(true);
}

void PauseScreenUI::QuitGame() {
    DoClickFeedback();
    engine::Current().ads->QuitGame();
}

void PauseScreenUI::OpenSite(const std::string& site) {
    DoClickFeedback();
    engine::Application::OpenUrl(site);
}

// ---------------------------------------------------------------- focus

const std::vector<engine::Ref<engine::GameObject>>* PauseScreenUI::Items() const {
    // The list that _page selects. A page beyond the end of _pageItems has no list and gives null,
    // which callers must check.
    if (_page < 0) return &_mainMenuItems;
    if (_page < static_cast<int>(_pageItems.size())) return &_pageItems[_page];
    return nullptr;
}

engine::GameObject* PauseScreenUI::FocusedItem() const {
    const auto* items = Items();
    // Null also comes back when the entry itself is unset, so a valid _focus is no promise of an
    // item.
    if (!items || _focus < 0 || _focus >= static_cast<int>(items->size())) return nullptr;
    return (*items)[_focus].get();
}

std::string PauseScreenUI::PageName() const {
    if (_page < 0) return "Main";
    // A page whose object is missing is named by its number instead, such as "2".
    engine::GameObject* p = _page < static_cast<int>(_subMenus.size()) ? _subMenus[_page].get() : nullptr;
    return p ? p->name : std::to_string(_page);
}

namespace {
// Looks at the item's own switch, not at its parents', so items on a hidden page still count as
// usable.
bool Usable(const engine::GameObject* item) { return item && item->activeSelf(); }
void Mark(engine::GameObject* item, bool on) {
    if (!item) return;
    // The marker is a child named "Focus"; an item without one can hold the focus but shows
    // nothing.
    if (engine::Transform* marker = item->transform().Find("Focus")) marker->gameObject().SetActive(on);
}
}  // namespace

// Every marker of every list goes off, then the one focused comes on: pages share no items.
void PauseScreenUI::SetFocus(int index) {
    auto clear = [](std::vector<engine::Ref<engine::GameObject>>& list) {
        for (auto& item : list) Mark(item.get(), false);
    };
    clear(_mainMenuItems);
    for (auto& list : _pageItems) clear(list);
    const auto* items = Items();
    // With no list or an empty one the focus rests at 0 and nothing is marked.
    if (!items || items->empty()) { _focus = 0; return; }
    int n = static_cast<int>(items->size());
    // Wraps any index into the list. C++ keeps the sign in %, hence the added n: with 5 items, -1
    // becomes 4, 5 becomes 0 and 7 becomes 2.
    index = ((index % n) + n) % n;
    // Items put away (a stage the course lacks, the quit button on the web) are stepped over.
    for (int tries = 0; tries < n && !Usable((*items)[index].get()); ++tries) index = (index + 1) % n;
    // When no item is usable, n steps have brought the index back to where it began, and that item
    // takes the focus regardless.
    _focus = index;
    Mark(FocusedItem(), true);
}

void PauseScreenUI::OnUpdate() {
    // While a key is being assigned the press belongs to HandleAssignUp; read here as well, it
    // would move the focus or close the page.
    if (!Paused() || assigning()) return;
    PauseButtonUI* pause = PauseButtonUI::Instance;
    if (pause && pause->toggledFrame() == engine::Current().time.frameCount) return;  // the press that opened us
    Navigate();
}

void PauseScreenUI::Navigate() {
    engine::Input& in = engine::Current().input;
    const auto* items = Items();
    if (!items) return;
    // The pointer takes the focus with it wherever it goes over an item.
    engine::Vec2 mouse = in.mousePosition();
    // Only a moving pointer counts. One lying still over an item would otherwise take the focus
    // back after each key press.
    if (mouse.x != _lastMouse.x || mouse.y != _lastMouse.y) {
        _lastMouse = mouse;
        for (size_t i = 0; i < items->size(); ++i)
            if (Usable((*items)[i].get()) && engine::UIContainsScreenPoint(*(*items)[i], mouse) &&
                static_cast<int>(i) != _focus)
                SetFocus(static_cast<int>(i));
    }

    // Read also updates _stickHeld, so it is called once a frame: a second call would find the
    // stick already held and report no step.
    MenuInput::Actions a = MenuInput::Read(in, _stickHeld);
    if (a.back) {
        if (_page >= 0) Back();
        else if (PauseButtonUI* pause = PauseButtonUI::Instance) pause->Toggle();
        // Back may have changed _page, which leaves items pointing at the old list. Leaving here
        // also drops any other action from the same frame.
        return;
    }
    if (a.vertical != 0) {
        int n = static_cast<int>(items->size());
        int next = _focus;
        // Step over items that are put away, in the direction of travel.
        for (int tries = 0; tries < n; ++tries) {
            // With 4 items, going up from 0 gives (-1 % 4 + 4) % 4 = 3; if item 3 is put away, the
            // next try is 2. SetFocus alone would not do, as it steps forwards only: going up from
            // 2 to a hidden 1, it would land on 2 again.
            next = ((next + a.vertical) % n + n) % n;
            if (Usable((*items)[next].get())) break;
        }
        DoClickFeedback();
        SetFocus(next);
    }
    // Fetched after the move, so a sideways or confirming press in the same frame acts on the
    // newly focused item.
    engine::GameObject* item = FocusedItem();
    if (!item) return;
    // The item may be a row that holds its widget further down. When it has several kinds,
    // sideways presses favour the slider over the toggle, and confirming favours the toggle over
    // the button.
    engine::UISlider* slider = item->GetComponentInChildren<engine::UISlider>();
    engine::UIToggle* toggle = item->GetComponentInChildren<engine::UIToggle>();
    engine::UIButton* button = item->GetComponentInChildren<engine::UIButton>();
    if (a.horizontal != 0) {
        if (slider) {
            // Steps land on tenths, whatever a drag left behind.
            float v = std::round((slider->value + 0.1f * static_cast<float>(a.horizontal)) * 10.0f) / 10.0f;
            // A slider dragged to 0.37 goes right to 0.5, as 0.47 rounds up, and left to 0.3, as
            // 0.27 does.
            slider->SetValue(v);
            // A key step has no drag to end, so the test sound is asked for directly.
            if (slider == _sfxSlider.get()) OnSfxSliderDragEnd();
        } else if (toggle) {
            // Left and right do the same: either one flips the toggle.
            toggle->SetIsOn(!toggle->isOn);
        }
    }
    if (a.confirm) {
        if (toggle) toggle->SetIsOn(!toggle->isOn);
        else if (button && button->interactable) button->Click();
    }
}

// ---------------------------------------------------------------- key rebinding

engine::UIText* PauseScreenUI::BindingLabel(size_t index) const {
    // The order is a contract: an index means the same control here, in _keyBindButtons and in
    // PlayerController::BINDINGS. Reordering one of them alone would show or store a key under the
    // wrong control.
    const engine::Ref<engine::UIText>* labels[] = {&_moveLeft, &_moveRight, &_swordLeft, &_swordRight,
                                                   &_checkpoint, &_fullReset, &_interact, &_drink};
    return index < std::size(labels) ? labels[index]->get() : nullptr;
}

void PauseScreenUI::AssignMoveLeft() { AssignBinding(0); }
void PauseScreenUI::AssignMoveRight() { AssignBinding(1); }
void PauseScreenUI::AssignSwordLeft() { AssignBinding(2); }
void PauseScreenUI::AssignSwordRight() { AssignBinding(3); }
void PauseScreenUI::AssignCheckpoint() { AssignBinding(4); }
void PauseScreenUI::AssignFullReset() { AssignBinding(5); }
void PauseScreenUI::AssignInteract() { AssignBinding(6); }
void PauseScreenUI::AssignDrink() { AssignBinding(7); }

void PauseScreenUI::AssignBinding(size_t index) {
    engine::UIText* label = BindingLabel(index);
    // The index must be good for both tables, since the routine uses it for BINDINGS after the
    // label has been found here.
    if (!label || index >= PlayerController::BINDING_COUNT) return;
    _assignRoutine = engine::StartRoutine(this, HandleAssignUp(label, index));
}

engine::Routine PauseScreenUI::HandleAssignUp(engine::UIText* label, size_t binding) {
    // The routine lives on over many frames, so after a wait the label is fetched again through
    // this reference and tested, rather than used through the raw pointer.
    engine::Ref<engine::UIText> labelRef(label);
    DoClickFeedback();
    _lastLabel = labelRef;
    label->color = _assignIndicatorColor;
    // The press that started the assignment is not its answer.
    co_await engine::WaitEndOfFrame{};
    engine::Input& in = engine::Current().input;
    bool keyAssigned = false;
    while (!keyAssigned) {
        // A press that matches none of the named codes leaves keyAssigned false, and the loop
        // waits for another.
        co_await engine::WaitUntil{[&in] { return in.anyKeyDown(); }};
        // A left click, Escape or the pad's B give up: a keyboard-only or pad-only player must
        // be able to, and Escape bound would also pause the game at every use.
        if (in.GetMouseButtonDown(0) || in.GetKeyDown(engine::KeyCode::Escape) || in.GetKeyDown(MenuInput::PAD_B)) {
            CancelMapping();
            // CancelMapping has just turned the label white; the default colour replaces that at
            // once. The text was never changed, so it still shows the old key.
            if (engine::UIText* l = labelRef.get()) l->color = _defaultKeyColor;
            co_return;
        }
        for (int code : ENUM_VALUES()) {
            if (!in.GetKeyDown(code)) continue;
            if (AudioManager* audio = AudioManager::Instance) audio->PlayOneShot(_keyBindSfx, _keyBindSfxVolume);
            PlayerController* pc = PlayerController::Instance;
            // BINDINGS holds pointers to the controller's members, so one line serves all the
            // controls. The field is written before SaveKeyMapping is called below.
            if (pc) pc->*PlayerController::BINDINGS[binding].field = code;
            if (engine::UIText* l = labelRef.get()) l->SetText(KeyCodeToString(code));
            keyAssigned = true;
            if (pc) pc->SaveKeyMapping();
            // One press binds one key: the first match ends the search, even if more keys went
            // down in that frame.
            break;
        }
    }
    if (engine::UIText* l = labelRef.get()) l->color = _defaultKeyColor;
}

std::string PauseScreenUI::KeyCodeToString(int key) {
    std::string name = engine::KeyCodeName(key);
    // A code without a name is shown as its number. Otherwise the words below are cut out wherever
    // they occur, so "LeftArrow" reads "Left" and "Alpha1" reads "1".
    if (name.empty()) return std::to_string(key);
    for (const char* word : {"Alpha", "Arrow"})
        for (size_t at; (at = name.find(word)) != std::string::npos;) name.erase(at, std::char_traits<char>::length(word));
    return name;
}

void PauseScreenUI::UpdateKeyBindText() {
    PlayerController* pc = PlayerController::Instance;
    // Without a controller the labels keep the text they have.
    if (!pc) return;
    for (size_t i = 0; i < PlayerController::BINDING_COUNT; ++i)
        if (engine::UIText* label = BindingLabel(i)) label->SetText(KeyCodeToString(pc->*PlayerController::BINDINGS[i].field));
}

void PauseScreenUI::CancelMapping() {
    // Only the colour changes here; ending the wait is left to the routine.
    if (engine::UIText* label = _lastLabel.get()) label->color = engine::Color{1, 1, 1, 1};
}

void PauseScreenUI::RestoreDefaultMapping() {
    DoClickFeedback();
    if (AudioManager* audio = AudioManager::Instance) audio->PlayOneShot(_restoreDefaultSfx, _restoreDefaultSfxVolume);
    // Comes before the labels are rewritten, because UpdateKeyBindText reads the controller's
    // fields.
    if (PlayerController* pc = PlayerController::Instance) pc->RestoreDefaultKeyMapping();
    UpdateKeyBindText();
}
