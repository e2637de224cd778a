#include "entities/GameplayUtils.h"

#include "core/Main.h"
#include "platform/engine.h"
#include "platform/tween.h"

void GameplayUtils::RestartGame(bool clearLaps) {
    Engine& e = engine();
    e.tweens().CancelAll(false);
    if (clearLaps) {
        Main::_lapCount = 0;
        Main::_totalLapTime = 0;
    }
    if (Main* main = Main::Instance) e.Destroy(&main->gameObject());
    e.LoadSceneNow(0);
}
