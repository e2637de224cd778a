#pragma once
// Plain results of physics queries and notifications: hits, contacts and boxes in world units.
#include <cstdint>

#include "platform/core/math.h"

namespace engine {

struct Collider;
class RigidBody;

// Every layer at once, for queries that should not filter.
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// An axis-aligned box in world units.
struct Bounds {
    Vec2 min;
    Vec2 max;
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    Vec2 extents() const { return (max - min) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// One hit of a ray or circle cast. A null collider means nothing was hit.
struct RaycastHit {
    Collider* collider = nullptr;
    Vec2 point;      // where the cast met the surface
    Vec2 normal;     // surface normal there, pointing back toward the caster
    float distance = 0;  // along the cast direction; 0 when the cast started inside the collider
    float fraction = 0;  // distance divided by the cast's length
    explicit operator bool() const { return collider != nullptr; }
};

struct ContactPoint {
    Vec2 point;
    Vec2 normal;
    float separation = 0;  // negative while the shapes overlap
};

// A solid contact as one of its two colliders sees it. `normal` points from the other collider
// toward ours (it pushes us out); `relativeVelocity` is the other body's velocity minus ours at
// the first point, so its dot with `normal` is positive while the two approach.
// End notifications carry no points. `otherCollider` is null when the other collider was
// destroyed before the end could be told.
struct Contact {
    Collider* collider = nullptr;
    Collider* otherCollider = nullptr;
    RigidBody* otherRigidbody = nullptr;
    int pointCount = 0;
    Vec2 points[2];
    float separations[2] = {0, 0};
    Vec2 normal;
    Vec2 relativeVelocity;

    ContactPoint GetContact(int i) const {
        if (i < 0 || i >= pointCount) return {};
        return {points[i], normal, separations[i]};
    }
};

}  // namespace engine
