#pragma once

enum class AbilityId : int {
    Undefined = -1,
    DoubleJump = 0,
    Glide = 1,
    Stroke1 = 100,
    Cut1 = 200,
};

// The name shown in reports and checks: "DoubleJump", "Glide", ...; "Undefined" for any other.
inline const char* AbilityName(AbilityId id) {
    switch (id) {
        case AbilityId::DoubleJump: return "DoubleJump";
        case AbilityId::Glide: return "Glide";
        case AbilityId::Stroke1: return "Stroke1";
        case AbilityId::Cut1: return "Cut1";
        default: return "Undefined";
    }
}
