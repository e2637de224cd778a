/*
 * Runs a widget's fade as one value tween tied to its object, with the delay and the finishing
 * steps attached to that tween as callbacks.
 */
#include "ui/WidgetFade.h"

#include <utility>

#include "platform/app/engine.h"
#include "platform/core/tween.h"

void FadeWidgetOut(engine::GameObject& widget, WidgetAlpha setAlpha, float time, float delay,
                   std::function<void()> onComplete) {
    engine::TweenService& tweens = engine::Current().tweens();
    tweens.Cancel(&widget, true);
    engine::Ref<engine::GameObject> go(&widget);
    tweens.Value(1, 0, time, setAlpha, &widget)
        .SetDelay(delay)
        .OnComplete([go, setAlpha, onComplete = std::move(onComplete)] {
            // A fade that is cancelled midway also ends here, so the final opacity is written
            // outright and not left at the tween's last value.
            setAlpha(0);
            if (go) go->SetActive(false);
            if (onComplete) onComplete();
        });
}

void FadeWidgetIn(engine::GameObject& widget, WidgetAlpha setAlpha, float time, float delay,
                  std::function<void()> onComplete) {
    engine::TweenService& tweens = engine::Current().tweens();
    tweens.Cancel(&widget, true);
    // Written before the delay starts, so a widget that is already on does not stay visible while
    // it waits.
    setAlpha(0);
    engine::Ref<engine::GameObject> go(&widget);
    tweens.Value(0, 1, time, setAlpha, &widget)
        .SetDelay(delay)
        .OnStart([go] { if (go) go->SetActive(true); })
        .OnComplete([setAlpha, onComplete = std::move(onComplete)] {
            setAlpha(1);
            if (onComplete) onComplete();
        });
}
