#pragma once
// The dragon's welcome at the door of its room: it wakes, the player is slowed while it does, and
// it speaks the greeting of the current stage, once per stage.
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine { struct AudioClip; }

class GreetingTrigger : public engine::Component {
public:
    std::vector<std::string> _greetingLines;  // one per stage, by stage index
    int _greetingIndex = -1;                  // the stage last greeted
    float _greetingSfxVolume = 0.15f;
    std::vector<engine::AudioClip*> _greetingSfx;  // one per stage, by stage index

    void Reflect(engine::FieldReader& r) override;
    void OnTriggerEnter(engine::Collider& other) override;
    engine::Routine DoGreeting();
};
