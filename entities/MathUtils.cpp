/*
 * Limits a vector to a box, handling x, y and z independently. With limits 0 and 5, -2 gives 0 and
 * 7 gives 5.
 */
#include "entities/MathUtils.h"

namespace {
float ClampComponent(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
}  // namespace

engine::Vec3 MathUtils::ClampVector(engine::Vec3 value, engine::Vec3 min, engine::Vec3 max) {
    return {ClampComponent(value.x, min.x, max.x), ClampComponent(value.y, min.y, max.y),
            ClampComponent(value.z, min.z, max.z)};
}
