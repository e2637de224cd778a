#pragma once

enum class AbilityId : int {
    Undefined = -1,
    DoubleJump = 0,
    Glide = 1,
    Stroke1 = 100,
    Cut1 = 200,
};
