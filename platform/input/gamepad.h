#pragma once
// Gamepad buttons and axes in SDL's game-controller numbering and names, so a stored binding,
// an input file and a real pad all mean the same button.
#include <optional>
#include <string_view>

namespace engine {

namespace PadButton {
constexpr int A = 0, B = 1, X = 2, Y = 3, Back = 4, Guide = 5, Start = 6, LeftStick = 7, RightStick = 8;
constexpr int LeftShoulder = 9, RightShoulder = 10, DpadUp = 11, DpadDown = 12, DpadLeft = 13, DpadRight = 14;
// Triggers also count as buttons, pressed past half way.
constexpr int LeftTrigger = 15, RightTrigger = 16;
constexpr int Count = 20;  // joystick key codes hold 20 buttons a pad
}  // namespace PadButton

namespace PadAxis {
constexpr int LeftX = 0, LeftY = 1, RightX = 2, RightY = 3, TriggerLeft = 4, TriggerRight = 5;
constexpr int Count = 6;
}  // namespace PadAxis

// The button or axis a name stands for ("a", "leftshoulder", "dpup"; "leftx", "triggerright").
std::optional<int> PadButtonFromName(std::string_view name);
std::optional<int> PadAxisFromName(std::string_view name);
const char* PadButtonName(int button);  // empty for a button without a name
const char* PadAxisName(int axis);

}  // namespace engine
