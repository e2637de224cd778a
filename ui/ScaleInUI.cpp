/*
 * Shows and hides a panel by tweening its scale between MIN_SCALE and 1, or by setting it at once
 * when `instant` is given. The object becomes active before it grows, and inactive only once it
 * has shrunk.
 */
#include "ui/ScaleInUI.h"

#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "platform/core/tween.h"

REGISTER_COMPONENT(ScaleInUI);

namespace {
constexpr engine::Vec3 kShownScale{1, 1, 1};
constexpr engine::Vec3 kHiddenScale{ScaleInUI::MIN_SCALE, ScaleInUI::MIN_SCALE, ScaleInUI::MIN_SCALE};
}  // namespace

void ScaleInUI::Show(bool instant) {
    gameObject().SetActive(true);
    if (instant) {
        transform().SetLocalScale(kShownScale);
        return;
    }
    // A zero duration still animates: it lands at the next update rather than in this call.
    transform().SetLocalScale(kHiddenScale);
    // A hide still under way would work against the growing scale, so it is cancelled first.
    engine::Current().tweens().Cancel(&gameObject());
    engine::Current().tweens()
        .Scale(transform(), kShownScale, _transitionInTime)
        .SetEase(_transitionInEase)
        .SetDelay(_transitionInDelay);
}

void ScaleInUI::Hide(bool instant) {
    if (instant) {
        transform().SetLocalScale(kHiddenScale);
        gameObject().SetActive(false);
        return;
    }
    engine::Current().tweens().Cancel(&gameObject());
    // The tween ends after this call has returned, when the object may be gone, so the callback
    // tests a reference.
    engine::Ref<engine::GameObject> go(&gameObject());
    engine::Current().tweens()
        .Scale(transform(), kHiddenScale, _transitionOutTime)
        .SetEase(_transitionOutEase)
        .SetDelay(_transitionOutDelay)
        .OnComplete([go] { if (go) go->SetActive(false); });
}
