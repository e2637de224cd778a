/*
 * Turns collider settings into body-space geometry: circles, convex pieces, polygons, segments or
 * a closed ring. Reflect hands the fields to a reader without rebuilding, while each setter stores
 * its value first and then calls Rebuild. Outline reads those fields and a matrix, leaves the
 * collider unchanged and writes its result into the ColliderShapes it is given.
 */
#include "platform/physics/shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/content/content.h"
#include "platform/physics/box2d_bridge.h"

namespace engine {

REGISTER_COMPONENT(BoxCollider);
REGISTER_COMPONENT(CircleCollider);
REGISTER_COMPONENT(CapsuleCollider);
REGISTER_COMPONENT(PolygonCollider);
REGISTER_COMPONENT(EdgeCollider);

namespace {

// How much the matrix stretches each local axis.
float ScaleX(const Affine2& m) { return std::sqrt(m.a * m.a + m.b * m.b); }
// Taken from the image of the local y axis, so rotation does not affect it and a mirror loses its
// sign: c = 0, d = -2 gives 2.
float ScaleY(const Affine2& m) { return std::sqrt(m.c * m.c + m.d * m.d); }

// An axis scaled to nothing has no direction to normalize, so the fallback stands in. The limit is
// on the squared length, which means lengths up to about 1e-9.
Vec2 Direction(float x, float y, Vec2 fallback) {
    Vec2 v{x, y};
    return v.LengthSquared() > 1e-18f ? v.Normalized() : fallback;
}

}  // namespace

// ---- box ----

void BoxCollider::Reflect(FieldReader& r) {
    Collider::Reflect(r);
    r("size", size_);
    r("offset", offset_);
}

void BoxCollider::SetSize(Vec2 size) {
    size_ = size;
    Rebuild();
}

void BoxCollider::SetOffset(Vec2 offset) {
    offset_ = offset;
    Rebuild();
}

void BoxCollider::Outline(const Affine2& m, ColliderShapes& out) const {
    // A negative size gives the same box as a positive one.
    Vec2 h{std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f};
    out.AddConvex({m.Apply(offset_ + Vec2{-h.x, -h.y}), m.Apply(offset_ + Vec2{h.x, -h.y}),
                   m.Apply(offset_ + Vec2{h.x, h.y}), m.Apply(offset_ + Vec2{-h.x, h.y})});
}

// ---- circle ----

void CircleCollider::Reflect(FieldReader& r) {
    Collider::Reflect(r);
    r("radius", radius_);
    r("offset", offset_);
}

void CircleCollider::SetRadius(float radius) {
    radius_ = radius;
    Rebuild();
}

void CircleCollider::SetOffset(Vec2 offset) {
    offset_ = offset;
    Rebuild();
}

void CircleCollider::Outline(const Affine2& m, ColliderShapes& out) const {
    // The circle stays round under uneven scale and takes the larger stretch: radius 0.5 scaled by
    // (2, 1) becomes 1.
    out.AddCircle(m.Apply(offset_), std::fabs(radius_) * std::max(ScaleX(m), ScaleY(m)));
}

// ---- capsule ----

void CapsuleCollider::Reflect(FieldReader& r) {
    Collider::Reflect(r);
    r("size", size_);
    r("offset", offset_);
    r("vertical", vertical_);
}

void CapsuleCollider::SetSize(Vec2 size) {
    size_ = size;
    Rebuild();
}

void CapsuleCollider::SetOffset(Vec2 offset) {
    offset_ = offset;
    Rebuild();
}

void CapsuleCollider::SetVertical(bool vertical) {
    vertical_ = vertical;
    Rebuild();
}

void CapsuleCollider::Outline(const Affine2& m, ColliderShapes& out) const {
    Vec2 axisX = Direction(m.a, m.b, {1, 0});
    Vec2 axisY = Direction(m.c, m.d, {0, 1});
    float w = std::fabs(size_.x) * ScaleX(m);
    float h = std::fabs(size_.y) * ScaleY(m);
    Vec2 along = vertical_ ? axisY : axisX;
    float length = vertical_ ? h : w;
    float radius = (vertical_ ? w : h) * 0.5f;
    // Size (0.5, 1), vertical and unscaled, gives radius 0.25 and half 0.25, so the tips lie 0.5
    // from the centre. A capsule wider than it is long makes this negative.
    float half = length * 0.5f - radius;  // from the centre to each cap's centre
    Vec2 center = m.Apply(offset_);
    if (half <= 0.5f * b2_linearSlop) {
        out.AddCircle(center, radius);
        return;
    }
    // Each cap's inner half lies inside the box, so the caps carry half the density: the whole
    // then weighs what its outline encloses.
    out.AddCircle(center + along * half, radius, 0.5f);
    out.AddCircle(center - along * half, radius, 0.5f);
    // A quarter turn counter-clockwise from the long axis. Built from it rather than from the
    // other matrix axis, the box keeps square corners under skew and counter-clockwise order under
    // a mirror.
    Vec2 side{-along.y * radius, along.x * radius};
    Vec2 end = along * half;
    out.AddConvex({center - end - side, center + end - side, center + end + side, center - end + side});
}

// ---- polygon ----

void PolygonCollider::Reflect(FieldReader& r) {
    Collider::Reflect(r);
    r("points", points_);
    r("offset", offset_);
}

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    Rebuild();
}

