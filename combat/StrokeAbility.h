#pragma once
// Raises a platform (a projectile that stands still) at a fixed point, replacing the one raised
// before, so at most one stands per ability.
#include <string>

#include "combat/BaseAbility.h"

class StrokeAbility : public BaseAbility {
public:
    std::string _platformTemplate;
    engine::Ref<engine::Transform> _platformSpawnPoint;
    engine::Ref<BaseProjectile> _platform;

    void Reflect(engine::FieldReader& r) override;
    void Use() override;
};
