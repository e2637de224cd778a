/*
 * Keeps a component's transform and settings in step with a Box2D body. Settings such as type,
 * mass and damping live in fields, so they can be set before the body exists, and OnCreate hands
 * them over. A transform moved by code is noticed by comparing pose stamps and then teleports the
 * body. Changes to an existing body's velocity, type or mass, and teleports, first call
 * BeforeBodiesChange while the body still has its old state. Calls that make Box2D reset its mass
 * data are followed by ApplyMass, which puts our mass and centre back.
 */
#include "platform/physics/body.h"

#include <cmath>
#include <string>

#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/box2d_bridge.h"

namespace engine {

REGISTER_COMPONENT(RigidBody);

namespace {

b2BodyType ToB2(RigidBodyType type) {
    switch (type) {
        case RigidBodyType::Kinematic: return b2_kinematicBody;
        case RigidBodyType::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

const char* TypeName(RigidBodyType type) {
    switch (type) {
        case RigidBodyType::Kinematic: return "Kinematic";
        case RigidBodyType::Static: return "Static";
        default: return "Dynamic";
    }
}

}  // namespace

// The current type goes in as the default, so an absent field leaves it alone; an unknown name is
// reported and leaves it alone too.
void RigidBody::Reflect(FieldReader& r) {
    std::string type = TypeName(bodyType_);
    r("bodyType", type);
    if (type == "Dynamic") bodyType_ = RigidBodyType::Dynamic;
    else if (type == "Kinematic") bodyType_ = RigidBodyType::Kinematic;
    else if (type == "Static") bodyType_ = RigidBodyType::Static;
    else r.context().Error(r.path() + ".bodyType", "expected \"Dynamic\", \"Kinematic\" or \"Static\", got \"" + type + "\"");
    // A negative mass is not clamped here as it is in SetMass; ApplyMass takes 0 or less as "from
    // the colliders".
    r("mass", mass_);
    r("gravityScale", gravityScale_);
    r("fixedRotation", fixedRotation_);
    r("linearDamping", linearDamping_);
    r("angularDamping", angularDamping_);
    r("bullet", bullet_);
    // Absent means "from the colliders"; a NaN marker tells whether the file set it.
    Vec2 com = hasCenterOfMass_ ? centerOfMass_ : Vec2{NAN, NAN};
    r("centerOfMass", com);
    // Testing x is enough: [0.5, 0] sets the centre, while an absent field leaves both members as
    // they were.
    if (!std::isnan(com.x)) {
        hasCenterOfMass_ = true;
        centerOfMass_ = com;
    }
}

// ---- lifecycle ----

void RigidBody::OnCreate() {
    world_ = &Current().physics();
    b2BodyDef def;
    def.type = ToB2(bodyType_);
    Vec3 p = transform().position();
    def.position = {p.x, p.y};
    def.angle = transform().rotation() * kDegToRad;
    def.gravityScale = gravityScale_;
    def.fixedRotation = fixedRotation_;
    def.linearDamping = linearDamping_;
    def.angularDamping = angularDamping_;
    def.bullet = bullet_;
    def.enabled = false;  // OnEnable follows at once
    // BodyOf casts this back to the component, so the body must not outlive it; OnDestroy sees to
    // that.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world_->world().CreateBody(&def);
    // The stamp matches the pose just given to the body, so OnEnable teleports it only if the
    // transform moves in between.
    RememberPose();
    world_->Register(this);
    AdoptColliders();
    // Last, because the mass is worked out from the fixtures, and the adopted colliders have to be
    // on the body by then.
    ApplyMass();
}

void RigidBody::OnEnable() {
    if (!body_) return;
    SyncFromTransform();  // it may have been moved while we were off
    body_->SetEnabled(true);
    if (bodyType_ != RigidBodyType::Static) body_->SetAwake(true);
    world_->TryCreateJoints();
}

void RigidBody::OnDisable() {
    if (!body_) return;
    world_->BeforeBodiesChange();
    body_->SetEnabled(false);
}

void RigidBody::OnDestroy() {
    if (!body_) return;
    world_->BeforeBodiesChange();
    // A copy, because the same colliders are needed again at the end, however Detach changes
    // colliders_.
    std::vector<Collider*> held = colliders_;
    for (Collider* c : held) c->Detach();
    world_->Unregister(this);
    world_->world().DestroyBody(body_);  // hinges on it hear of it through the destruction listener
    // The pointer dangles after DestroyBody, and the methods here take null to mean "no body", so
    // it is cleared before the colliders attach again.
    body_ = nullptr;
    // What stays behind becomes static, or moves to a body further up.
    for (Collider* c : held)
        if (!c->IsDestroyed() && c->isActiveAndEnabled()) c->Attach();
}

void RigidBody::AdoptColliders() {
    std::vector<Collider*> found;
    gameObject().GetComponentsInChildren<Collider>(found);
    // Takes over attached colliders that sit on another body although this one is now the one
    // FindBody gives. Colliders that are not attached, or that belong to a nearer body, stay as
    // they are.
    for (Collider* c : found)
        if (c->attached_ && c->body_ != this && c->FindBody() == this) {
            c->Detach();
            c->Attach();
        }
}

// ---- pose ----

void RigidBody::RememberPose() { poseStamp_ = PoseStamp(transform()); }

// Does nothing while the stamp is unchanged, so it is cheap to call often. The stamp covers the
// parents too: moving a parent teleports the body just as moving the object does.
void RigidBody::SyncFromTransform() {
    if (!body_) return;
    uint64_t stamp = PoseStamp(transform());
    if (stamp == poseStamp_) return;
    world_->BeforeBodiesChange();
    poseStamp_ = stamp;
    poseWritten_ = false;
    hasPreviousPose_ = false;  // a teleport is drawn where it lands, not blended from where it was
    Vec3 p = transform().position();
    body_->SetTransform({p.x, p.y}, transform().rotation() * kDegToRad);
    if (bodyType_ != RigidBodyType::Static) body_->SetAwake(true);
}

Vec2 RigidBody::position() const { return body_ ? FromB2(body_->GetPosition()) : transform().position().xy(); }

float RigidBody::rotation() const { return body_ ? body_->GetAngle() * kRadToDeg : transform().rotation(); }

// The transform keeps its z, which the body does not have. Without a body only the transform
// moves, and OnCreate reads the pose from there.
void RigidBody::MovePosition(Vec2 p) {
    transform().SetPosition({p.x, p.y, transform().position().z});
    if (!body_) return;
    world_->BeforeBodiesChange();
    body_->SetTransform(ToB2(p), body_->GetAngle());
    if (bodyType_ != RigidBodyType::Static) body_->SetAwake(true);
    // The transform was changed above, so its new stamp has to be remembered, or the next
    // SyncFromTransform would take this move for another teleport.
    RememberPose();
    poseWritten_ = false;
    hasPreviousPose_ = false;
}

// Works as MovePosition does, but leaves the body's position alone and turns it about its origin,
// not its centre of mass.
void RigidBody::MoveRotation(float degrees) {
    transform().SetRotation(degrees);
    if (!body_) return;
    world_->BeforeBodiesChange();
    body_->SetTransform(body_->GetPosition(), degrees * kDegToRad);
    if (bodyType_ != RigidBodyType::Static) body_->SetAwake(true);
    RememberPose();
    poseWritten_ = false;
    hasPreviousPose_ = false;
}

bool RigidBody::IsAwake() const { return body_ && body_->IsAwake(); }

void RigidBody::WakeUp() {
    if (body_ && bodyType_ != RigidBodyType::Static) body_->SetAwake(true);
}

// ---- motion ----

void RigidBody::SetBodyType(RigidBodyType type) {
    // Stored even without a body, for OnCreate to use.
    bodyType_ = type;
    if (!body_) return;
    world_->BeforeBodiesChange();
    body_->SetType(ToB2(type));  // resets the mass data, so ours goes on again
    ApplyMass();
}

Vec2 RigidBody::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : Vec2{}; }

void RigidBody::SetVelocity(Vec2 v) {
    if (!body_) return;
    world_->BeforeBodiesChange();
    body_->SetLinearVelocity(ToB2(v));
}

float RigidBody::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRadToDeg : 0.0f; }

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
    if (!body_) return;
    world_->BeforeBodiesChange();
    body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

// The linear velocity plus what the spin adds at that point: turning at 2 radians per second, a
// point 3 m to the right of the centre of mass gets 6 m/s upwards on top.
Vec2 RigidBody::GetPointVelocity(Vec2 worldPoint) const {
    return body_ ? FromB2(body_->GetLinearVelocityFromWorldPoint(ToB2(worldPoint))) : Vec2{};
}

// Box2D only sums forces until the step, so the velocity is unchanged here and BeforeBodiesChange
// is not called, unlike in AddImpulse. The true wakes a sleeping body, which would otherwise
// ignore the force.
void RigidBody::AddForce(Vec2 force) {
    if (body_) body_->ApplyForceToCenter(ToB2(force), true);
}

void RigidBody::AddForceAtPosition(Vec2 force, Vec2 worldPoint) {
    if (body_) body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void RigidBody::AddTorque(float torque) {
    if (body_) body_->ApplyTorque(torque, true);
}

// The velocity changes at once by impulse over mass: 6 on a 2 kg body adds 3 m/s. Box2D ignores it
// on bodies that are not dynamic.
void RigidBody::AddImpulse(Vec2 impulse) {
    if (!body_) return;
    world_->BeforeBodiesChange();
    body_->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

// Box2D does not wake a sleeping body for this, so the new scale shows once something else wakes
// it.
void RigidBody::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void RigidBody::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (!body_) return;
    // Box2D also stops the spin when this setting changes, so the speed is affected as well as the
    // mass.
    world_->BeforeBodiesChange();
    body_->SetFixedRotation(fixed);  // resets the mass data
    ApplyMass();
}

void RigidBody::SetLinearDamping(float damping) {
    linearDamping_ = damping;
    if (body_) body_->SetLinearDamping(damping);
}

void RigidBody::SetAngularDamping(float damping) {
    angularDamping_ = damping;
    if (body_) body_->SetAngularDamping(damping);
}

void RigidBody::SetBullet(bool bullet) {
    bullet_ = bullet;
    if (body_) body_->SetBullet(bullet);
}

// ---- mass ----

Vec2 RigidBody::ObjectToBody(Vec2 local) const {
    // A Box2D body has no scale, so the object's scale is multiplied in: (1, 2) on an object
    // scaled by 3 is (3, 6) on the body.
    Vec3 s = transform().lossyScale();
    return {local.x * s.x, local.y * s.y};
}

// The inverse of ObjectToBody. An axis scaled to almost nothing is passed through undivided, which
// avoids infinities.
Vec2 RigidBody::BodyToObject(Vec2 p) const {
    Vec3 s = transform().lossyScale();
    return {std::fabs(s.x) > 1e-9f ? p.x / s.x : p.x, std::fabs(s.y) > 1e-9f ? p.y / s.y : p.y};
}

void RigidBody::ApplyMass() {
    if (!body_) return;
    world_->BeforeBodiesChange();  // the centre of mass, and with it the speed, may move
    // Starting again from the fixtures means that a mass set earlier is not scaled a second time.
    body_->ResetMassData();
    // With neither a mass nor a centre of our own, the result of the reset stands. Bodies that are
    // not dynamic have no mass in Box2D, so there is nothing to set.
    if (body_->GetType() != b2_dynamicBody || (mass_ <= 0 && !hasCenterOfMass_)) return;
    b2MassData data;
    body_->GetMassData(&data);  // inertia about the body origin
    float shapeMass = data.mass;
    b2Vec2 shapeCenter = data.center;
    // Box2D gives and takes inertia about the body origin, so the offset of the centre is removed
    // here and added back below. With shape mass 2, centre (1, 0) and I = 3, the central inertia
    // is 1; a mass of 6 makes it 3, and data.I becomes 3 + 6 * 1 = 9.
    float centralInertia = data.I - shapeMass * b2Dot(shapeCenter, shapeCenter);
    float m = mass_ > 0 ? mass_ : shapeMass;
    // Same shape, different weight: the inertia about the centre scales with the mass.
    float inertia = shapeMass > 0 ? centralInertia * (m / shapeMass) : 0.0f;
    b2Vec2 center = hasCenterOfMass_ ? ToB2(ObjectToBody(centerOfMass_)) : shapeCenter;
    data.mass = m;
    data.center = center;
    data.I = inertia > 0 ? inertia + m * b2Dot(center, center) : 0.0f;  // 0: the body cannot turn
    body_->SetMassData(&data);
}

// Box2D reports 0 for static and kinematic bodies, so for those the answer is the mass that was
// set or else the sum over the fixtures, which is what the body would weigh if it were dynamic.
float RigidBody::mass() const {
    if (!body_) return mass_;
    if (body_->GetType() == b2_dynamicBody) return body_->GetMass();
    if (mass_ > 0) return mass_;
    float m = 0;
    for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData data;
        f->GetMassData(&data);
        m += data.mass;
    }
    return m;
}

void RigidBody::SetMass(float kilograms) {
    mass_ = kilograms > 0 ? kilograms : 0.0f;
    ApplyMass();
}

// A centre that was set is returned as given, without a trip through the scale. Before the body
// exists the colliders' centroid is unknown, and the result is (0, 0) unless one was set.
Vec2 RigidBody::centerOfMass() const {
    if (hasCenterOfMass_ || !body_) return centerOfMass_;
    return BodyToObject(FromB2(body_->GetLocalCenter()));
}

void RigidBody::SetCenterOfMass(Vec2 local) {
    hasCenterOfMass_ = true;
    centerOfMass_ = local;
    ApplyMass();
}

void RigidBody::ResetCenterOfMass() {
    hasCenterOfMass_ = false;
    centerOfMass_ = {};
    ApplyMass();
}

Vec2 RigidBody::worldCenterOfMass() const {
    if (!body_) return transform().TransformPoint(centerOfMass_).xy();
    return FromB2(body_->GetWorldCenter());
}

}  // namespace engine
