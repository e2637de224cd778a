#pragma once
// One seedable generator for all game randomness, so replays with the same seed repeat exactly.
#include <cstdint>
#include <random>

#include "platform/core/math.h"

namespace engine {

class Random {
public:
    explicit Random(uint32_t seed = 12345u) : engine_(seed) {}
    void Seed(uint32_t seed) { engine_.seed(seed); }

    // Uniform in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform integer in [min, max); min itself when the range is empty.
    int Range(int min, int max);
    // Uniform in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }
    // Uniform point inside the unit circle.
    Vec2 InsideUnitCircle();

private:
    std::mt19937 engine_;
};

}  // namespace engine
