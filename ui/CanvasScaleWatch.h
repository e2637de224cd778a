#pragma once
// Tells a label's owner when its canvas may be drawn at another pixel scale, without working the
// scale out in every frame: it follows only the window's size, the main camera's zoom, aspect and
// turn, and the canvas's own size and world scale, so while none of those moves the scale stays
// as it was last worked out. Hints and speech bubbles warm their labels' layouts at a new scale
// before they show, and most of them wait unseen for most of a run.
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine { class UICanvas; class Camera; }

class CanvasScaleWatch {
public:
    // True, with the canvas's pixel scale now, on the first call and whenever something the
    // scale follows has moved since the last call; else false and `scale` is left alone.
    bool Moved(const engine::UICanvas& canvas, float& scale);
    // Whether the window's size differs from what the last Moved saw (true before the first).
    // Of what the scale follows, only that changes in play (a resize, going full screen): a label
    // waiting unseen may look at this alone, and call Moved each frame once it shows; a zoom or
    // turn while it waits is then seen when it shows.
    bool WindowMoved() const;

private:
    struct View {
        engine::Vec2 screen{0, 0};
        const engine::Camera* camera = nullptr;
        float cameraSize = 0, cameraAspect = 0, cameraTurn = 0;
        engine::Vec2 reference{0, 0};
        bool worldSpace = false;
        float a = 0, b = 0, c = 0, d = 0;  // the canvas's world matrix without its place
        bool operator==(const View&) const = default;
    };
    bool _watched = false;
    View _view;
};
