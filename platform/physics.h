#pragma once
// 2D physics on Box2D (world units are metres, y up).
class Engine;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine) : engine_(engine) {}
    ~PhysicsWorld() = default;
    // One fixed step: pushes moved transforms to bodies, steps, writes poses back, then delivers
    // trigger and contact notifications to components.
    void Step(float dt) {}

private:
    Engine& engine_;
};

// ---- placeholder until the physics back end lands ----
#include "platform/object.h"
enum class BodyType { Dynamic, Kinematic, Static };
class RigidBody : public Component {
public:
    BodyType bodyType = BodyType::Dynamic;
};
struct Collider : public Component {};
struct Contact {};
