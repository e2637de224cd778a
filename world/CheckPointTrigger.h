#pragma once
// A place along the course that the checkpoint key returns to once it has been touched.
#include <vector>

#include "platform/core/object.h"

namespace engine { class ParticleEmitter; }
namespace engine { struct AudioClip; }

class CheckPointTrigger : public engine::Component {
public:
    static inline CheckPointTrigger* s_activeCheckPoint = nullptr;

    bool _isStart = false;
    bool _debug = false;
    engine::Ref<engine::ParticleEmitter> _particleSystem;
    float _sfxVolume = 1.0f;
    std::vector<engine::AudioClip*> _sfx;
    bool _startSfxSkipComplete = false;

    void Reflect(engine::FieldReader& r) override;
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;
    void Activate();
    void Deactivate() {}
};
