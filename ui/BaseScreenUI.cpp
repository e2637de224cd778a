#include "ui/BaseScreenUI.h"

#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "platform/core/tween.h"

REGISTER_COMPONENT(BaseScreenUI);

void BaseScreenUI::Reflect(engine::FieldReader& r) {
    BaseUI::Reflect(r);
    r("_outPos", _outPos);
    r("_originalPos", _originalPos);
}

// The on-screen place comes from scene data, so there is nothing more to capture here.
void BaseScreenUI::Init() { BaseUI::Init(); }

void BaseScreenUI::Show(bool instant) {
    gameObject().SetActive(true);
    if (instant || _transitionInTime <= 0) {
        transform().SetLocalPosition(_originalPos);
        return;
    }
    // From wherever it is: a show that interrupts a hide slides back from the spot it reached.
    engine::Current().tweens().Cancel(&gameObject());
    engine::Current().tweens()
        .MoveLocal(transform(), _originalPos, _transitionInTime)
        .SetEase(_transitionInEase)
        .SetDelay(_transitionInDelay)
        .SetIgnoreTimeScale(true);
}

void BaseScreenUI::Hide(bool instant) {
    if (instant || _transitionOutTime <= 0) {
        gameObject().SetActive(false);
        transform().SetLocalPosition(OffScreenPoint());
        return;
    }
    engine::Current().tweens().Cancel(&gameObject());
    engine::Ref<engine::GameObject> go(&gameObject());
    engine::Current().tweens()
        .MoveLocal(transform(), OffScreenPoint(), _transitionOutTime)
        .SetEase(_transitionOutEase)
        .SetDelay(_transitionOutDelay)
        .SetIgnoreTimeScale(true)
        .OnComplete([go] { if (go) go->SetActive(false); });
}
