#pragma once
// Layout of UI objects, in reference pixels (1920x1080 by default) with y up.
//
// A `UIRect` places its object's rectangle inside the parent's rectangle: the anchors pick a
// point (or, when they differ, a stretch) of the parent rectangle, the transform's local position
// is the offset of the pivot from there, and `size` is the rectangle's size (added to the stretch
// when the anchors differ). Local rotation and scale turn and scale the rectangle about its pivot,
// so transitions that slide, grow or shrink a panel work on the plain transform. An object under a
// canvas without a UIRect covers its parent's rectangle, moved by its local position.
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {

class UICanvas;

// A rectangle in an object's own units; the origin is the object's pivot point.
struct UIBox {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
};

// Where an object of a canvas is drawn, worked out from the canvas down.
struct UIFrame {
    Affine2 toScreen;        // the object's own units to screen pixels
    UIBox box;               // the object's rectangle in its own units
    float pixelScale = 1;    // screen pixels per reference pixel of the canvas
    float alpha = 1;         // product of the canvas groups on the way down
    bool interactable = true;
    UICanvas* canvas = nullptr;

    bool Contains(Vec2 screenPoint) const;
    // A screen point in the object's own units.
    Vec2 ToLocal(Vec2 screenPoint) const;
};

class UIRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};  // 0..1 of the parent rectangle, from its lower left corner
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};      // 0..1 of this rectangle
    Vec2 size{100, 100};         // reference pixels

    void SetAnchor(Vec2 anchor) { anchorMin = anchorMax = anchor; }
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    // Files may give "anchor" for both anchors at once.
    void Reflect(FieldReader& r) override;
};

// The frame of a child object from its parent's.
UIFrame ChildUIFrame(const UIFrame& parent, const GameObject& child);
// The frame of any object under a canvas; false when it has no enabled canvas above it.
bool FindUIFrame(const GameObject& object, UIFrame& out);
// Whether a screen point lies on the object's rectangle (false when it is not under a canvas).
bool UIContainsScreenPoint(const GameObject& object, Vec2 screenPoint);

}  // namespace engine
