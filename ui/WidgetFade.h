#pragma once
// The fades that text and image widgets share. Each is a value tween on the widget's object
// that writes the opacity through `setAlpha`, on game time (it stands still while paused).
//
// A new fade first cancels every tween of the object and runs their completions, so the fade it
// replaces still finishes its bookkeeping (a cut-off fade-out still hides its widget and calls
// its caller back) before the new one begins.
#include <functional>

namespace engine { class GameObject; }

// Opacity 1 to 0 after `delay`, then opacity 0, the object off, and `onComplete`. The opacity
// is left alone during the delay.
void FadeWidgetOut(engine::GameObject& widget, std::function<void(float)> setAlpha, float time, float delay,
                   std::function<void()> onComplete);
// Opacity 0 at once; after `delay` the object comes on and the opacity runs to 1; then opacity
// 1 and `onComplete`.
void FadeWidgetIn(engine::GameObject& widget, std::function<void(float)> setAlpha, float time, float delay,
                  std::function<void()> onComplete);