void PolygonCollider::SetOffset(Vec2 offset) {
    offset_ = offset;
    Rebuild();
}

void PolygonCollider::Outline(const Affine2& m, ColliderShapes& out) const {
    std::vector<Vec2> pts;
    pts.reserve(points_.size());
    // The offset goes in before the matrix, so it scales and turns with the points.
    for (Vec2 p : points_) pts.push_back(m.Apply(offset_ + p));
    out.AddPolygon(std::move(pts));
}

// ---- edge ----

void EdgeCollider::Reflect(FieldReader& r) {
    Collider::Reflect(r);
    r("points", points_);
    r("offset", offset_);
    r("loop", loop_);
}

void EdgeCollider::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    Rebuild();
}

void EdgeCollider::SetOffset(Vec2 offset) {
    offset_ = offset;
    Rebuild();
}

void EdgeCollider::SetLoop(bool loop) {
    loop_ = loop;
    Rebuild();
}

void EdgeCollider::Outline(const Affine2& m, ColliderShapes& out) const {
    std::vector<Vec2> pts;
    pts.reserve(points_.size());
    for (Vec2 p : points_) pts.push_back(m.Apply(offset_ + p));
    if (!loop_) {
        // Starting at 1 means that zero or one point adds nothing.
        for (size_t i = 1; i < pts.size(); ++i) out.AddEdge(pts[i - 1], pts[i]);
        return;
    }
    // A loop collides on the right of its direction: wound counter-clockwise, that is outside.
    std::vector<Vec2> ring;
    // Each point is measured against the last one kept, so a run of tiny steps still yields a
    // point once it has moved far enough. The ring closes by itself, so trailing points that
    // repeat the first are dropped afterwards.
    for (Vec2 p : pts)
        if (ring.empty() || (p - ring.back()).LengthSquared() > b2_linearSlop * b2_linearSlop) ring.push_back(p);
    while (ring.size() > 1 && (ring.front() - ring.back()).LengthSquared() <= b2_linearSlop * b2_linearSlop) ring.pop_back();
    // Fewer than three distinct points enclose nothing, and out.loop is left as it was.
    if (ring.size() < 3) return;
    // Sums twice the signed area, positive when counter-clockwise: (0,0), (1,0), (1,1) gives 1,
    // and the reverse order gives -1. Measuring after the matrix also catches winding flipped by a
    // mirror.
    float area = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        Vec2 a = ring[i], b = ring[(i + 1) % ring.size()];
        area += a.x * b.y - a.y * b.x;
    }
    if (area < 0) std::reverse(ring.begin(), ring.end());
    out.loop = std::move(ring);
}

}  // namespace engine
