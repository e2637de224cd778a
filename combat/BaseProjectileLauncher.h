#pragma once
// A weapon whose use fires a projectile, straight ahead or at its target, and kicks its owner
// back. It has no cooldown, mana cost, sound or owner animation of its own: the shot has those.
#include <string>

#include "combat/BaseWeapon.h"

class BaseProjectileLauncher : public BaseWeapon {
public:
    std::string _projectileTemplate;
    float _fireForce = 10;  // the launch speed

    void Reflect(engine::FieldReader& r) override;
    void Use() override;

    // Where a shot goes: at the target's middle when there is one with a body, else the way the
    // launcher faces.
    engine::Vec2 AimDirection() const;
};
