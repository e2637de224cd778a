/*
 * Translates between pad button or axis numbers and their SDL names by position in two tables, so
 * the order of the entries is what gives each name its number.
 */
#include "platform/input/gamepad.h"

namespace engine {

namespace {
// Indexed by number; SDL's own strings for its game-controller buttons and axes.
constexpr const char* kButtonNames[] = {"a",         "b",          "x",            "y",
                                        "back",      "guide",      "start",        "leftstick",
                                        "rightstick", "leftshoulder", "rightshoulder", "dpup",
                                        "dpdown",    "dpleft",     "dpright"};
constexpr const char* kAxisNames[] = {"leftx", "lefty", "rightx", "righty", "triggerleft", "triggerright"};
// This is 15, less than PadButton::Count: the trigger buttons 15 and 16 have no name here and are
// found as axes instead.
constexpr int kNamedButtons = sizeof(kButtonNames) / sizeof(kButtonNames[0]);
static_assert(sizeof(kAxisNames) / sizeof(kAxisNames[0]) == PadAxis::Count);
}  // namespace

// The match is exact and case-sensitive; an unknown or empty name gives nullopt.
std::optional<int> PadButtonFromName(std::string_view name) {
    for (int i = 0; i < kNamedButtons; ++i)
        if (name == kButtonNames[i]) return i;
    return std::nullopt;
}

std::optional<int> PadAxisFromName(std::string_view name) {
    for (int i = 0; i < PadAxis::Count; ++i)
        if (name == kAxisNames[i]) return i;
    return std::nullopt;
}

const char* PadButtonName(int button) { return button >= 0 && button < kNamedButtons ? kButtonNames[button] : ""; }

const char* PadAxisName(int axis) { return axis >= 0 && axis < PadAxis::Count ? kAxisNames[axis] : ""; }

}  // namespace engine
