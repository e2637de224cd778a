#pragma once
// The collider shapes. Sizes and points are in the object's local space, before its scale.
// Setters rebuild the fixtures at once.
#include <vector>

#include "platform/physics/collider.h"

namespace engine {

// Content fields: "size" ([1, 1]), "offset" ([0, 0]).
class BoxCollider : public Collider {
public:
    void Reflect(FieldReader& reader) override;
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);

protected:
    void Outline(const Affine2& toBody, ColliderShapes& out) const override;

private:
    Vec2 size_{1, 1};
    Vec2 offset_;
};

// Content fields: "radius" (0.5), "offset" ([0, 0]).
class CircleCollider : public Collider {
public:
    void Reflect(FieldReader& reader) override;
    float radius() const { return radius_; }
    void SetRadius(float radius);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);

protected:
    void Outline(const Affine2& toBody, ColliderShapes& out) const override;

private:
    float radius_ = 0.5f;
    Vec2 offset_;
};

// A box with round ends: two circles and the box between their centres. The round ends are on
// the long axis ("vertical" true: top and bottom); a capsule no longer than it is wide is a circle.
// Content fields: "size" ([0.5, 1]), "offset" ([0, 0]), "vertical" (true).
class CapsuleCollider : public Collider {
public:
    void Reflect(FieldReader& reader) override;
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    bool vertical() const { return vertical_; }
    void SetVertical(bool vertical);

protected:
    void Outline(const Affine2& toBody, ColliderShapes& out) const override;

private:
    Vec2 size_{0.5f, 1};
    Vec2 offset_;
    bool vertical_ = true;
};

// Any simple polygon, convex or not, in either winding.
// Content fields: "points" (a unit square), "offset" ([0, 0]).
class PolygonCollider : public Collider {
public:
    void Reflect(FieldReader& reader) override;
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);

protected:
    void Outline(const Affine2& toBody, ColliderShapes& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    Vec2 offset_;
};

// A chain of segments. Open, it is a line that collides from both sides; as a loop it is the
// outline of solid ground and collides from outside, whichever way it is wound.
// Content fields: "points" ([[-0.5, 0], [0.5, 0]]), "offset" ([0, 0]), "loop" (false).
class EdgeCollider : public Collider {
public:
    void Reflect(FieldReader& reader) override;
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);

protected:
    void Outline(const Affine2& toBody, ColliderShapes& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
    Vec2 offset_;
    bool loop_ = false;
};

}  // namespace engine
