/*
 * Keeps the blade's look, its mass and its centre of mass in step with one length index, and turns
 * a signed speed into motor settings for the hinge. Grow and Shrink move the index by one, rescale
 * the model, adjust the mass and the hero's base attack, and end in UpdateSwordState, which places
 * the picture and the centre of mass. The contact callbacks work apart from this: they steer the
 * sparks and share a countdown with OnUpdate that spaces out the hit sounds.
 */
#include "player/Sword.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "entities/PlayerActor.h"
#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "platform/render/particles.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "player/PlayerController.h"

REGISTER_COMPONENT(Sword);

void Sword::Reflect(engine::FieldReader& r) {
    r("_swordJoint", _swordJoint);
    r("_model", _model);
    r("_end", _end);
    r("_swordGrowthIncrement", _swordGrowthIncrement);
    r("_swordMassIncrement", _swordMassIncrement);
    r("_graphicShiftIncrement", _graphicShiftIncrement);
    r("_lastFormIncrement", _lastFormIncrement);
    r("_lastFormGraphicShift", _lastFormGraphicShift);
    r("_swordSpriteRenderer", _swordSpriteRenderer);
    r("_swordSprites", _swordSprites);
    r("_scrapParticles", _scrapParticles);
    r("_hitVolume", _hitVolume);
    r("_hitSFXDelay", _hitSFXDelay);
    r("_hitSfx", _hitSfx);
}

float Sword::mass() const {
    engine::HingeJoint* joint = _swordJoint.get();
    engine::RigidBody* body = joint ? joint->attachedRigidbody() : nullptr;
    return body ? body->mass() : 0.0f;
}

void Sword::SetMass(float m) {
    engine::HingeJoint* joint = _swordJoint.get();
    if (engine::RigidBody* body = joint ? joint->attachedRigidbody() : nullptr) body->SetMass(m);
}

// The blade's length comes from its length step alone, never accumulated; the last form grows
// by its own, larger step.
float Sword::BladeScale(int length) const {
    // The chosen step multiplies the whole length, not just the last stage. With five forms and
    // the default fields, length 3 gives 1.1 * 3 + 1 = 4.3 and length 4 gives 1.2 * 4 + 1 = 5.8.
    float increment = length < formCount() - 1 ? _swordGrowthIncrement : _lastFormIncrement;
    return increment * static_cast<float>(length) + 1.0f;
}

float Sword::GraphicShift(int length) const {
    float shift = length < formCount() - 1 ? _graphicShiftIncrement : _lastFormGraphicShift;
    return shift * static_cast<float>(length);
}

engine::Sprite* Sword::BladeSprite(int length) const {
    if (_swordSprites.empty()) return nullptr;
    // The clamp gives a length outside the list its nearest picture. It needs a non-empty list,
    // because an upper bound of -1 would lie below the lower one.
    return _swordSprites[std::clamp(length, 0, formCount() - 1)];
}

void Sword::ApplyScale() {
    engine::Transform* model = _model.get();
    if (!model) return;
    engine::Vec3 s = model->localScale();
    model->SetLocalScale({s.x, BladeScale(_length), s.z});
}

void Sword::Grow() {
    // With no sprites the bound is -1, so the sword cannot grow at all.
    if (_length >= formCount() - 1) return;
    // The index changes first, since both the scale and the final state are worked out from it.
    ++_length;
    ApplyScale();
    SetMass(mass() + _swordMassIncrement);
    if (PlayerController* pc = PlayerController::Instance)
        if (PlayerActor* actor = pc->_playerActor.get()) actor->AddBaseAtk(1);
    UpdateSwordState();
}

void Sword::Shrink() {
    if (_length <= 0) return;
    --_length;
    ApplyScale();
    // The floor of 1 keeps the body from becoming too light: with a step of 0.25, a mass of 1.1
    // becomes 1, not 0.85.
    SetMass(std::max(mass() - _swordMassIncrement, 1.0f));
    if (PlayerController* pc = PlayerController::Instance)
        if (PlayerActor* actor = pc->_playerActor.get()) actor->AddBaseAtk(-1);
    UpdateSwordState();
}

void Sword::UpdateSwordState() {
    if (engine::SpriteRenderer* renderer = _swordSpriteRenderer.get()) {
        renderer->transform().SetLocalPosition({0, GraphicShift(_length), 0});
        if (!_swordSprites.empty()) renderer->sprite = BladeSprite(_length);
    }
    // The centre of mass sits halfway between the hinge and the tip.
    engine::HingeJoint* joint = _swordJoint.get();
    engine::Transform* tip = _end.get();
    engine::RigidBody* body = joint ? joint->attachedRigidbody() : nullptr;
    if (joint && tip && body) {
        // Measured in the joint's own space, so the sword's present angle does not matter: a tip
        // at (0, 4) puts the centre at (0, 2).
        engine::Vec3 local = joint->transform().InverseTransformPoint(tip->position());
        body->SetCenterOfMass({local.x * 0.5f, local.y * 0.5f});
    }
}

void Sword::SetMotorSpeed(float speed) {
    engine::HingeJoint* joint = _swordJoint.get();
    if (!joint) return;
    // Zero turns the motor off instead of setting a target speed of zero, so the hinge is no
    // longer driven.
    if (speed == 0) {
        joint->SetUseMotor(false);
        return;
    }
    engine::JointMotor motor = joint->motor();
    motor.motorSpeed = speed;
    // The sign picks the direction and the size sets the strength: a speed of -500 allows a torque
    // of 250.
    motor.maxMotorTorque = std::fabs(speed) * 0.5f;
    joint->SetMotor(motor);
    joint->SetUseMotor(true);
}

void Sword::OnUpdate() {
    if (_hitSFXTimer > 0) _hitSFXTimer -= engine::DeltaTime();
}

void Sword::OnContactBegin(const engine::Contact& contact) {
    if (engine::ParticleEmitter* sparks = _scrapParticles.get()) {
        // A contact without points leaves the emitter where it was, but sparks still fly.
        if (contact.pointCount > 0) sparks->transform().SetPosition({contact.points[0].x, contact.points[0].y, 0});
        sparks->SetEmitting(true);
        sparks->Emit(10);
    }
    if (_hitSFXTimer <= 0)
        if (AudioManager* audio = AudioManager::Instance) audio->PlayOneShot(_hitSfx, _hitVolume);
    // Restarted even when no sound was played. With a delay of 0.25 s, touches at 0, 0.2 and 0.4 s
    // make one sound, at the first.
    _hitSFXTimer = _hitSFXDelay;
}

void Sword::OnContactStay(const engine::Contact& contact) {
    if (engine::ParticleEmitter* sparks = _scrapParticles.get())
        if (contact.pointCount > 0) sparks->transform().SetPosition({contact.points[0].x, contact.points[0].y, 0});
    // A lasting contact keeps the countdown full, so the next hit sounds only if the blade has
    // been clear for the whole delay.
    _hitSFXTimer = _hitSFXDelay;
}

void Sword::OnContactEnd(const engine::Contact&) {
    if (engine::ParticleEmitter* sparks = _scrapParticles.get()) sparks->SetEmitting(false);
}
