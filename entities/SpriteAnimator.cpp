#include "entities/SpriteAnimator.h"
int AnimationNameHash(const std::string& name) {
    unsigned h = 2166136261u;
    for (unsigned char c : name) { h ^= c; h *= 16777619u; }
    return static_cast<int>(h);
}
