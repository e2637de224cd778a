/*
 * Keeps a Box2D revolute joint between this object's RigidBody and another body or the world's
 * ground body. Enabling registers the hinge and calls TryCreate, which does nothing until both
 * bodies exist and so can be called again. Changed anchors, bodies or collision go through Remake,
 * since Box2D takes them only when a joint is made, while motor changes go to the running joint
 * through ApplyMotor. Angles are clockwise degrees on this side and counter-clockwise radians in
 * Box2D, so they change sign and unit on each crossing.
 */
#include "platform/physics/hinge.h"

#include <cmath>

#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/box2d_bridge.h"

namespace engine {

REGISTER_COMPONENT(HingeJoint);

void HingeJoint::Reflect(FieldReader& r) {
    r("connectedBody", connectedBody_);
    r("anchor", anchor_);
    // A connected anchor written in the file means it is meant, unless the file says otherwise.
    Vec2 connected{NAN, NAN};
    // NaN stands for a field that is absent, as any ordinary number could be a real anchor.
    r("connectedAnchor", connected);
    if (!std::isnan(connected.x)) {
        connectedAnchor_ = connected;
        autoConnectedAnchor_ = false;
    }
    // Read after the connected anchor, so an explicit value here wins over the false set above.
    r("autoConfigureConnectedAnchor", autoConnectedAnchor_);
    r("enableCollision", enableCollision_);
    r("useMotor", useMotor_);
    r("motorSpeed", motor_.motorSpeed);
    r("maxMotorTorque", motor_.maxMotorTorque);
}

void HingeJoint::OnCreate() { world_ = &Current().physics(); }

void HingeJoint::OnEnable() {
    // Has to be set before TryCreate, which refuses to make a joint without it.
    wanted_ = true;
    world_->Register(this);
    TryCreate();
}

void HingeJoint::OnDisable() {
    wanted_ = false;
    DestroyJoint();
    world_->Unregister(this);
}

RigidBody* HingeJoint::attachedRigidbody() const { return gameObject().GetComponent<RigidBody>(); }

void HingeJoint::TryCreate() {
    if (joint_ || !wanted_ || !world_) return;
    RigidBody* own = attachedRigidbody();
    if (!own || !own->body_) return;
    b2Body* bodyA = nullptr;
    const Transform* connectedTransform = nullptr;
    if (RigidBody* other = connectedBody_.get()) {
        // A body that is not made yet leaves the hinge without a joint for now; a hinge to its own
        // body never gets one.
        if (!other->body_ || other == own) return;
        other->SyncFromTransform();
        bodyA = other->body_;
        connectedTransform = &other->transform();
    } else if (connectedBody_.IsDestroyed()) {
        return;  // what we hung on is gone; hanging on the world instead would surprise
    } else {
        bodyA = world_->groundBody();
    }
    // The anchors come from transforms but are stored in body frames, so both bodies are synced
    // before any point is converted.
    own->SyncFromTransform();

    Vec2 worldAnchor = transform().TransformPoint(anchor_).xy();
    Vec2 worldConnected;
    if (autoConnectedAnchor_) {
        worldConnected = worldAnchor;
        // Written back so that connectedAnchor() reports the place in use. Every later remake
        // works it out again while the automatic setting is on.
        connectedAnchor_ = connectedTransform ? connectedTransform->InverseTransformPoint(worldAnchor).xy() : worldAnchor;
    } else {
        worldConnected = connectedTransform ? connectedTransform->TransformPoint(connectedAnchor_).xy() : connectedAnchor_;
    }

    // Body B is ours, so the motor turns us relative to the connected body, counter-clockwise positive.
    b2RevoluteJointDef def;
    def.bodyA = bodyA;
    def.bodyB = own->body_;
    def.localAnchorA = bodyA->GetLocalPoint(ToB2(worldConnected));
    def.localAnchorB = own->body_->GetLocalPoint(ToB2(worldAnchor));
    // Makes the present pose the zero angle. With ours at 30 degrees and the other at 10 this is
    // 20; if ours then turns to 50, Box2D reads 20 and jointAngle gives -20.
    def.referenceAngle = own->body_->GetAngle() - bodyA->GetAngle();
    def.enableMotor = useMotor_;
    def.motorSpeed = -motor_.motorSpeed * kDegToRad;  // ours turn clockwise, Box2D's counter-clockwise
    def.maxMotorTorque = motor_.maxMotorTorque;
    def.collideConnected = enableCollision_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    joint_ = world_->world().CreateJoint(&def);
}

void HingeJoint::DestroyJoint() {
    if (!joint_) return;
    world_->world().DestroyJoint(joint_);
    joint_ = nullptr;
}

void HingeJoint::Remake() {
    // The new joint takes the current pose as its zero, so jointAngle starts again from 0. If
    // TryCreate cannot make one, the hinge stays unconnected.
    DestroyJoint();
    TryCreate();
}

void HingeJoint::ApplyMotor() {
    // Without a joint the values wait in the fields, and TryCreate reads them when it makes one.
    if (!joint_) return;
    auto* hinge = static_cast<b2RevoluteJoint*>(joint_);
    hinge->EnableMotor(useMotor_);
    hinge->SetMotorSpeed(-motor_.motorSpeed * kDegToRad);
    hinge->SetMaxMotorTorque(motor_.maxMotorTorque);
}

void HingeJoint::SetConnectedBody(RigidBody* body) {
    connectedBody_.Reset(body);
    Remake();
}

void HingeJoint::SetAnchor(Vec2 local) {
    anchor_ = local;
    Remake();
}

void HingeJoint::SetConnectedAnchor(Vec2 local) {
    connectedAnchor_ = local;
    autoConnectedAnchor_ = false;
    Remake();
}

void HingeJoint::SetAutoConfigureConnectedAnchor(bool automatic) {
    autoConnectedAnchor_ = automatic;
    Remake();
}

void HingeJoint::SetEnableCollision(bool enable) {
    enableCollision_ = enable;
    Remake();
}

void HingeJoint::SetUseMotor(bool use) {
    useMotor_ = use;
    ApplyMotor();
}

void HingeJoint::SetMotorSpeed(float degreesPerSecond) {
    motor_.motorSpeed = degreesPerSecond;
    ApplyMotor();
}

void HingeJoint::SetMaxMotorTorque(float torque) {
    motor_.maxMotorTorque = torque;
    ApplyMotor();
}

void HingeJoint::SetMotor(JointMotor motor) {
    motor_ = motor;
    ApplyMotor();
}

float HingeJoint::jointAngle() const {
    // Reads 0 while there is no joint; isConnected tells that apart from a hinge at rest.
    return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * -kRadToDeg : 0.0f;
}

float HingeJoint::jointSpeed() const {
    return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointSpeed() * -kRadToDeg : 0.0f;
}

}  // namespace engine
