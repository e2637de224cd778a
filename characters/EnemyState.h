#pragma once

enum class EnemyState : int {
    Idle = 0,
    Wander = 1,
    Chase = 2,
    Attack = 3,
};

// What an enemy does on noticing the player. Only Attack chases; Flee has no behaviour of its own.
enum class EncounterBehavior : int {
    Ignore = 0,
    Attack = 1,
    Flee = 2,
};

const char* EnemyStateName(EnemyState state);
