#include "ui/Fader.h"

#include "platform/content.h"
#include "platform/engine.h"
#include "platform/ui_image.h"

REGISTER_COMPONENT(Fader);

void Fader::Reflect(FieldReader& r) { r("_shownOnStart", _shownOnStart); }

void Fader::OnCreate() {
    if (Instance && !Instance->IsDestroyed()) {
        engine().Destroy(&gameObject());
        return;
    }
    Instance = this;
    _alpha = _shownOnStart ? 1.0f : 0.0f;
}

void Fader::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

Routine Fader::Fade(float to, float time, float delay, std::function<void()> onComplete) {
    if (delay > 0) co_await WaitSeconds{delay};
    float from = _alpha, t = 0;
    while (t < time) {
        co_await WaitNextFrame{};
        t += DeltaTime();
        UpdateFade(Lerp(from, to, Clamp01(time > 0 ? t / time : 1)));
    }
    UpdateFade(to);
    if (onComplete) onComplete();
}

Routine Fader::Cross(float outTime, float waitTime, float inTime, std::function<void()> onOut, float delay,
                     std::function<void()> onIn) {
    co_await Fade(1, outTime, delay, std::move(onOut));
    if (waitTime > 0) co_await WaitSeconds{waitTime};
    co_await Fade(0, inTime, 0, std::move(onIn));
}

void Fader::FadeOut(float time, float delay, std::function<void()> onComplete) {
    running_.Stop();
    running_ = StartRoutine(this, Fade(1, time, delay, std::move(onComplete)));
}

void Fader::FadeIn(float time, float delay, std::function<void()> onComplete) {
    running_.Stop();
    running_ = StartRoutine(this, Fade(0, time, delay, std::move(onComplete)));
}

void Fader::CrossFade(float outTime, float waitTime, float inTime, std::function<void()> onFadeOutComplete,
                      float delay, std::function<void()> onFadeInComplete) {
    running_.Stop();
    running_ = StartRoutine(this, Cross(outTime, waitTime, inTime, std::move(onFadeOutComplete), delay,
                                        std::move(onFadeInComplete)));
}

void Fader::UpdateFade(float t) {
    _alpha = t;
    if (UIImage* image = gameObject().GetComponent<UIImage>()) image->SetAlpha(t);
}
