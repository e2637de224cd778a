#pragma once
// Touching this area means the player has done what a hint teaches: the hint fades out.
#include "platform/core/object.h"

class TutorialTrigger;

class TutorialCompleteTrigger : public engine::Component {
public:
    engine::Ref<TutorialTrigger> _target;

    void Reflect(engine::FieldReader& r) override;
    void OnTriggerEnter(engine::Collider& other) override;
};
