#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/render/camera.h"
#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace engine {

REGISTER_COMPONENT(UICanvas);

void UICanvas::Reflect(FieldReader& r) {
    r("referenceResolution", referenceResolution);
    r("sortingOrder", sortingOrder);
    r("worldSpace", worldSpace);
}

ScreenRect UICanvas::screenRect() const {
    float aspect = referenceResolution.y > 0 ? referenceResolution.x / referenceResolution.y : 1;
    return Letterbox(Current().renderer().screenSize(), aspect);
}

bool UICanvas::RootFrame(UIFrame& out) const {
    UIFrame f;
    f.canvas = const_cast<UICanvas*>(this);
    Vec2 ref = referenceResolution;
    if (!worldSpace) {
        ScreenRect rect = screenRect();
        float s = ref.x > 0 ? rect.w / ref.x : 1;
        f.toScreen.a = s;
        f.toScreen.d = -s;
        f.toScreen.tx = rect.x;
        f.toScreen.ty = rect.y + ref.y * s;
        f.box = {{0, 0}, ref};
        f.pixelScale = s;
    } else {
        Camera* camera = Camera::main();
        if (!camera) return false;
        f.toScreen = camera->WorldToScreenMatrix() * transform().WorldMatrix();
        f.box = {ref * -0.5f, ref * 0.5f};
        f.pixelScale = std::sqrt(std::fabs(f.toScreen.a * f.toScreen.d - f.toScreen.b * f.toScreen.c));
    }
    if (const UICanvasGroup* group = gameObject().GetComponent<UICanvasGroup>(); group && group->enabled()) {
        f.alpha = Clamp01(group->alpha);
        f.interactable = group->interactable;
    }
    out = f;
    return true;
}

float UICanvas::scale() const {
    UIFrame f;
    return RootFrame(f) ? f.pixelScale : 1;
}

Vec2 UICanvas::ScreenToCanvas(Vec2 screen) const {
    UIFrame f;
    if (!RootFrame(f)) return {};
    return f.ToLocal(screen);  // the root's own units are the canvas units
}

Vec2 UICanvas::CanvasToScreen(Vec2 canvas) const {
    UIFrame f;
    if (!RootFrame(f)) return {};
    return f.toScreen.Apply(canvas);
}

const std::vector<UIPointer>& UICanvas::Pointers() {
    return pointers_.Update(Current().input, Current().time.frameCount);
}

void UICanvas::OnUpdate() {
    // Fingers are followed from frame to frame, so that a new one counts as pressed; the mouse
    // needs no following. With no finger on the screen there is nothing to follow until one
    // comes, and a dozen canvases need not be visited every frame of a desktop or headless run
    // for it: the canvas waits outside the update walk. A widget that asks still gets the pointers.
    Pointers();
    if (!pointers_.tracksFingers() && engine()) {
        SetUpdateIdle(true);
        engine()->WakeOnTouch(*this);
    }
}

namespace {

void DrawObject(Renderer& renderer, const GameObject& object, const UIFrame& frame) {
    if (frame.alpha <= 0) return;
    // A button tints the image it sits on while it is held or switched off.
    Color tint{1, 1, 1, 1};
    for (const auto& c : object.components())
        if (auto* button = dynamic_cast<const UIButton*>(c.get()); button && button->isActiveAndEnabled())
            tint = button->CurrentTint();
    for (const auto& c : object.components()) {
        if (!c->isActiveAndEnabled()) continue;
        Component* component = c.get();
        if (auto* image = dynamic_cast<UIImage*>(component)) image->Draw(renderer, frame, tint);
        else if (auto* text = dynamic_cast<UIText*>(component)) text->Draw(renderer, frame);
        else if (auto* slider = dynamic_cast<UISlider*>(component)) slider->Draw(renderer, frame);
        else if (auto* toggle = dynamic_cast<UIToggle*>(component)) toggle->Draw(renderer, frame);
    }
    for (const Transform* child : object.transform().children()) {
        const GameObject& o = child->gameObject();
        if (o.IsDestroyed() || !o.activeSelf()) continue;
        // A canvas inside a canvas starts afresh on the whole screen.
        UIFrame f;
        const UICanvas* nested = o.GetComponent<UICanvas>();
        if (nested && nested->enabled()) {
            if (!nested->RootFrame(f)) continue;
        } else {
            f = ChildUIFrame(frame, o);
        }
        DrawObject(renderer, o, f);
    }
}

}  // namespace

void UICanvas::Draw(Renderer& renderer) {
    UIFrame root;
    if (!RootFrame(root)) return;
    DrawObject(renderer, gameObject(), root);
}

}  // namespace engine
