/*
 * Draws a horizontal slider and follows the pointer that grabbed it. OnUpdate begins a drag when a
 * pointer goes down over the frame, remembers its id, and from then on feeds its position through
 * ValueAtScreenPoint into SetValue. The cheap tests come first, so an idle slider seldom needs its
 * frame. Losing the canvas, the interactability or the pointer drops the drag without calling
 * onEndDrag.
 */
#include "platform/ui/slider.h"

#include "platform/content/content.h"
#include "platform/render/render.h"
#include "platform/app/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"

namespace engine {

REGISTER_COMPONENT(UISlider);

void UISlider::Reflect(FieldReader& r) {
    r("value", value);
    // Stored directly, so loading calls no listener.
    value = Clamp01(value);
    r("interactable", interactable);
    r("backgroundColor", backgroundColor);
    r("fillColor", fillColor);
    r("handleColor", handleColor);
    r("handleWidth", handleWidth);
}

bool UISlider::ContainsScreenPoint(Vec2 screenPoint) const { return UIContainsScreenPoint(gameObject(), screenPoint); }

void UISlider::SetValue(float v) {
    v = Clamp01(v);
    if (v == value) return;
    value = v;
    // Runs over a copy, because a listener that adds or removes listeners would invalidate the
    // loop's iterators.
    std::vector<std::function<void(float)>> listeners = onValueChanged;
    for (auto& listener : listeners)
        if (listener) listener(v);
}

float UISlider::ValueAtScreenPoint(Vec2 screenPoint) const {
    UIFrame frame;
    if (!FindUIFrame(gameObject(), frame)) return value;
    float width = frame.box.size().x;
    if (width <= 0) return value;
    // For a box from -100 to 100, local x 50 gives 150 / 200 = 0.75; points past the ends clamp to
    // 0 or 1.
    return Clamp01((frame.ToLocal(screenPoint).x - frame.box.min.x) / width);
}

void UISlider::OnUpdate() {
    // Without a drag held, ending it below changes nothing either.
    if (!dragging_ && !PointerMayGoDown(Current().input)) return;
    UICanvas* canvas = gameObject().GetComponentInParent<UICanvas>();
    if (!interactable || !canvas || !canvas->isActiveAndEnabled()) {
        dragging_ = false;
        return;
    }
    const std::vector<UIPointer>& pointers = canvas->Pointers();
    if (!dragging_ && !AnyPointerPressed(pointers)) return;  // no drag held, none begun
    UIFrame frame;
    if (!FindUIFrame(gameObject(), frame) || !frame.interactable) {
        dragging_ = false;
        return;
    }
    // The first press over the slider wins, and the value jumps to it in this same frame.
    if (!dragging_)
        for (const UIPointer& p : pointers)
            if (p.pressed && frame.Contains(p.position)) {
                dragging_ = true;
                pointerId_ = p.id;
                break;
            }
    if (!dragging_) return;
    const UIPointer* p = nullptr;
    for (const UIPointer& candidate : pointers)
        if (candidate.id == pointerId_) p = &candidate;
    if (!p) {  // the pointer went away without letting go here
        dragging_ = false;
        return;
    }
    // Copied: listeners may change the UI and with it the pointer list.
    UIPointer pointer = *p;
    SetValue(ValueAtScreenPoint(pointer.position));
    if (pointer.released || !pointer.down) {
        // Cleared first, so listeners find dragging() false and the final value already set.
        dragging_ = false;
        std::vector<std::function<void()>> listeners = onEndDrag;
        for (auto& listener : listeners)
            if (listener) listener();
    }
}

void UISlider::Draw(Renderer& renderer, const UIFrame& frame) const {
    float dim = frame.alpha * (interactable ? 1 : 0.5f);
    const Affine2& m = frame.toScreen;
    const UIBox& box = frame.box;
    auto fill = [&](Vec2 lo, Vec2 hi, Color c) {
        c.a *= dim;
        if (c.a <= 0 || hi.x <= lo.x || hi.y <= lo.y) return;
        Vec2 corners[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};
        static const Vec2 uvs[4] = {};
        renderer.BeginBatch(nullptr, BlendMode::Alpha);
        renderer.AddQuad(corners, uvs, c);
    };
    float x = box.min.x + box.size().x * Clamp01(value);
    // Centred on the value: at 0 or 1 half the handle sticks out of the box, where it takes no
    // press.
    float half = (handleWidth > 0 ? handleWidth : box.size().y) * 0.5f;
    fill(box.min, box.max, backgroundColor);
    fill(box.min, {x, box.max.y}, fillColor);
    fill({x - half, box.min.y}, {x + half, box.max.y}, handleColor);
}

}  // namespace engine
