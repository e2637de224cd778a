#pragma once
// Key codes: one fixed numbering for keyboard keys, mouse buttons and gamepad buttons. Stored
// bindings use these numbers, so they must never change.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

namespace KeyCode {
constexpr int None = 0;
constexpr int Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32;
constexpr int Alpha0 = 48, Alpha9 = 57;
constexpr int Minus = 45, Equals = 61, LeftBracket = 91, RightBracket = 93;
constexpr int A = 97, D = 100, R = 114, S = 115, W = 119, Z = 122;
constexpr int Keypad0 = 256;
constexpr int UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276;
constexpr int F1 = 282, F11 = 292, F15 = 296;
constexpr int RightShift = 303, LeftShift = 304, RightAlt = 307, LeftAlt = 308;
constexpr int Mouse0 = 323, Mouse1 = 324, Mouse6 = 329;
constexpr int JoystickButton0 = 330;
constexpr int Max = 509;   // highest code in use (Joystick8Button19)
constexpr int Count = Max + 1;

// Code of button b (0..19) of joystick j (0 = any joystick, 1..8 that joystick).
constexpr int Joystick(int j, int b) { return JoystickButton0 + 20 * j + b; }
}  // namespace KeyCode

// The primary name of a code ("LeftArrow", "Mouse0", "Joystick2Button5"), or empty for no key.
std::string KeyCodeName(int code);
// The code a name stands for; every alias is accepted ("RightApple" is RightMeta).
std::optional<int> KeyCodeFromName(std::string_view name);

}  // namespace engine
