/*
 * Turns clicks into flips of isOn, tells the listeners and draws the result. OnUpdate takes the
 * clicks from press_ and sends each flip through SetIsOn; Draw works from the same fields and
 * changes none of them.
 */
#include "platform/ui/toggle.h"

#include "platform/content/content.h"
#include "platform/render/render.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"

namespace engine {

REGISTER_COMPONENT(UIToggle);

void UIToggle::Reflect(FieldReader& r) {
    r("isOn", isOn);
    r("interactable", interactable);
    r("backgroundColor", backgroundColor);
    r("checkColor", checkColor);
}

bool UIToggle::ContainsScreenPoint(Vec2 screenPoint) const { return UIContainsScreenPoint(gameObject(), screenPoint); }

void UIToggle::SetIsOn(bool on) {
    if (on == isOn) return;
    isOn = on;
    // The loop runs over a copy, so a listener may add or remove listeners without breaking the
    // iteration.
    std::vector<std::function<void(bool)>> listeners = onValueChanged;
    for (auto& listener : listeners)
        if (listener) listener(on);
}

void UIToggle::OnUpdate() {
    int clicks = press_.Poll(gameObject(), interactable);
    // Two clicks from one poll flip the state twice and notify twice. A listener may destroy the
    // toggle, hence the check before each flip.
    for (int i = 0; i < clicks && !IsDestroyed(); ++i) SetIsOn(!isOn);
}

namespace {
void FillBox(Renderer& r, const Affine2& m, Vec2 lo, Vec2 hi, Color c) {
    Vec2 corners[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};
    static const Vec2 uvs[4] = {};
    r.BeginBatch(nullptr, BlendMode::Alpha);
    r.AddQuad(corners, uvs, c);
}
}  // namespace

void UIToggle::Draw(Renderer& renderer, const UIFrame& frame) const {
    Color bg = backgroundColor, check = checkColor;
    bg.a *= frame.alpha * (interactable ? 1 : 0.5f);
    check.a *= frame.alpha * (interactable ? 1 : 0.5f);
    if (bg.a > 0) FillBox(renderer, frame.toScreen, frame.box.min, frame.box.max, bg);
    if (!isOn || check.a <= 0) return;
    // The mark is the box's middle, a fifth in from each side.
    Vec2 inset = frame.box.size() * 0.2f;
    // For a box 100 wide the inset is 20, which leaves a mark 60 wide.
    FillBox(renderer, frame.toScreen, frame.box.min + inset, frame.box.max - inset, check);
}

}  // namespace engine
