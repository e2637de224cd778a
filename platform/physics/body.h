#pragma once
// A body that physics moves. After every step its object's transform is set to the body's pose;
// a transform moved by code before a step teleports the body (velocity kept).
//
// Content fields:
//   "bodyType"       "Dynamic" (default), "Kinematic" or "Static"
//   "mass"           kilograms; absent or 0 means the mass comes from the colliders' density
//   "gravityScale"   1
//   "fixedRotation"  false
//   "linearDamping"  0
//   "angularDamping" 0
//   "bullet"         false; continuous collision against other moving bodies too
//   "centerOfMass"   [x, y] in the object's local space; absent means the colliders' centroid
//
// Angles and angular speeds are in degrees (counter-clockwise positive), like transforms.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class RigidBodyType { Dynamic, Kinematic, Static };

class RigidBody : public Component {
public:
    void Reflect(FieldReader& reader) override;

    RigidBodyType bodyType() const { return bodyType_; }
    void SetBodyType(RigidBodyType type);

    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    Vec2 GetPointVelocity(Vec2 worldPoint) const;

    // Changing the mass keeps the shape: the rotational inertia scales with it.
    float mass() const;
    void SetMass(float kilograms);
    Vec2 centerOfMass() const;  // object-local
    void SetCenterOfMass(Vec2 local);
    void ResetCenterOfMass();   // back to the colliders' centroid
    Vec2 worldCenterOfMass() const;

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    bool fixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);
    float linearDamping() const { return linearDamping_; }
    void SetLinearDamping(float damping);
    float angularDamping() const { return angularDamping_; }
    void SetAngularDamping(float damping);
    bool isBullet() const { return bullet_; }
    void SetBullet(bool bullet);

    // Forces last for the coming step only; impulses change the velocity at once. World space,
    // applied at the centre of mass.
    void AddForce(Vec2 force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint);
    void AddTorque(float torque);
    void AddImpulse(Vec2 impulse);

    // The body's pose (the object's world position and rotation as of the last step or move).
    Vec2 position() const;
    float rotation() const;
    // Teleports body and transform at once; velocities are kept.
    void MovePosition(Vec2 worldPosition);
    void MoveRotation(float worldDegrees);

    bool IsAwake() const;
    void WakeUp();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend struct Collider;
    friend class HingeJoint;

    void ApplyMass();
    // Moves the body to its transform when game code moved the transform since the last look.
    void SyncFromTransform();
    void RememberPose();
    Vec2 ObjectToBody(Vec2 local) const;
    Vec2 BodyToObject(Vec2 bodyLocal) const;
    // Colliders below this object (and not under a nearer body) move their fixtures here.
    void AdoptColliders();

    RigidBodyType bodyType_ = RigidBodyType::Dynamic;
    float mass_ = 0;
    float gravityScale_ = 1;
    bool fixedRotation_ = false;
    float linearDamping_ = 0;
    float angularDamping_ = 0;
    bool bullet_ = false;
    bool hasCenterOfMass_ = false;
    Vec2 centerOfMass_;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider*> colliders_;  // whose fixtures live on body_
    uint64_t poseStamp_ = 0;
    // The transform shows the pose the last step wrote to it (code has not moved the body since).
    bool poseWritten_ = false;
    // The pose at the start of the last step (radians), which drawing blends from.
    bool hasPreviousPose_ = false;
    Vec2 previousPosition_;
    float previousAngle_ = 0;
    // The pose drawing shows this frame (radians); unknown when code has moved the body since
    // the step, and then it is drawn where its transform says.
    bool drawnKnown_ = false;
    Vec2 drawnPosition_;
    float drawnAngle_ = 0;
};

}  // namespace engine
