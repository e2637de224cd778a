/*
 * Defines the phases that Main's state machine steps through and turns a phase into text.
 */
#pragma once

enum class GameState : int {
    Loading = 0,
    Title = 1,
    Game = 2,
    Ending = 3,
    Complete = 4,
    Restarting = 5,
};

inline const char* GameStateName(GameState s) {
    switch (s) {
        case GameState::Loading: return "Loading";
        case GameState::Title: return "Title";
        case GameState::Game: return "Game";
        case GameState::Ending: return "Ending";
        case GameState::Complete: return "Complete";
        case GameState::Restarting: return "Restarting";
    }
    /* Reached only by a value outside the enumerators, such as one cast from an int. */
    return "Unknown";
}
