#pragma once
// A place that earns an achievement, optionally only with the sword at one length. Only the hero
// counts: an enemy or a pickup in the area earns nothing.
#include "platform/core/object.h"
#include "world/AchievementId.h"

class AchievementTrigger : public engine::Component {
public:
    AchievementId _id = static_cast<AchievementId>(0);
    // The sword length (equal to the active stage) at which it counts; below 0, any.
    int _requiredSwordLength = -1;

    void Reflect(engine::FieldReader& r) override;
    void OnTriggerEnter(engine::Collider& other) override;
};
