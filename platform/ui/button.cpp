/*
 * Turns presses into clicks: each update polls the press state and runs the listeners once per
 * click reported. The tint is worked out on request from the same state.
 */
#include "platform/ui/button.h"

#include "platform/content/content.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"

namespace engine {

REGISTER_COMPONENT(UIButton);

void UIButton::Reflect(FieldReader& r) {
    r("interactable", interactable);
    r("image", image);
    r("pressedTint", pressedTint);
    r("disabledTint", disabledTint);
}

void UIButton::OnCreate() {
    if (!image) image.Reset(gameObject().GetComponent<UIImage>());
}

bool UIButton::ContainsScreenPoint(Vec2 screenPoint) const { return UIContainsScreenPoint(gameObject(), screenPoint); }

Color UIButton::CurrentTint() const {
    // This comes first, so a button switched off while held shows the disabled tint.
    if (!interactable) return disabledTint;
    return press_.held ? pressedTint : Color{1, 1, 1, 1};
}

void UIButton::Click() {
    // A listener may add listeners or switch the button off; the click goes to those it had.
    std::vector<std::function<void()>> listeners = onClick;
    for (auto& listener : listeners)
        if (listener) listener();
}

void UIButton::OnUpdate() {
    int clicks = press_.Poll(gameObject(), interactable);
    // A listener may destroy the button, so that is checked again before each further click.
    for (int i = 0; i < clicks && !IsDestroyed(); ++i) Click();
}

}  // namespace engine
