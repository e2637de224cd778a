#pragma once
// A crate the blade can break: an actor that never walks, cracks when hit and bursts when its
// hit points run out, throwing its loot about (the actor's own death and drop rules).
#include <string>

#include "entities/BaseActor.h"

class BreakableCrate : public BaseActor {
public:
    std::string _hurtAnim = "Hurt";
    std::string _deathAnim = "Death";

    void Reflect(engine::FieldReader& r) override;
    void TakeDamage(int amount, BaseEntity* source, bool playDeathSound) override;

protected:
    void Kill() override;
};
