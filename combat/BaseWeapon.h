#pragma once
// The usable that hurts. Its attack power is what a hit deals before the owner's base attack is
// added; the HUD shows the sum.
#include "combat/BaseUsable.h"

class BaseWeapon : public BaseUsable {
public:
    int _attackPower = 1;

    void Reflect(engine::FieldReader& r) override;
};
