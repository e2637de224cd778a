#pragma once
// Puts the shared hit, death and heal particles where something happened. One emitter of each
// kind lives in the base scene; every burst moves it to the spot first.
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine { class ParticleEmitter; }

class ParticleManager : public engine::Component {
public:
    static inline ParticleManager* Instance = nullptr;

    engine::Ref<engine::ParticleEmitter> _playerHitParticles;
    engine::Ref<engine::ParticleEmitter> _enemyHitParticles;
    engine::Ref<engine::ParticleEmitter> _deathParticles;
    engine::Ref<engine::ParticleEmitter> _healParticles;

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void OnDestroy() override;

    void EmitParticles(engine::ParticleEmitter* particles, engine::Vec3 position, int count);
    // Weapons pass whether their owner is the player's actor.
    void EmitHitParticles(bool isPlayer, engine::Vec3 position, int count);
    void EmitDeathParticles(engine::Vec3 position, int count);
    void EmitHealParticles(engine::Vec3 position, int count);
};
