/*
 * Keeps one checkpoint active at a time through a shared static pointer. Activating one, by touch
 * or in OnStart for the starting one, stores its position in the PlayerController as the return
 * point.
 */
#include "world/CheckPointTrigger.h"

#include "audio/AudioManager.h"
#include "platform/content/content.h"
#include "platform/render/particles.h"
#include "player/PlayerController.h"

REGISTER_COMPONENT(CheckPointTrigger);

void CheckPointTrigger::Reflect(engine::FieldReader& r) {
    r("_isStart", _isStart);
    r("_debug", _debug);
    r("_particleSystem", _particleSystem);
    r("_sfxVolume", _sfxVolume);
    r("_sfx", _sfx);
}

void CheckPointTrigger::OnStart() {
    if (_debug)
        if (PlayerController* pc = PlayerController::Instance) pc->_respawnPos = transform().position();
    if (_isStart) Activate();
}

void CheckPointTrigger::OnTriggerEnter(engine::Collider&) { Activate(); }

void CheckPointTrigger::OnDestroy() {
    // The pointer is shared and would outlive this object; the next Activate would then call
    // Deactivate through it.
    if (s_activeCheckPoint == this) s_activeCheckPoint = nullptr;
}

void CheckPointTrigger::Activate() {
    // Touching the active checkpoint again repeats neither sound nor particles.
    if (s_activeCheckPoint == this) return;
    if (PlayerController* pc = PlayerController::Instance) pc->_checkPointPos = transform().position();
    // The start's first activation is silent, since OnStart makes it without a touch.
    if (!_isStart || _startSfxSkipComplete) {
        if (AudioManager* audio = AudioManager::Instance) audio->PlayOneShot(_sfx, _sfxVolume);
    } else {
        _startSfxSkipComplete = true;
    }
    if (CheckPointTrigger* previous = s_activeCheckPoint) previous->Deactivate();
    s_activeCheckPoint = this;
    if (engine::ParticleEmitter* p = _particleSystem.get()) p->Emit(4);
}
