#pragma once
// Lets an outside split timer on this machine follow the run, without a keyboard hook: the
// timer's server (a plain-text protocol, one command a line) is told when the run starts, when
// each of its five segments ends, when the game pauses and resumes, and when the run is reset.
// Off unless the player asks for it; the port is a setting. The game never waits for the timer
// and never needs its answers.
#include "platform/core/object.h"
#include "platform/net/line_client.h"

class SplitTimerLink : public engine::Component {
public:
    static constexpr int DEFAULT_PORT = 16834;
    // The connection outlives the restarts, which rebuild everything under Main.
    static inline engine::LineClient s_client;
    // Whether the timer has a run of ours going (or just ended), which a restart resets.
    static inline bool s_timerHasRun = false;

    void OnStart() override;
    void OnUpdate() override;

    // On and port from the settings; a port outside 1 to 65535 is the default.
    static void ApplySettings();
    // Switches the connection on or off and keeps the choice.
    static void SaveEnabled(bool enabled);
    // Every restart of the run goes through here, before the old run's objects go.
    static void OnRestart();

private:
    void Follow();
    bool _wasRunning = false;
    bool _wasPaused = false;
    int _splitsSent = 0;
};
