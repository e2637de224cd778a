#pragma once
// A fading ribbon along the recent positions of an object: streaks behind projectiles.
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/drawable_list.h"

namespace engine {

class Renderer;

class TrailRenderer : public Component {
public:
    float time = 0.25f;        // seconds a point of the trail lasts (game time)
    float startWidth = 0.2f;   // at the object, world units
    float endWidth = 0;        // at the far end
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    Color materialTint{1, 1, 1, 1};
    float minVertexDistance = 0.05f;  // the object must move this far before a new point is kept
    bool emitting = true;
    int sortingOrder = 0;
    bool additive = false;

    // Forgets every point, so the next one does not join the old place to the new one.
    void Clear() { points_.clear(); }
    int pointCount() const { return static_cast<int>(points_.size()); }

    TrailRenderer() = default;
    ~TrailRenderer() override { DrawableList::Leave(drawSlot_); }

    void Reflect(FieldReader& r) override;
    void OnCreate() override { JoinDrawables(this, DrawableKind::Trail, drawSlot_); }
    void OnEnable() override { Clear(); }
    void OnLateUpdate() override;
    void OnDestroy() override { DrawableList::Leave(drawSlot_); }

    void Draw(Renderer& renderer, const Affine2& worldToScreen) const;

private:
    struct Point {
        Vec2 position;
        float time;
    };
    std::vector<Point> points_;  // oldest first
    DrawableSlot drawSlot_;
};

}  // namespace engine
