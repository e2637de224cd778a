#include "entities/GameplayUtils.h"

#include <climits>

#include "core/Main.h"
#include "platform/app/engine.h"
#include "platform/core/tween.h"

size_t GameplayUtils::PickIndex(size_t count) {
    int n = count > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(count);
    return static_cast<size_t>(engine::Current().random.Range(0, n));
}

void GameplayUtils::RestartGame(bool clearLaps) {
    engine::Engine& e = engine::Current();
    e.tweens().CancelAll(false);
    if (clearLaps) {
        Main::_lapCount = 0;
        Main::_totalLapTime = 0;
    }
    if (Main* main = Main::Instance) e.Destroy(&main->gameObject());
    e.LoadSceneNow(0);
}
