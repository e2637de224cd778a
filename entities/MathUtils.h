#pragma once
// Small vector helpers shared by the camera and others.
#include "platform/core/math.h"

class MathUtils {
public:
    // Each component of `value` limited to the same component of [min, max]. A component below
    // its minimum takes the minimum before the maximum is looked at, so when a minimum exceeds
    // its maximum, values below the minimum get the minimum and all others the maximum.
    static engine::Vec3 ClampVector(engine::Vec3 value, engine::Vec3 min, engine::Vec3 max);
};
