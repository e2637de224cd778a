#include "world/TutorialTrigger.h"

#include <algorithm>

#include "core/EventManager.h"
#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "platform/input/keycodes.h"
#include "platform/render/render.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "player/PlayerController.h"
#include "ui/TextUI.h"

REGISTER_COMPONENT(TutorialTrigger);

namespace {
// The bindings a hint may name, by their settings names.
constexpr const char* kControls[] = {
    PlayerController::MOVE_LEFT_KEY,  PlayerController::MOVE_RIGHT_KEY, PlayerController::SWORD_LEFT_KEY,
    PlayerController::SWORD_RIGHT_KEY, PlayerController::CHECKPOINT_KEY, PlayerController::FULL_RESET_KEY,
    PlayerController::INTERACT_KEY,   PlayerController::DRINK_KEY,
};

bool IsControl(const std::string& name) {
    for (const char* c : kControls)
        if (name == c) return true;
    return false;
}
}  // namespace

void TutorialTrigger::Reflect(engine::FieldReader& r) {
    r("_text", _text);
    r("_showDelay", _showDelay);
    r("_showOnGameState", _showOnGameState);
    r("_showOnEntry", _showOnEntry);
    r("_completeOnExit", _completeOnExit);
    r("_controls", _controls);
    // A misspelt control would show "?" on screen for good: better to say so when the file loads.
    std::string field = (r.path().empty() ? std::string() : r.path() + ".") + "_controls";
    for (size_t i = 0; i < _controls.size(); ++i)
        if (!IsControl(_controls[i]))
            r.context().Error(field + "[" + std::to_string(i) + "]",
                              "no such control: \"" + _controls[i] + "\" (MoveLeft, MoveRight, SwordLeft, SwordRight, "
                              "Checkpoint, FullReset, Interact or Drink)");
}

void TutorialTrigger::OnCreate() {
    s_all.push_back(this);
    EventManager::onGameStarted.Register(this, &TutorialTrigger::OnGameStart);
}

void TutorialTrigger::OnDestroy() {
    EventManager::onGameStarted.Unregister(this, &TutorialTrigger::OnGameStart);
    std::erase(s_all, this);
}

void TutorialTrigger::OnGameStart() {
    if (_showOnGameState) Show();
}

// Which collider it is is left to the scene's layers: only the hero's body meets this area.
void TutorialTrigger::OnTriggerEnter(engine::Collider&) {
    if (_showOnEntry) Show();
}

void TutorialTrigger::OnTriggerExit(engine::Collider&) {
    if (_completeOnExit) Complete();
}

void TutorialTrigger::Show() {
    if (_shown) return;
    FillControls();
    FitWords();
    if (TextUI* text = _text.get()) text->FadeIn(1.0f, _showDelay, nullptr);
    _shown = true;
    SetUpdateIdle(false);
}

void TutorialTrigger::Complete() {
    if (_completed || !_shown) return;
    if (TextUI* text = _text.get()) text->FadeOut(1.0f, 0, nullptr);
    _completed = true;
    // Most of a course's hints are done with for most of a run: a done one leaves the frame's
    // update walk for good, as it has nothing left to do there.
    SetUpdateIdle(true);
}

// A binding changed on the pause screen shows in the hint at once.
void TutorialTrigger::OnUpdate() {
    // A hint done with never shows or sizes its box again: it only fades away as it is drawn.
    if (_completed) return;
    // A hint waiting to show warms its words once and then leaves the frame's walk until it
    // shows: a window resized meanwhile is seen then, as a zoom is.
    if (!_shown) {
        if (_scaleWatch.WindowMoved()) KeepWarm();
        SetUpdateIdle(true);
        return;
    }
    KeepWarm();
    if (!_controls.empty()) FillControls();
}

