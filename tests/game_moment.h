#pragma once
// What the run's state tells of a frame. Read before and after a frame, two moments name what
// happened in it (a checkpoint touched, a pickup, an enemy's death, a speech bubble, the pause
// screen, a stage changing, ...). The event-frame benchmark and the event-frame test share it.
#include <string>

struct GameMoment {
    int stage = -1;
    float checkpointX = 0, checkpointY = 0;
    int money = 0, potions = 0, abilities = 0, hp = 0, maxHp = 0;
    int enemiesAlive = 0, speaking = 0, liveEntities = 0, achievements = 0;
    bool paused = false;
    int state = -1;

    static GameMoment Read();
    // What changed from `before` to this moment, as short words ("checkpoint pickup dialog"), or "".
    std::string EventsSince(const GameMoment& before) const;
};
