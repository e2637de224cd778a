#pragma once
// The player's actor. Its stat changes are published with the vitals work.
#include "entities/BaseActor.h"

class PlayerActor : public BaseActor {
public:
    // A long sword can fling a light hero far too high; above this upward speed the swing's pull
    // is cut (0 turns the cap off). Falling is never limited.
    float _maxRiseSpeed = 0;

    void Reflect(engine::FieldReader& r) override;
    // Every change of the base attack is told to the hub, also a loss when the sword shrinks.
    void AddBaseAtk(int amount) override;

protected:
    void ControlledFixedUpdate() override;
};
