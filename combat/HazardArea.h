#pragma once
// A trigger area (spikes, pits) that hurts whatever entity enters it and sends the hero back to
// the area's entry point, or, where the scene asks for it, to the last checkpoint.
#include "platform/core/object.h"

class HazardArea : public engine::Component {
public:
    int _damage = 0;
    bool _returnToCheckpoint = false;

    void Reflect(engine::FieldReader& r) override;
    void OnTriggerEnter(engine::Collider& other) override;
};
