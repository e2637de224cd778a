#pragma once
// Cuts through the obstacles whose required level its own level meets. A cut that names an
// ability works only once the player has unlocked it: the blade carries its cut from the start,
// and the ability unlock is what makes it bite.
#include "combat/BaseAbility.h"
#include "entities/AbilityId.h"

class CutAbility : public BaseAbility {
public:
    int _cutLevel = 0;
    AbilityId _requiredAbility = AbilityId::Undefined;  // Undefined: always cuts

    void Reflect(engine::FieldReader& r) override;
    void OnTriggerEnter(engine::Collider& other) override;
    bool CanCut() const;
};
