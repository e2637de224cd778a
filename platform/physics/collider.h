#pragma once
// The part every collider shares: material, trigger flag, the body it belongs to, and queries.
// A collider sits on the nearest RigidBody of its object or its parents; without one it is
// static, and moving its transform moves it (rebuilt before the next step). It collides on its object's layer and
// follows its transform's scale (a change of scale rebuilds it before the next step).
//
// Content fields: "isTrigger" (false), "friction" (0.2), "bounciness" (0), "density" (1).
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/physics/types.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class OneWayPlatform;

// A collider's outline in its body's frame, before it becomes fixtures. Polygons are convex with
// 3 to 8 points; edges are two-sided segments; a loop is one closed outline of solid ground.
// One is kept and refilled for every rebuild: moving colliders are rebuilt every step.
struct ColliderShapes {
    static constexpr int kMaxPolygonPoints = 8;  // the physics engine's limit
    struct Circle {
        Vec2 center;
        float radius = 0;
        float densityScale = 1;
    };
    struct Polygon {
        int count = 0;
        Vec2 points[kMaxPolygonPoints];
    };
    std::vector<Circle> circles;
    std::vector<Polygon> polygons;
    std::vector<std::pair<Vec2, Vec2>> edges;
    std::vector<Vec2> loop;

    void Clear();
    // These check their input and drop pieces too small for the solver.
    void AddCircle(Vec2 center, float radius, float densityScale = 1);
    void AddConvex(std::span<const Vec2> points);
    void AddConvex(std::initializer_list<Vec2> points) { AddConvex(std::span<const Vec2>(points.begin(), points.size())); }
    void AddEdge(Vec2 a, Vec2 b);
    // Any simple polygon: convex ones up to 8 points stay whole, others are cut into triangles.
    void AddPolygon(std::vector<Vec2> points);
};

struct Collider : public Component {
public:
    void Reflect(FieldReader& reader) override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    float density() const { return density_; }
    void SetDensity(float density);

    // World box around the collider; a point box at the transform while it has no fixtures.
    Bounds bounds() const;
    // The point of the collider nearest to `point`; `point` itself when it lies inside.
    Vec2 ClosestPoint(Vec2 point) const;
    bool OverlapPoint(Vec2 point) const;
    // The body this collider moves with, or null for a static collider.
    RigidBody* attachedRigidbody() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Fills `out` with the outline; `toBody` maps the collider's local points into the body frame.
    virtual void Outline(const Affine2& toBody, ColliderShapes& out) const = 0;
    // Shape fields changed: make the fixtures again.
    void Rebuild();

    bool isTrigger_ = false;
    float friction_ = 0.2f;
    float bounciness_ = 0;
    float density_ = 1;

private:
    friend class PhysicsWorld;
    friend class RigidBody;
    friend class OneWayPlatform;

    RigidBody* FindBody() const;
    void Attach();
    void Detach();
    void CreateFixtures();
    void DestroyFixtures();
    b2Body* box2dBody() const;
    Affine2 ShapeMatrix() const;
    // Before a step: follow a moved transform, a new scale or a new layer.
    void SyncFromTransform();
    void ApplyMaterial();
    OneWayPlatform* activePlatform() const;

    PhysicsWorld* world_ = nullptr;
    RigidBody* body_ = nullptr;       // the RigidBody holding our fixtures; null: static
    std::vector<b2Fixture*> fixtures_;
    Ref<OneWayPlatform> platform_;
    uint64_t serial_ = 0;             // creation order; stable key for pairs and ordering
    uint64_t poseStamp_ = 0;
    Affine2 shapeMatrix_;
    int layer_ = 0;
    bool attached_ = false;
    bool watchesPose_ = false;        // counted as a watcher by its transform (static colliders)
    // The notifications components of its object or of its body's object hear (TouchHook
    // flags), as of the engine's component count `heardAsOf_` (0: to be looked at).
    uint8_t heard_ = 0;
    uint64_t heardAsOf_ = 0;
};

}  // namespace engine
