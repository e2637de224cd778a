/*
 * Turns key codes into names and names back into codes through two lookup tables, an array indexed
 * by code and a hash map keyed by name. Both are filled together the first time either public
 * function needs them, from a fixed list for the codes below 330 and from a loop for the joystick
 * buttons above. They are read-only after that. Several names may lead to one code, but a code
 * leads back to a single name.
 */
#include "platform/input/keycodes.h"

#include <array>
#include <unordered_map>

namespace engine {

namespace {

struct NamedKey { int code; const char* name; };

// Every named code below 330, primary names first where a code has several.
constexpr NamedKey kNamedKeys[] = {
    {0, "None"}, {8, "Backspace"}, {9, "Tab"}, {12, "Clear"}, {13, "Return"}, {19, "Pause"},
    {27, "Escape"}, {32, "Space"}, {33, "Exclaim"}, {34, "DoubleQuote"}, {35, "Hash"},
    {36, "Dollar"}, {37, "Percent"}, {38, "Ampersand"}, {39, "Quote"}, {40, "LeftParen"},
    {41, "RightParen"}, {42, "Asterisk"}, {43, "Plus"}, {44, "Comma"}, {45, "Minus"},
    {46, "Period"}, {47, "Slash"}, {48, "Alpha0"}, {49, "Alpha1"}, {50, "Alpha2"}, {51, "Alpha3"},
    {52, "Alpha4"}, {53, "Alpha5"}, {54, "Alpha6"}, {55, "Alpha7"}, {56, "Alpha8"}, {57, "Alpha9"},
    {58, "Colon"}, {59, "Semicolon"}, {60, "Less"}, {61, "Equals"}, {62, "Greater"},
    {63, "Question"}, {64, "At"}, {91, "LeftBracket"}, {92, "Backslash"}, {93, "RightBracket"},
    {94, "Caret"}, {95, "Underscore"}, {96, "BackQuote"}, {97, "A"}, {98, "B"}, {99, "C"},
    {100, "D"}, {101, "E"}, {102, "F"}, {103, "G"}, {104, "H"}, {105, "I"}, {106, "J"}, {107, "K"},
    {108, "L"}, {109, "M"}, {110, "N"}, {111, "O"}, {112, "P"}, {113, "Q"}, {114, "R"}, {115, "S"},
    {116, "T"}, {117, "U"}, {118, "V"}, {119, "W"}, {120, "X"}, {121, "Y"}, {122, "Z"},
    {123, "LeftCurlyBracket"}, {124, "Pipe"}, {125, "RightCurlyBracket"}, {126, "Tilde"},
    {127, "Delete"}, {256, "Keypad0"}, {257, "Keypad1"}, {258, "Keypad2"}, {259, "Keypad3"},
    {260, "Keypad4"}, {261, "Keypad5"}, {262, "Keypad6"}, {263, "Keypad7"}, {264, "Keypad8"},
    {265, "Keypad9"}, {266, "KeypadPeriod"}, {267, "KeypadDivide"}, {268, "KeypadMultiply"},
    {269, "KeypadMinus"}, {270, "KeypadPlus"}, {271, "KeypadEnter"}, {272, "KeypadEquals"},
    {273, "UpArrow"}, {274, "DownArrow"}, {275, "RightArrow"}, {276, "LeftArrow"}, {277, "Insert"},
    {278, "Home"}, {279, "End"}, {280, "PageUp"}, {281, "PageDown"}, {282, "F1"}, {283, "F2"},
    {284, "F3"}, {285, "F4"}, {286, "F5"}, {287, "F6"}, {288, "F7"}, {289, "F8"}, {290, "F9"},
    {291, "F10"}, {292, "F11"}, {293, "F12"}, {294, "F13"}, {295, "F14"}, {296, "F15"},
    {300, "Numlock"}, {301, "CapsLock"}, {302, "ScrollLock"}, {303, "RightShift"},
    {304, "LeftShift"}, {305, "RightControl"}, {306, "LeftControl"}, {307, "RightAlt"},
    {308, "LeftAlt"}, {309, "RightMeta"}, {309, "RightCommand"}, {309, "RightApple"},
    {310, "LeftMeta"}, {310, "LeftCommand"}, {310, "LeftApple"}, {311, "LeftWindows"},
    {312, "RightWindows"}, {313, "AltGr"}, {315, "Help"}, {316, "Print"}, {317, "SysReq"},
    {318, "Break"}, {319, "Menu"}, {323, "Mouse0"}, {324, "Mouse1"}, {325, "Mouse2"},
    {326, "Mouse3"}, {327, "Mouse4"}, {328, "Mouse5"}, {329, "Mouse6"},
};

// A slot of names that no row fills, such as 65, stays empty, and that is how a code without a
// name is told.
struct Tables {
    std::array<std::string, KeyCode::Count> names;
    std::unordered_map<std::string, int> codes;
    Tables() {
        for (const NamedKey& k : kNamedKeys) {
            // The first row of a code wins: 309 is shown as RightMeta, while RightCommand and
            // RightApple still go into codes and read back as 309.
            if (names[k.code].empty()) names[k.code] = k.name;
            codes.emplace(k.name, k.code);
        }
        // Joystick 0 has no digit in its name: j 0, b 5 gives JoystickButton5 at 330 + 5 = 335,
        // and j 2, b 5 gives Joystick2Button5 at 330 + 40 + 5 = 375. The last pass, j 8 and b 19,
        // lands on 509, the array's last slot, so longer loops need a larger KeyCode::Max.
        for (int j = 0; j <= 8; ++j)
            for (int b = 0; b < 20; ++b) {
                std::string name = j == 0 ? "JoystickButton" + std::to_string(b)
                                          : "Joystick" + std::to_string(j) + "Button" + std::to_string(b);
                int code = KeyCode::Joystick(j, b);
                names[code] = name;
                codes.emplace(name, code);
            }
        names[0].clear();  // "None" is a name for reading, but no key is shown as nothing
    }
};

const Tables& GetTables() {
    // Built on the first call, and once even if several threads arrive together.
    static const Tables tables;
    return tables;
}

}  // namespace

std::string KeyCodeName(int code) {
    // Tested before indexing, since the array has no slot outside 0 to Max.
    if (code < 0 || code > KeyCode::Max) return {};
    return GetTables().names[code];
}

std::optional<int> KeyCodeFromName(std::string_view name) {
    const auto& codes = GetTables().codes;
    // The match is exact, so "space" finds nothing. "None" gives 0 and not nullopt, so a caller
    // that needs a real key must test for 0 too.
    auto it = codes.find(std::string(name));
    if (it == codes.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine
