#pragma once
// The usable that hurts: its trigger area damages the actors it touches, once per victim per
// swing, throws them back and recoils the owner; enemies never hurt enemies, and a weapon that
// can deflect turns projectiles back. A use lunges the owner forward. Its attack power is what a
// hit deals before the owner's base attack is added; the HUD shows the sum.
#include <set>
#include <string>
#include <vector>

#include "combat/BaseUsable.h"

class BaseActor;
class BaseProjectile;
namespace engine { class ParticleEmitter; }
namespace engine { struct Collider; }

class BaseWeapon : public BaseUsable {
public:
    int _attackPower = 1;
    float _attackImpulseForce = 5;
    float _attackUpImpulseForce = 5;
    float _ownerHitKnockback = 5;
    float _hitKnockback = 15;
    float _hitUpKnockback = 5;
    engine::Ref<BaseEntity> _attackTarget;
    bool _canDeflectProjectiles = false;
    float _deflectForce = 10;
    bool _allowMultiHit = false;
    // Only compared, never followed: a victim destroyed mid-swing is simply never met again.
    std::set<BaseActor*> _hitsThisAttack;
    std::vector<engine::AudioClip*> _hitSfx;
    engine::Ref<engine::ParticleEmitter> _signalParticles;

    void Reflect(engine::FieldReader& r) override;

    // The tell an enemy shows before it strikes.
    virtual void Signal();
    virtual void StopSignal();
    void Use() override;
    void OnTriggerEnter(engine::Collider& other) override;
    virtual void DealDamage(BaseActor* target, engine::Collider* collider);
    // Spawns a projectile from the pool, hands it this weapon's owner and sends it off; the
    // projectile takes this weapon's layer when `changeLayer` is set.
    virtual BaseProjectile* LaunchProjectile(const std::string& templatePath, engine::Vec3 force, engine::Vec3 pos,
                                             bool changeLayer);
    bool CanDamage(BaseWeapon* hitWeapon, BaseActor* hitActor) const;

protected:
    // The damage and deflection half of touching something, shared with the kinds that add more.
    void HandleTouch(engine::Collider& other);
};
