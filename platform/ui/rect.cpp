/*
 * Works out where a UI object lies on the screen and whether a point hits it. FindUIFrame climbs
 * from the object to the nearest enabled canvas, takes its root frame and applies ChildUIFrame
 * once for each object on the way back down. The frame gathers transform, box, fade and
 * interactability as it goes. Hit tests then bring the screen point back into the object's own
 * units.
 */
#include "platform/ui/rect.h"

#include <array>
#include <cmath>

#include "platform/content/content.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

namespace engine {

REGISTER_COMPONENT(UIRect);

void UIRect::Reflect(FieldReader& r) {
    // NaN stands for "not given". The shorthand is read first, so anchorMin or anchorMax in the
    // same file still overrides its side.
    Vec2 anchor{NAN, NAN};
    r("anchor", anchor);
    if (!std::isnan(anchor.x)) SetAnchor(anchor);
    r("anchorMin", anchorMin);
    r("anchorMax", anchorMax);
    r("pivot", pivot);
    r("size", size);
}

bool UIRect::ContainsScreenPoint(Vec2 screenPoint) const { return UIContainsScreenPoint(gameObject(), screenPoint); }

Vec2 UIFrame::ToLocal(Vec2 screenPoint) const { return toScreen.Inverse().Apply(screenPoint); }

bool UIFrame::Contains(Vec2 screenPoint) const {
    // A panel shrunk to nothing covers nothing (and has no inverse to speak of).
    float det = toScreen.a * toScreen.d - toScreen.b * toScreen.c;
    if (std::fabs(det) < 1e-10f) return false;
    Vec2 p = ToLocal(screenPoint);
    return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y;
}

UIFrame ChildUIFrame(const UIFrame& parent, const GameObject& child) {
    UIFrame f = parent;
    Affine2 local = child.transform().LocalMatrix();
    const UIRect* rect = child.GetComponent<UIRect>();
    if (rect && rect->enabled()) {
        Vec2 psize = parent.box.size();
        Vec2 lo{parent.box.min.x + psize.x * rect->anchorMin.x, parent.box.min.y + psize.y * rect->anchorMin.y};
        Vec2 hi{parent.box.min.x + psize.x * rect->anchorMax.x, parent.box.min.y + psize.y * rect->anchorMax.y};
        // Equal anchors add nothing. Anchors 0 and 1 across a parent 400 wide with size.x -20 give
        // 380, and pivot 0.5 makes the box run from -190 to 190.
        Vec2 size = rect->size + (hi - lo);
        Vec2 ref{Lerp(lo.x, hi.x, rect->pivot.x), Lerp(lo.y, hi.y, rect->pivot.y)};
        local.tx += ref.x;
        local.ty += ref.y;
        f.box.min = {-rect->pivot.x * size.x, -rect->pivot.y * size.y};
        f.box.max = f.box.min + size;
    }
    f.toScreen = parent.toScreen * local;
    // A group also affects the object it sits on; groups further down can't switch interactable
    // back on.
    if (const UICanvasGroup* group = child.GetComponent<UICanvasGroup>(); group && group->enabled()) {
        f.alpha *= Clamp01(group->alpha);
        f.interactable = f.interactable && group->interactable;
    }
    return f;
}

bool FindUIFrame(const GameObject& object, UIFrame& out) {
    // The way up to the canvas, then the frames back down; deep trees are refused, not overrun.
    std::array<const GameObject*, 64> path{};
    size_t depth = 0;
    const GameObject* o = &object;
    while (o) {
        // Tested before the object is stored, so the canvas's own object stays out of the path; a
        // disabled canvas counts as a plain object.
        const UICanvas* canvas = o->GetComponent<UICanvas>();
        if (canvas && canvas->enabled()) {
            UIFrame f;
            if (!canvas->RootFrame(f)) return false;
            while (depth > 0) f = ChildUIFrame(f, *path[--depth]);
            out = f;
            return true;
        }
        if (depth == path.size()) return false;
        path[depth++] = o;
        Transform* parent = o->transform().parent();
        o = parent ? &parent->gameObject() : nullptr;
    }
    return false;
}

bool UIContainsScreenPoint(const GameObject& object, Vec2 screenPoint) {
    UIFrame f;
    return FindUIFrame(object, f) && f.Contains(screenPoint);
}

}  // namespace engine
