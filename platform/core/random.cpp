#include "platform/core/random.h"

namespace engine {

float Random::Range(float min, float max) {
    // 24 random bits over 2^24 - 1 steps reach both ends exactly.
    uint32_t bits = engine_() >> 8;
    float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
    return min + (max - min) * t;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps the draw uniform for spans that do not divide 2^32.
    uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    uint32_t r;
    do { r = engine_(); } while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.LengthSquared() <= 1.0f) return p;
    }
}

}  // namespace engine
