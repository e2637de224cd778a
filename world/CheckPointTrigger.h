#pragma once
// A place along the course that the checkpoint key returns to once it has been touched.
#include <vector>

#include "platform/core/object.h"

class ParticleEmitter;
struct AudioClip;

class CheckPointTrigger : public Component {
public:
    static inline CheckPointTrigger* s_activeCheckPoint = nullptr;

    bool _isStart = false;
    bool _debug = false;
    Ref<ParticleEmitter> _particleSystem;
    float _sfxVolume = 1.0f;
    std::vector<AudioClip*> _sfx;
    bool _startSfxSkipComplete = false;

    void Reflect(FieldReader& r) override;
    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;
    void OnDestroy() override;
    void Activate();
    void Deactivate() {}
};
