#include "ui/AchievementBannerUI.h"

#include "platform/app/engine.h"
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
    r("_texts", _texts);
    r("_showTime", _showTime);
}

void AchievementBannerUI::ShowAchievement(AchievementId id) { _queue.push_back(id); }

void AchievementBannerUI::OnUpdate() {
    BaseUI* panel = _panel.get();
    if (!panel) return;
    if (_showing != AchievementId::UNDEFINED) {
        float before = _timer;
        _timer -= engine::Current().time.unscaledDeltaTime;
        // Away once its time is up; the next one waits until the slide-out has finished.
        if (before > panel->_transitionOutTime && _timer <= panel->_transitionOutTime) panel->Hide(false);
        if (_timer > 0) return;
        _showing = AchievementId::UNDEFINED;
    }
    if (_queue.empty()) return;
    _showing = _queue.front();
    _queue.pop_front();
    AchievementText text = _texts ? _texts->Find(_showing) : AchievementText{static_cast<int>(_showing), std::string(AchievementName(_showing)), ""};
    if (TextUI* title = _title.get()) title->SetText(text._title);
    if (TextUI* description = _description.get()) description->SetText(text._description);
    panel->Show(false);
    _timer = panel->_transitionInDelay + panel->_transitionInTime + _showTime + panel->_transitionOutTime;
}
