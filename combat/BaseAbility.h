#pragma once
// A weapon an actor holds besides its main one and fires through UseAbility; its use shakes the
// camera. Nothing in the game calls UseAbility, so the use path stays an interface; a cut works
// through the trigger area whether or not it is used.
#include "combat/BaseWeapon.h"

class BaseAbility : public BaseWeapon {
public:
    float _screenShakeDuration = 0.25f;
    float _screenShakeIntensity = 0.25f;

    void Reflect(engine::FieldReader& r) override;
    void Use() override;
};
