#pragma once
// Game-wide operations that belong to no single object.

class GameplayUtils {
public:
    // The one way the game restarts: from the full-reset key, stage selection and the win screen.
    static void RestartGame(bool clearLaps);
};
