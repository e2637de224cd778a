#pragma once
// A hinge that pins this object's RigidBody to another body (or to the world when none is set)
// and can turn it with a motor. Motor speed is in degrees per second, positive turning this body
// clockwise relative to the connected one, as hinges turn on screen in the tools our scenes come
// from (so the key that turns the blade to the right walks the hero right); the joint angle and
// speed count the same way. Body rotations elsewhere stay counter-clockwise. The torque limit is
// in newton metres.
// The two bodies never collide with each other unless `enableCollision` is set.
//
// Content fields:
//   "connectedBody"                 "@id" of an object with a RigidBody; absent: the world
//   "anchor"                        [x, y] on this object, local (default [0, 0])
//   "autoConfigureConnectedAnchor"  true: the connected anchor is wherever `anchor` is when the
//                                   hinge is made
//   "connectedAnchor"               [x, y] local to the connected object (world without one)
//   "useMotor" (false), "motorSpeed" (0), "maxMotorTorque" (10000), "enableCollision" (false)
#include "platform/core/math.h"
#include "platform/core/object.h"

class b2Joint;

namespace engine {

class PhysicsWorld;
class RigidBody;

struct JointMotor {
    float motorSpeed = 0;          // degrees per second
    float maxMotorTorque = 10000;  // newton metres
};

class HingeJoint : public Component {
public:
    void Reflect(FieldReader& reader) override;

    RigidBody* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(RigidBody* body);
    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 local);
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vec2 local);  // also turns the automatic connected anchor off
    bool autoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool automatic);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);

    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    float motorSpeed() const { return motor_.motorSpeed; }
    void SetMotorSpeed(float degreesPerSecond);
    float maxMotorTorque() const { return motor_.maxMotorTorque; }
    void SetMaxMotorTorque(float torque);
    JointMotor motor() const { return motor_; }
    void SetMotor(JointMotor motor);

    // Angle and turning speed of this body relative to the connected one since the hinge was made.
    float jointAngle() const;  // degrees
    float jointSpeed() const;  // degrees per second
    // This object's body, the one that hangs on the hinge.
    RigidBody* attachedRigidbody() const;
    bool isConnected() const { return joint_ != nullptr; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // Makes the Box2D joint once both bodies exist; the world retries until it can.
    void TryCreate();
    void DestroyJoint();
    void ApplyMotor();
    void Remake();

    Ref<RigidBody> connectedBody_;
    Vec2 anchor_;
    Vec2 connectedAnchor_;
    bool autoConnectedAnchor_ = true;
    bool enableCollision_ = false;
    bool useMotor_ = false;
    JointMotor motor_;

    PhysicsWorld* world_ = nullptr;
    b2Joint* joint_ = nullptr;
    bool wanted_ = false;  // enabled: the world should keep a joint for us
};

}  // namespace engine
