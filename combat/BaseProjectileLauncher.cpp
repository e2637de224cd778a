/*
 * Makes one use one shot: the aim is found once, scaled into the launch force for the inherited
 * LaunchProjectile, then reversed to push the owner.
 */
#include "combat/BaseProjectileLauncher.h"

#include "combat/BaseProjectile.h"
#include "entities/BaseActor.h"
#include "entities/GameplayUtils.h"
#include "entities/TemplateField.h"
#include "platform/content/content.h"
#include "platform/physics/physics.h"
#include "platform/render/particles.h"

REGISTER_ENTITY(BaseProjectileLauncher);

void BaseProjectileLauncher::Reflect(engine::FieldReader& r) {
    BaseWeapon::Reflect(r);
    ReadTemplate(r, "_projectileTemplate", _projectileTemplate);
    r("_fireForce", _fireForce);
}

// In the play plane the launcher's forward is the way it faces (its x axis, mirrored with it).
engine::Vec2 BaseProjectileLauncher::AimDirection() const {
    BaseEntity* target = _attackTarget.get();
    if (!target || !target->_rigidBody) return FacingAxis(transform());
    engine::Vec2 to = transform().position().xy();
    if (engine::Collider* c = target->_collider.get()) to = c->bounds().center();
    else to = target->transform().position().xy();
    engine::Vec2 d = to - transform().position().xy();
    float length = d.Length();
    // An offset of (3, 4) has length 5 and gives (0.6, 0.8); a target at the launcher's own
    // position gives zero instead of a division by zero, and the shot then gets no force.
    return length > 0.00001f ? d * (1.0f / length) : engine::Vec2{0, 0};
}

void BaseProjectileLauncher::Use() {
    // Hidden here because this override does not call the base Use, which would do it through
    // StopSignal.
    if (engine::ParticleEmitter* tell = _signalParticles.get()) tell->gameObject().SetActive(false);
    engine::Vec2 d = AimDirection();
    engine::Vec3 force{d.x * _fireForce, d.y * _fireForce, 0};
    LaunchProjectile(_projectileTemplate, force, transform().position(), true);
    GameplayUtils::Push(_owner.get(), {-d.x, -d.y, 0}, _attackImpulseForce, _attackUpImpulseForce, true, true);
}
