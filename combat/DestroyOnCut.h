#pragma once
// The obstacle side of cutting: a cut of at least the required level removes it. An obstacle
// that is an entity dies as one (its own death and loot); a plain one is destroyed.
#include <vector>

#include "combat/ICuttable.h"
#include "platform/core/object.h"

namespace engine { struct AudioClip; }

class DestroyOnCut : public engine::Component, public ICuttable {
public:
    int _requiredCutLevel = 0;
    // Heard and seen where a plain obstacle falls apart.
    std::vector<engine::AudioClip*> _cutSfx;
    float _cutVolume = 0.5f;
    int _cutParticles = 10;

    void Reflect(engine::FieldReader& r) override;
    void Cut(int cutLevel) override;
};
