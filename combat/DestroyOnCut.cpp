/*
 * Removes an obstacle when a cut is strong enough, by killing the entity it belongs to or else by
 * playing its own effects and destroying the object.
 */
#include "combat/DestroyOnCut.h"

#include "audio/AudioManager.h"
#include "entities/BaseEntity.h"
#include "entities/ParticleManager.h"
#include "platform/app/engine.h"
#include "platform/content/content.h"

REGISTER_COMPONENT(DestroyOnCut);

void DestroyOnCut::Reflect(engine::FieldReader& r) {
    r("_requiredCutLevel", _requiredCutLevel);
    r("_cutSfx", _cutSfx);
    r("_cutVolume", _cutVolume);
    r("_cutParticles", _cutParticles);
}

void DestroyOnCut::Cut(int cutLevel) {
    // With a required level of 2, a cut of 1 does nothing and a cut of 2 goes through.
    if (cutLevel < _requiredCutLevel) return;
    if (BaseEntity* entity = gameObject().GetComponentInParent<BaseEntity>()) {
        entity->TriggerKill();
        // Returning here keeps the plain obstacle's sound and particles off an entity.
        return;
    }
    if (AudioManager* audio = AudioManager::Instance) audio->PlayOneShot(_cutSfx, _cutVolume);
    if (ParticleManager* particles = ParticleManager::Instance)
        particles->EmitDeathParticles(transform().position(), _cutParticles);
    engine::Current().Destroy(&gameObject());
}
