#pragma once
// The fades that text and image widgets share. Each is a value tween on the widget's object
// that writes the opacity through `setAlpha`, on game time (it stands still while paused).
//
// A new fade first cancels every tween of the object and runs their completions, so the fade it
// replaces still finishes its bookkeeping (a cut-off fade-out still hides its widget and calls
// its caller back) before the new one begins.
#include <functional>

#include "platform/core/object.h"

// Sets a widget's opacity through its component, while that lives: the widget may lose its
// component while a fade still runs on its object. Plain data, so the fade's callbacks keep it
// without an allocation.
struct WidgetAlpha {
    engine::Ref<engine::Component> widget;
    void (*set)(engine::Component& widget, float alpha) = nullptr;
    void operator()(float alpha) const {
        if (engine::Component* w = widget.get()) set(*w, alpha);
    }
};

// The setter of any widget component with SetAlpha(float).
template <class Widget>
WidgetAlpha AlphaOf(Widget* widget) {
    return {engine::Ref<engine::Component>(widget),
            [](engine::Component& w, float alpha) { static_cast<Widget&>(w).SetAlpha(alpha); }};
}

// Opacity 1 to 0 after `delay`, then opacity 0, the object off, and `onComplete`. The opacity
// is left alone during the delay.
void FadeWidgetOut(engine::GameObject& widget, WidgetAlpha setAlpha, float time, float delay,
                   std::function<void()> onComplete);
// Opacity 0 at once; after `delay` the object comes on and the opacity runs to 1; then opacity
// 1 and `onComplete`.
void FadeWidgetIn(engine::GameObject& widget, WidgetAlpha setAlpha, float time, float delay,
                  std::function<void()> onComplete);