// Before the hint shows: sizing its box in the frame it fades in then draws no glyphs. Its words
// are known before then, so laying them out is the warm-up (the key names of its bindings are
// laid out when it shows, with the words they go into). A bubble, which cannot know its lines,
// warms every printable character instead: dozens of times the work, in the frame a stage loads.
void TutorialTrigger::KeepWarm() {
    TextUI* hint = _text.get();
    engine::UIText* label = hint ? hint->_text.get() : nullptr;
    engine::UICanvas* canvas = Canvas();
    float scale = 0;
    if (canvas && _scaleWatch.Moved(*canvas, scale) && scale != _warmScale) {
        _warmScale = scale;
        label->LayOut(engine::Current().renderer(), _warmScale, 0);
    }
}

namespace {
// A key as the rebinding page shows it: its name without "Alpha" and "Arrow" (7, Left, Space),
// or its number when it has no name.
std::string KeyText(int code) {
    std::string name = engine::KeyCodeName(code);
    if (name.empty()) return std::to_string(code);
    for (const char* cut : {"Alpha", "Arrow"})
        for (size_t at; (at = name.find(cut)) != std::string::npos;) name.erase(at, std::char_traits<char>::length(cut));
    return name;
}

int BoundKey(const PlayerController& pc, const std::string& control) {
    if (control == PlayerController::MOVE_LEFT_KEY) return pc._moveLeftKey;
    if (control == PlayerController::MOVE_RIGHT_KEY) return pc._moveRightKey;
    if (control == PlayerController::SWORD_LEFT_KEY) return pc._swordLeftKey;
    if (control == PlayerController::SWORD_RIGHT_KEY) return pc._swordRightKey;
    if (control == PlayerController::CHECKPOINT_KEY) return pc._checkPointKey;
    if (control == PlayerController::FULL_RESET_KEY) return pc._fullResetKey;
    if (control == PlayerController::INTERACT_KEY) return pc._interactKey;
    if (control == PlayerController::DRINK_KEY) return pc._drinkKey;
    return engine::KeyCode::None;
}
}  // namespace

void TutorialTrigger::FillControls() {
    PlayerController* pc = PlayerController::Instance;
    TextUI* text = _text.get();
    if (!pc || !text || _controls.empty()) return;
    // Checked every frame while the hint is up, so the check itself allocates nothing.
    bool same = _shownKeys.size() == _controls.size();
    for (size_t i = 0; same && i < _controls.size(); ++i) same = _shownKeys[i] == BoundKey(*pc, _controls[i]);
    if (same) return;
    _shownKeys.clear();
    for (const std::string& control : _controls) _shownKeys.push_back(BoundKey(*pc, control));
    const std::vector<int>& keys = _shownKeys;
    std::vector<FormatArg> names;
    for (int key : keys) names.push_back(FormatArg(KeyText(key)));
    text->SetText(names);
    FitWords();
}

engine::UICanvas* TutorialTrigger::Canvas() {
    TextUI* hint = _text.get();
    engine::UIText* label = hint ? hint->_text.get() : nullptr;
    if (label && !_canvas) _canvas = label->gameObject().GetComponentInParent<engine::UICanvas>();
    return label ? _canvas.get() : nullptr;
}

// Measured as the label draws them, at its canvas's pixel scale. Only ever wider than authored:
// the words are centred, so a wider box leaves them where they were.
void TutorialTrigger::FitWords() {
    TextUI* hint = _text.get();
    engine::UIText* label = hint ? hint->_text.get() : nullptr;
    auto* rect = label ? label->gameObject().GetComponent<engine::UIRect>() : nullptr;
    engine::UICanvas* canvas = Canvas();
    if (!rect || !canvas) return;
    if (_authoredWidth <= 0) _authoredWidth = rect->size.x;
    engine::Vec2 words = label->LayOut(engine::Current().renderer(), canvas->scale(), 0);
    rect->size.x = std::max(_authoredWidth, words.x + 2 * (_margin + label->padding.x));
}

std::string TutorialTrigger::VisibleText() const {
    TextUI* text = _text.get();
    if (!text || !text->gameObject().activeInHierarchy() || text->alpha() <= 0) return {};
    return text->text();
}
