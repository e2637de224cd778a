#include "platform/ui/pointer.h"

#include <algorithm>

#include "platform/app/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"

namespace engine {

int UIPress::Update(const std::vector<UIPointer>& pointers, const UIFrame& frame) {
    int clicks = 0;
    bool seen = false;
    for (const UIPointer& p : pointers) {
        bool over = frame.Contains(p.position);
        if (p.pressed && over && !captured) {
            captured = true;
            pointerId = p.id;
        }
        if (!captured || p.id != pointerId) continue;
        seen = true;
        held = p.down && over;
        if (p.released) {
            captured = held = false;
            if (over) ++clicks;
        }
    }
    // The pointer went away without a release here (the mouse gives way to a finger).
    if (captured && !seen) Reset();
    return clicks;
}

const UIPointer* UIPointerTracker::Find(long id) const {
    for (const UIPointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

const std::vector<UIPointer>& UIPointerTracker::Update(const Input& input, long frame) {
    if (frame == frame_) return pointers_;
    frame_ = frame;
    pointers_.clear();
    const std::vector<Touch>& touches = input.touches();
    bool touchBegan = false, touchEnded = false;
    for (const Touch& t : touches) {
        bool known = std::any_of(previous_.begin(), previous_.end(), [&](const Touch& p) { return p.fingerId == t.fingerId; });
        touchBegan = touchBegan || !known;
        pointers_.push_back({t.fingerId, t.position, true, !known, false});
    }
    for (const Touch& p : previous_) {
        bool still = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == p.fingerId; });
        if (!still) {
            touchEnded = true;
            pointers_.push_back({p.fingerId, p.position, false, false, true});
        }
    }
    previous_.assign(touches.begin(), touches.end());
    // Fingers also press mouse button 0; while any finger is in play the mouse stays out of it.
    // A tap that went down and up between two frames leaves no finger behind and so comes
    // through as the mouse click it also made.
    if (touches.empty() && !touchBegan && !touchEnded) {
        UIPointer mouse;
        mouse.position = input.mousePosition();
        mouse.down = input.GetMouseButton(0);
        mouse.pressed = input.GetMouseButtonDown(0);
        mouse.released = input.GetKeyUp(KeyCode::Mouse0);
        pointers_.push_back(mouse);
    }
    return pointers_;
}

bool AnyPointerPressed(const std::vector<UIPointer>& pointers) {
    for (const UIPointer& p : pointers)
        if (p.pressed) return true;
    return false;
}

int UIPress::Poll(const GameObject& widget, bool interactable) {
    // Without a press held, letting go of it below changes nothing either.
    if (!captured && !PointerMayGoDown(Current().input)) return 0;
    UICanvas* canvas = widget.GetComponentInParent<UICanvas>();
    if (!interactable || !canvas || !canvas->isActiveAndEnabled()) {
        Reset();
        return 0;
    }
    // Most frames no pointer goes down: a widget that holds no press has nothing to do then, and
    // its place on the screen (a walk up to the canvas and back) need not be worked out.
    const std::vector<UIPointer>& pointers = canvas->Pointers();
    if (!captured && !AnyPointerPressed(pointers)) return 0;
    UIFrame frame;
    if (!FindUIFrame(widget, frame) || !frame.interactable) {
        Reset();
        return 0;
    }
    return Update(pointers, frame);
}

}  // namespace engine
