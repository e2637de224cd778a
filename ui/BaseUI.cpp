#include "ui/BaseUI.h"

#include "audio/AudioManager.h"
#include "platform/content/content.h"
#include "platform/core/ease_field.h"
#include "platform/app/engine.h"
#include "platform/core/tween.h"

REGISTER_COMPONENT(BaseUI);

void BaseUI::Reflect(engine::FieldReader& r) {
    r("_transitionInTime", _transitionInTime);
    r("_transitionInDelay", _transitionInDelay);
    engine::ReadEase(r, "_transitionInEase", _transitionInEase);
    r("_transitionOutTime", _transitionOutTime);
    r("_transitionOutDelay", _transitionOutDelay);
    engine::ReadEase(r, "_transitionOutEase", _transitionOutEase);
}

void BaseUI::OnCreate() { Init(); }

void BaseUI::Init() {
    _initialized = true;
}

// The switch is a delayed call on the element's object even with no delay, so it always lands
// in the tweening service's next update, after whatever else asked for this element this frame.
void BaseUI::Show(bool) {
    engine::Ref<engine::GameObject> go(&gameObject());
    engine::Current().tweens().DelayedCall(_transitionInDelay, [go] { if (go) go->SetActive(true); }, &gameObject());
}

void BaseUI::Hide(bool) {
    engine::Ref<engine::GameObject> go(&gameObject());
    engine::Current().tweens().DelayedCall(_transitionOutDelay, [go] { if (go) go->SetActive(false); }, &gameObject());
}

void BaseUI::PlayDefaultClickSound() {
    if (AudioManager* audio = AudioManager::Instance) audio->PlayOneShot(audio->_uiClickSfx, audio->_clickVolume);
}
