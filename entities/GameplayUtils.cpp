#include "entities/GameplayUtils.h"

#include <climits>
#include <cmath>

#include "audio/AudioManager.h"
#include "core/Main.h"
#include "core/SplitTimerLink.h"
#include "entities/BaseActor.h"
#include "world/AchievementManager.h"
#include "platform/physics/physics.h"
#include "platform/app/engine.h"
#include "platform/core/tween.h"

size_t GameplayUtils::PickIndex(size_t count) {
    int n = count > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(count);
    return static_cast<size_t>(engine::Current().random.Range(0, n));
}

void GameplayUtils::RestartGame(bool clearLaps) {
    engine::Engine& e = engine::Current();
    e.tweens().CancelAll(false);
    SplitTimerLink::OnRestart();
    // The report's achievements are this run's: what the last run earned stays earned in the
    // settings, but the new run has accepted nothing yet.
    AchievementManager::s_acceptedThisRun.clear();
    if (clearLaps) {
        Main::_lapCount = 0;
        Main::_totalLapTime = 0;
    }
    if (Main* main = Main::Instance) e.Destroy(&main->gameObject());
    e.LoadSceneNow(0);
    // The new run's physics steps fall on the same frames as a launch's did: the part of a step
    // the old run had left over would shift every step of the new one, and the same input would
    // play a different run.
    e.time.accumulator = 0;
}

void GameplayUtils::OpenWebsite() {
    if (AudioManager* audio = AudioManager::Instance) audio->PlayOneShot(audio->_uiClickSfx, audio->_clickVolume);
    engine::Application::OpenUrl(WEBSITE_ADDRESS);
}

void GameplayUtils::Push(BaseActor* target, engine::Vec3 dir, float force, float upForce, bool flatten, bool cancelVel) {
    if (!target) return;
    engine::RigidBody* body = target->_rigidBody.get();
    if (!body) return;
    if (cancelVel) body->SetVelocity({0, 0});
    engine::Vec2 impulse{0, 0};
    if (force != 0) {
        if (flatten) dir.y = 0;
        float length = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
        if (length > 0.00001f) impulse += engine::Vec2{dir.x, dir.y} * (force / length);
    }
    if (upForce != 0) impulse += engine::Vec2{0, upForce};
    body->AddImpulse(impulse);
}
