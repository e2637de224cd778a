#pragma once
// Keeps one entity of a template alive at a point: when the last one dies or is destroyed, a new
// one comes from the pool `_spawnDelay` seconds later.
#include <string>

#include "entities/BaseEntity.h"

class EntitySpawner : public BaseEntity {
public:
    std::string _spawnTemplate;
    float _spawnDelay = 2;
    engine::Ref<engine::Transform> _spawnPosition;
    engine::Vec3 _spawnOffset{0, 0.5f, 0};
    float _spawnDelayTimer = 0;
    engine::Ref<BaseEntity> _spawnedEntity;

    void Reflect(engine::FieldReader& r) override;

protected:
    void Init() override;
    void ControlledUpdate() override;
};
