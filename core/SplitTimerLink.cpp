/*
 * Sends a run's start, splits, pauses and reset to an outside timer as text commands. Follow
 * compares the game's state with what it saw the frame before, so a change is sent once and not
 * every frame. The client and s_timerHasRun are static and outlast the component; the other
 * tracking fields start afresh with it.
 */
#include "core/SplitTimerLink.h"

#include "core/Main.h"
#include "core/Settings.h"
#include "core/StageManager.h"
#include "platform/app/engine.h"
#include "platform/content/content.h"
#include "ui/PauseButtonUI.h"

REGISTER_COMPONENT(SplitTimerLink);

void SplitTimerLink::ApplySettings() {
    if (!Settings::ReadBool(SettingsKeys::SplitTimer)) {
        s_client.SetPort(0);
        return;
    }
    int port = Settings::ReadInt(SettingsKeys::SplitTimerPort);
    s_client.SetPort(port > 0 && port <= 65535 ? port : DEFAULT_PORT);
}

void SplitTimerLink::SaveEnabled(bool enabled) {
    Settings::WriteBool(SettingsKeys::SplitTimer, enabled, /*save=*/true);
    ApplySettings();
}

void SplitTimerLink::OnRestart() {
    // Without a start sent earlier there is no run to reset.
    if (s_timerHasRun) s_client.Send("reset");
    s_timerHasRun = false;
}

void SplitTimerLink::OnStart() { ApplySettings(); }

void SplitTimerLink::OnUpdate() {
    Follow();
    s_client.Poll(engine::Current().time.unscaledTime);
}

void SplitTimerLink::Follow() {
    Main* main = Main::Instance;
    if (!main) return;
    // Practice starts part-way through the course: the timer's five segments would not fit it.
    bool running = main->_state == GameState::Game && !StageManager::s_isPractice();
    bool paused = PauseButtonUI::Instance && PauseButtonUI::Instance->_isPaused;
    // A return to play with splits already counted is the same run, so it must not send starttimer
    // again.
    if (running && !_wasRunning && main->_splits.count() == 0) {
        s_client.Send("starttimer");
        s_timerHasRun = true;
        _splitsSent = 0;
        // With this cleared, a run that begins paused sends pause right after starttimer.
        _wasPaused = false;
    }
    if (s_timerHasRun) {
        // The fifth split ends the timer's run in the frame the game's run ends.
        for (; _splitsSent < main->_splits.count(); ++_splitsSent) s_client.Send("split");
        if (running && paused != _wasPaused) s_client.Send(paused ? "pause" : "resume");
    }
    _wasRunning = running;
    _wasPaused = paused;
}
