/*
 * Plays particle bursts from four shared emitters that are filled in from content. The hit, death
 * and heal methods pick an emitter and pass it to EmitParticles, which moves it and emits.
 * Instance is claimed on creation and released on destruction, so callers can reach the manager
 * only in between.
 */
#include "entities/ParticleManager.h"

#include "core/Singleton.h"
#include "platform/content/content.h"
#include "platform/render/particles.h"

REGISTER_COMPONENT(ParticleManager);

void ParticleManager::Reflect(engine::FieldReader& r) {
    r("_playerHitParticles", _playerHitParticles);
    r("_enemyHitParticles", _enemyHitParticles);
    r("_deathParticles", _deathParticles);
    r("_healParticles", _healParticles);
}

void ParticleManager::OnCreate() { ClaimInstance(Instance, this); }

void ParticleManager::OnDestroy() { ReleaseInstance(Instance, this); }

void ParticleManager::EmitParticles(engine::ParticleEmitter* particles, engine::Vec3 position, int count) {
    // An emitter that was left unassigned or has been destroyed gives a null pointer here, and the
    // burst is skipped.
    if (!particles) return;
    particles->transform().SetPosition(position);
    particles->Emit(count);
}

void ParticleManager::EmitHitParticles(bool isPlayer, engine::Vec3 position, int count) {
    EmitParticles(isPlayer ? _playerHitParticles.get() : _enemyHitParticles.get(), position, count);
}

void ParticleManager::EmitDeathParticles(engine::Vec3 position, int count) {
    EmitParticles(_deathParticles.get(), position, count);
}

void ParticleManager::EmitHealParticles(engine::Vec3 position, int count) {
    EmitParticles(_healParticles.get(), position, count);
}
