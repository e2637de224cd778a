#pragma once
// What the keyboard and the gamepad ask of a menu this frame. Arrows and the d-pad move, the left
// stick too (once per push); Enter, Space or the pad's A confirm; Escape or B go back.
#include "platform/core/math.h"
#include "platform/input/keycodes.h"

namespace engine { class Input; }

namespace MenuInput {

// Gamepad buttons by SDL's game-controller numbering, as "any pad" key codes.
inline constexpr int PAD_A = engine::KeyCode::Joystick(0, 0);
inline constexpr int PAD_B = engine::KeyCode::Joystick(0, 1);
inline constexpr int PAD_START = engine::KeyCode::Joystick(0, 6);
inline constexpr int PAD_UP = engine::KeyCode::Joystick(0, 11);
inline constexpr int PAD_DOWN = engine::KeyCode::Joystick(0, 12);
inline constexpr int PAD_LEFT = engine::KeyCode::Joystick(0, 13);
inline constexpr int PAD_RIGHT = engine::KeyCode::Joystick(0, 14);

struct Actions {
    int vertical = 0;    // -1 up, +1 down (the order of a list)
    int horizontal = 0;  // -1 left, +1 right
    bool confirm = false;
    bool back = false;
};

// `stickHeld` remembers whether the stick was already pushed, so holding it moves only once.
Actions Read(const engine::Input& in, engine::Vec2& stickHeld);

}  // namespace MenuInput
