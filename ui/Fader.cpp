#include "ui/Fader.h"

#include <utility>

#include "core/Singleton.h"
#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "platform/core/tween.h"
#include "platform/ui/image.h"

REGISTER_COMPONENT(Fader);

void Fader::Reflect(engine::FieldReader& r) {
    r("_image", _image);
    r("_shownOnStart", _shownOnStart);
}

void Fader::OnCreate() {
    if (!ClaimInstance(Instance, this)) return;
    if (!_image) _image.Reset(gameObject().GetComponentInChildren<engine::UIImage>(true));
    gameObject().SetActive(_shownOnStart);
    UpdateFade(_shownOnStart ? 1.0f : 0.0f);
}

void Fader::OnDestroy() {
    ReleaseInstance(Instance, this);
}

float Fader::alpha() const { return _image ? _image->alpha() : 0.0f; }

void Fader::UpdateFade(float t) {
    if (engine::UIImage* image = _image.get()) image->SetAlpha(t);
}

// An interrupted fade still reports its completion to its caller; the overlay stays where it
// had got to, and the new fade starts from there.
void Fader::FadeOut(float time, float delay, std::function<void()> onComplete) {
    engine::TweenService& tweens = engine::Current().tweens();
    tweens.Cancel(&gameObject(), true);
    engine::Ref<Fader> self(this);
    tweens.Value(alpha(), 1, time, [self](float t) { if (self) self->UpdateFade(t); }, &gameObject())
        .SetDelay(delay)
        .OnStart([self] { if (self) self->gameObject().SetActive(true); })
        .OnComplete([onComplete = std::move(onComplete)] { if (onComplete) onComplete(); });
}

// No activation: a fade-in only ever uncovers an overlay that is already shown.
void Fader::FadeIn(float time, float delay, std::function<void()> onComplete) {
    engine::TweenService& tweens = engine::Current().tweens();
    tweens.Cancel(&gameObject(), true);
    engine::Ref<Fader> self(this);
    tweens.Value(alpha(), 0, time, [self](float t) { if (self) self->UpdateFade(t); }, &gameObject())
        .SetDelay(delay)
        .OnComplete([self, onComplete = std::move(onComplete)] {
            if (self) self->gameObject().SetActive(false);
            if (onComplete) onComplete();
        });
}

// The fade-in is started from inside the fade-out's completion. That works because a finished
// tween has left the running set before its completion runs: the fade-in's cancel does not
// find the fade-out and complete it a second time.
void Fader::CrossFade(float outTime, float, float inTime, std::function<void()> onFadeOutComplete, float delay,
                      std::function<void()> onFadeInComplete) {
    engine::Ref<Fader> self(this);
    FadeOut(outTime, delay,
            [self, inTime, onFadeOutComplete = std::move(onFadeOutComplete),
             onFadeInComplete = std::move(onFadeInComplete)] {
                if (onFadeOutComplete) onFadeOutComplete();
                if (self) self->FadeIn(inTime, 0, onFadeInComplete);
            });
}
