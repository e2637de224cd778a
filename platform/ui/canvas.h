#pragma once
// The root of a UI tree. A screen canvas lays its widgets out on a reference screen (1920x1080 by
// default) that is scaled to the window with letterboxing, the same way the world view is; a
// world-space canvas sits at its object in the world (its transform scales reference pixels to
// world units) and is drawn through the main camera, for texts that float over the stage.
//
// UI draws in hierarchy order, depth first: an object's widgets, then its children, so later
// siblings cover earlier ones. Canvases draw after the world, ordered by sortingOrder.
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/drawable_list.h"
#include "platform/render/render.h"
#include "platform/ui/pointer.h"
#include "platform/ui/rect.h"

namespace engine {

class UICanvas : public Component {
public:
    Vec2 referenceResolution{1920, 1080};
    int sortingOrder = 0;
    bool worldSpace = false;

    // Screen pixels (origin top left, y down) to canvas reference pixels (origin lower left, y up),
    // and back. For a world-space canvas the canvas units are centred on its object.
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    // Screen pixels per reference pixel.
    float scale() const;
    // Where a screen canvas lies on the screen.
    ScreenRect screenRect() const;

    // The frame of the canvas object itself; false for a world-space canvas without a camera.
    bool RootFrame(UIFrame& out) const;
    // Fingers and mouse of the current frame, for the widgets under this canvas.
    const std::vector<UIPointer>& Pointers();

    UICanvas() = default;
    ~UICanvas() override { DrawableList::Leave(drawSlot_); }

    void Reflect(FieldReader& r) override;
    void OnCreate() override { JoinDrawables(this, DrawableKind::Canvas, drawSlot_); }
    void OnUpdate() override;
    void OnDestroy() override { DrawableList::Leave(drawSlot_); }
    void Draw(Renderer& renderer);

private:
    UIPointerTracker pointers_;
    DrawableSlot drawSlot_;
};

}  // namespace engine
