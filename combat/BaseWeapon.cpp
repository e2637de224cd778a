/*
 * Turns trigger contacts into damage, knockback and deflection, and launches projectiles for
 * derived weapons. Use opens a new swing by emptying the set of victims. On a contact, HandleTouch
 * finds what was touched, CanDamage rules on life and sides, and DealDamage rules on repeats and
 * invulnerability before it applies the hit.
 */
#include "combat/BaseWeapon.h"

#include "characters/BaseEnemyActor.h"
#include "combat/BaseProjectile.h"
#include "entities/BaseActor.h"
#include "entities/EntityPool.h"
#include "entities/GameplayUtils.h"
#include "entities/ParticleManager.h"
#include "entities/PlayerActor.h"
#include "platform/content/content.h"
#include "platform/physics/physics.h"
#include "platform/render/particles.h"
#include "entities/TemplateField.h"

REGISTER_ENTITY(BaseWeapon);

void BaseWeapon::Reflect(engine::FieldReader& r) {
    BaseUsable::Reflect(r);
    r("_attackPower", _attackPower);
    r("_attackImpulseForce", _attackImpulseForce);
    r("_attackUpImpulseForce", _attackUpImpulseForce);
    r("_ownerHitKnockback", _ownerHitKnockback);
    r("_hitKnockback", _hitKnockback);
    r("_hitUpKnockback", _hitUpKnockback);
    r("_attackTarget", _attackTarget);
    r("_canDeflectProjectiles", _canDeflectProjectiles);
    r("_deflectForce", _deflectForce);
    r("_allowMultiHit", _allowMultiHit);
    r("_hitSfx", _hitSfx);
    r("_signalParticles", _signalParticles);
}

void BaseWeapon::Signal() {
    if (engine::ParticleEmitter* tell = _signalParticles.get()) tell->gameObject().SetActive(true);
}

void BaseWeapon::StopSignal() {
    if (engine::ParticleEmitter* tell = _signalParticles.get()) tell->gameObject().SetActive(false);
}

void BaseWeapon::Use() {
    BaseUsable::Use();
    StopSignal();
    // Read after the base Use, which may have just mirrored the model; read earlier, an owner who
    // had turned would lunge the old way.
    engine::Vec2 forward = FacingAxis(modelObject()->transform());
    GameplayUtils::Push(_owner.get(), {forward.x, forward.y, 0}, _attackImpulseForce, _attackUpImpulseForce, true, false);
    _hitsThisAttack.clear();
}

void BaseWeapon::OnTriggerEnter(engine::Collider& other) { HandleTouch(other); }

void BaseWeapon::HandleTouch(engine::Collider& other) {
    engine::GameObject& go = other.gameObject();
    BaseWeapon* hitWeapon = go.GetComponentInParent<BaseWeapon>();
    BaseActor* hitActor = go.GetComponentInParent<BaseActor>();
    if (CanDamage(hitWeapon, hitActor)) DealDamage(hitActor, &other);
    // Deflection does not depend on CanDamage, and it hands the projectile this weapon's owner and
    // layer.
    if (_canDeflectProjectiles)
        if (BaseProjectile* projectile = go.GetComponentInParent<BaseProjectile>())
            projectile->Deflect(_owner.get(), _deflectForce, gameObject().layer);
}

bool BaseWeapon::CanDamage(BaseWeapon* hitWeapon, BaseActor* hitActor) const {
    BaseActor* owner = _owner.get();
    // A weapon without an owner passes this test and the enemy test below, so it can hurt enemies
    // too.
    if (owner && !owner->_isAlive) return false;
    if (!hitActor || !hitActor->CanTakeDamage()) return false;
    // Touching another actor's weapon hurts nobody; a weapon on the actor's own object is its body.
    if (hitWeapon && &hitWeapon->gameObject() != &hitActor->gameObject()) return false;
    if (dynamic_cast<BaseEnemyActor*>(owner) && dynamic_cast<BaseEnemyActor*>(hitActor)) return false;
    return true;
}

void BaseWeapon::DealDamage(BaseActor* target, engine::Collider* collider) {
    BaseActor* owner = _owner.get();
    // Checked before the victim is recorded, so a target touched while invulnerable can still be
    // hit by a later contact in the same swing.
    if (!target || target == owner || _hitsThisAttack.count(target) || target->_invulTimer > 0) return;
    if (!_allowMultiHit) _hitsThisAttack.insert(target);

    engine::Vec3 weaponPos = transform().position();
    if (ParticleManager* particles = ParticleManager::Instance) {
        engine::Vec2 at = collider ? collider->ClosestPoint(weaponPos.xy()) : target->transform().position().xy();
        particles->EmitHitParticles(dynamic_cast<PlayerActor*>(owner) != nullptr, {at.x, at.y, 0}, 10);
    }
    // Points from weapon to target: with the weapon at x 2 and the target at x 5 it is +3, so the
    // owner's push gets -3 and the target's +3.
    engine::Vec3 dir = target->transform().position() - weaponPos;
    GameplayUtils::Push(owner, dir * -1.0f, _ownerHitKnockback, 0, true, false);
    // A power of 1 and a base attack of 2 deal 3; without an owner the power counts alone.
    int damage = _attackPower + (owner ? owner->_baseAtk : 0);
    target->TakeDamage(damage, owner, true);
    GameplayUtils::Push(target, dir, _hitKnockback, _hitUpKnockback, true, true);
}

BaseProjectile* BaseWeapon::LaunchProjectile(const std::string& templatePath, engine::Vec3 force, engine::Vec3 pos,
                                             bool changeLayer) {
    auto* projectile = dynamic_cast<BaseProjectile*>(EntityPool::Spawn(templatePath, pos, transform().rotation(), nullptr));
    // Null when the spawn gives nothing or something that is no projectile; callers must expect
    // it.
    if (!projectile) return nullptr;
    // Set before Use, so that the use already has its owner.
    projectile->SetOwner(_owner.get());
    projectile->Use();
    int layer = changeLayer ? gameObject().layer : projectile->colliderLayer();
    projectile->LaunchTowards(force, layer);
    return projectile;
}
