#pragma once
// The usable that hurts. Hits, knockback and deflection arrive with the combat work; the attack
// power is here already because the HUD shows it.
#include "platform/core/object.h"

class BaseWeapon : public engine::Component {
public:
    int _attackPower = 1;  // damage of a hit before the owner's base attack is added
};
