#include "ui/AchievementBannerUI.h"

#include <algorithm>

#include "core/Main.h"
#include "platform/app/engine.h"
#include "platform/ui/rect.h"
#include "ui/BaseScreenUI.h"
#include "ui/BaseUI.h"
#include "ui/TextUI.h"

REGISTER_ASSET(AchievementTexts);
REGISTER_COMPONENT(AchievementBannerUI);

AchievementText AchievementTexts::Find(AchievementId id) const {
    for (const AchievementText& t : _texts)
        if (t._id == static_cast<int>(id)) return t;
    AchievementText fallback;
    fallback._id = static_cast<int>(id);
    fallback._title = std::string(AchievementName(id));
    return fallback;
}

void AchievementBannerUI::Reflect(engine::FieldReader& r) {
    r("_panel", _panel);
    r("_title", _title);
    r("_description", _description);
    r("_backing", _backing);
    r("_texts", _texts);
    r("_showTime", _showTime);
    r("_winScreenPos", _winScreenPos);
    r("_winScreenOutPos", _winScreenOutPos);
    r("_winScreenScale", _winScreenScale);
}

bool AchievementBannerUI::BesideTheWinScreen() const {
    Main* main = Main::Instance;
    return main && (main->_state == GameState::Ending || main->_state == GameState::Complete);
}

// A hidden panel is put at the chosen place's off-screen point, so it slides in from there.
void AchievementBannerUI::TakePlace(bool besideTheWinScreen) {
    auto* screen = dynamic_cast<BaseScreenUI*>(_panel.get());
    if (!screen) return;
    engine::Transform& t = screen->transform();
    if (!_placeKept) {
        _placeKept = true;
        _ownPos = screen->_originalPos;
        _ownOutPos = screen->_outPos;
        _ownScale = t.localScale();
    }
    if (!besideTheWinScreen) {
        screen->_originalPos = _ownPos;
        screen->_outPos = _ownOutPos;
        t.SetLocalScale(_ownScale);
    } else {
        // The panel has no rectangle of its own: its parts are laid out about the middle of its
        // parent's, and the scale shortens that distance too. Both points are moved back by as
        // much, so the banner's middle lands where the place says.
        float s = _winScreenScale;
        engine::Vec3 shift{0, 0, 0};
        engine::UIFrame frame;
        if (engine::Transform* parent = t.parent(); parent && engine::FindUIFrame(parent->gameObject(), frame)) {
            engine::Vec2 middle = (frame.box.min + frame.box.max) * 0.5f;
            shift = {middle.x * (1 - s), middle.y * (1 - s), 0};
        }
        screen->_originalPos = {_winScreenPos.x + shift.x, _winScreenPos.y + shift.y, _winScreenPos.z};
        engine::Vec2 size = BaseScreenUI::SCREEN_SIZE;
        screen->_outPos = {_winScreenOutPos.x + shift.x / size.x, _winScreenOutPos.y + shift.y / size.y, 0};
        t.SetLocalScale({s, s, 1});
    }
    t.SetLocalPosition(screen->OffScreenPoint());
}

bool AchievementBannerUI::ScreenBox(engine::Vec2& min, engine::Vec2& max) const {
    engine::GameObject* backing = _backing.get();
    engine::UIFrame frame;
    if (_showing == AchievementId::UNDEFINED || !backing || !backing->activeInHierarchy() ||
        !engine::FindUIFrame(*backing, frame))
        return false;
    engine::Vec2 a = frame.toScreen.Apply(frame.box.min), b = frame.toScreen.Apply(frame.box.max);
    min = {std::min(a.x, b.x), std::min(a.y, b.y)};
    max = {std::max(a.x, b.x), std::max(a.y, b.y)};
    return true;
}

void AchievementBannerUI::ShowAchievement(AchievementId id) {
    _queue.push_back(id);
    SetUpdateIdle(false);
}

void AchievementBannerUI::OnUpdate() {
    BaseUI* panel = _panel.get();
    if (!panel) return;
    if (_showing != AchievementId::UNDEFINED) {
        // The run ended under a banner in the top place, where the win screen's heading comes:
        // it leaves now and comes back in full beside the win screen.
        if (!_showingBeside && BesideTheWinScreen() && _timer > panel->_transitionOutTime) {
            _queue.push_front(_showing);
            _timer = panel->_transitionOutTime + engine::Current().time.unscaledDeltaTime;
        }
        float before = _timer;
        _timer -= engine::Current().time.unscaledDeltaTime;
        // Away once its time is up; the next one waits until the slide-out has finished.
        if (before > panel->_transitionOutTime && _timer <= panel->_transitionOutTime) panel->Hide(false);
        if (_timer > 0) return;
        _showing = AchievementId::UNDEFINED;
    }
    if (_queue.empty()) {
        // Most of a run no banner is up or waiting: it leaves the frame's walk until one comes.
        SetUpdateIdle(true);
        return;
    }
    _showing = _queue.front();
    _queue.pop_front();
    AchievementText text = _texts ? _texts->Find(_showing) : AchievementText{static_cast<int>(_showing), std::string(AchievementName(_showing)), ""};
    if (TextUI* title = _title.get()) title->SetText(text._title);
    if (TextUI* description = _description.get()) description->SetText(text._description);
    _showingBeside = BesideTheWinScreen();
    TakePlace(_showingBeside);
    panel->Show(false);
    _timer = panel->_transitionInDelay + panel->_transitionInTime + _showTime + panel->_transitionOutTime;
}
