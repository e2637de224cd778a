#include "characters/DialogUI.h"

#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "platform/core/tween.h"
#include "platform/ui/text.h"

REGISTER_COMPONENT(DialogUI);

void DialogUI::Reflect(engine::FieldReader& r) {
    r("_dialogIndicator", _dialogIndicator);
    r("_text", _text);
    r("_showTime", _showTime);
    r("_timePerChar", _timePerChar);
    r("_talkSfxVolume", _talkSfxVolume);
    r("_talkSfx", _talkSfx);
}

void DialogUI::OnCreate() {
    if (engine::UIText* text = _text.get()) text->gameObject().SetActive(false);
}

void DialogUI::ShowDialog(const std::string& dialog) {
    engine::UIText* text = _text.get();
    if (!text || dialog.empty()) return;
    _dialog = dialog;
    _showing = true;
    text->SetText(dialog);
    engine::GameObject& bubble = text->gameObject();
    bubble.SetActive(true);
    bubble.transform().SetLocalScale({0.1f, 0.1f, 0.1f});
    engine::TweenService& tweens = engine::Current().tweens();
    tweens.Cancel(&bubble);  // a shrink in progress must not switch the new line off
    tweens.Scale(bubble.transform(), {1, 1, 1}, _showTime).SetEase(engine::Ease::OutBack);
}

void DialogUI::Hide() {
    engine::UIText* text = _text.get();
    if (!text) return;
    _showing = false;
    engine::Ref<engine::GameObject> bubble(&text->gameObject());
    engine::TweenService& tweens = engine::Current().tweens();
    tweens.Cancel(bubble.get());
    tweens.Scale(bubble->transform(), {0.1f, 0.1f, 0.1f}, _showTime).SetEase(engine::Ease::InBack).OnComplete([bubble] {
        if (engine::GameObject* go = bubble.get()) go->SetActive(false);
    });
}
