#pragma once
// An orthographic 2D camera. The main camera draws the world; the view keeps the camera's aspect
// inside any window by letterboxing, so every player sees the same part of a stage.
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/render.h"

namespace engine {

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float orthographicSize = 5;            // half the view height, world units
    Color backgroundColor{0.16f, 0.18f, 0.24f, 1};
    float aspect = 16.0f / 9.0f;           // width / height of the view

    // The first enabled camera on an active object, in creation order; nullptr when there is none.
    static Camera* main();

    // Screen pixels (origin top left, y down) of a world point, and back (z of the result is 0).
    Vec2 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 screen) const;
    // The part of the screen the world is drawn in; outside it are the bars.
    ScreenRect viewport() const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;
    // Width and height of the view in world units.
    Vec2 viewSize() const { return {orthographicSize * 2 * aspect, orthographicSize * 2}; }
    Affine2 WorldToScreenMatrix() const;

    void Reflect(FieldReader& r) override;
};

}  // namespace engine
