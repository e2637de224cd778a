#pragma once
// The game's one-instance rule: the first live component of a kind becomes its Instance; a later
// one removes its own scene object at once and does nothing else. A destroyed instance no longer
// counts as live, so the next one created (after a restart) takes over.
#include "platform/app/engine.h"

// Returns false when another live instance exists; the newcomer's object is then destroyed.
template <class T>
bool ClaimInstance(T*& instance, T* self) {
    if (instance && instance != self && !instance->IsDestroyed()) {
        engine::Engine::Current().Destroy(&self->gameObject());
        return false;
    }
    instance = self;
    return true;
}

template <class T>
void ReleaseInstance(T*& instance, const T* self) {
    if (instance == self) instance = nullptr;
}
