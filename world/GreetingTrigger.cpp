#include "world/GreetingTrigger.h"

#include "audio/AudioManager.h"
#include "core/StageManager.h"
#include "entities/PlayerActor.h"
#include "platform/content/content.h"
#include "player/PlayerController.h"
#include "world/Dragon.h"

REGISTER_COMPONENT(GreetingTrigger);

void GreetingTrigger::Reflect(engine::FieldReader& r) {
    r("_greetingLines", _greetingLines);
    r("_greetingSfxVolume", _greetingSfxVolume);
    r("_greetingSfx", _greetingSfx);
}

void GreetingTrigger::OnTriggerEnter(engine::Collider&) {
    int stage = StageManager::Instance ? StageManager::Instance->_activeStage : 0;
    if (_greetingIndex == stage) return;  // this stage has been greeted
    _greetingIndex = stage;
    engine::StartRoutine(this, DoGreeting());
}

namespace {
void SetHeroSpeedFactor(float factor) {
    if (PlayerController* pc = PlayerController::Instance)
        if (PlayerActor* actor = pc->_playerActor.get()) actor->_maxSpeedMultiplier = factor;
}
}  // namespace

engine::Routine GreetingTrigger::DoGreeting() {
    // Wake the dragon; the player is held to a crawl until it is up.
    float wakeTime = 2.0f;
    if (Dragon* dragon = Dragon::Instance) {
        dragon->MoveHeadToWakePosition();
        wakeTime = dragon->_headTransitionTime;
    }
    SetHeroSpeedFactor(0.1f);
    co_await engine::WaitSeconds{wakeTime * 1.25f};

    // Speak this stage's greeting; a stage without a line or a sound simply goes without.
    SetHeroSpeedFactor(1.0f);
    int i = _greetingIndex;
    if (i >= 0 && i < static_cast<int>(_greetingLines.size()))
        if (Dragon* dragon = Dragon::Instance) dragon->ShowDialog(_greetingLines[i]);
    if (i >= 0 && i < static_cast<int>(_greetingSfx.size()))
        if (AudioManager* audio = AudioManager::Instance) audio->PlayOneShot(_greetingSfx[i], _greetingSfxVolume);
}
