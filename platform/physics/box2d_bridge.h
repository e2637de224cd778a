#pragma once
// Box2D for the platform's physics .cpp files only; nothing outside platform/physics_* includes it.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "platform/core/math.h"

namespace engine {

struct Collider;
class HingeJoint;
class RigidBody;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

inline Collider* ColliderOf(const b2Fixture* fixture) {
    // GetUserData has no const form in this Box2D.
    b2Fixture* f = const_cast<b2Fixture*>(fixture);
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}
inline RigidBody* BodyOf(b2Body* body) { return reinterpret_cast<RigidBody*>(body->GetUserData().pointer); }
inline HingeJoint* HingeOf(b2Joint* joint) { return reinterpret_cast<HingeJoint*>(joint->GetUserData().pointer); }

// A number that changes whenever the local pose of the transform or of any parent changes, or the
// chain of parents itself does: cheaper than comparing world poses, and exact.
class Transform;
uint64_t PoseStamp(const Transform& transform);

}  // namespace engine
