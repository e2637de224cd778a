#pragma once
// Pixels without the drawing library's types: read back from files, written out, or turned into
// a sprite (tests and tools make their images this way).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

struct Sprite;

struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;  // rows from the top, 0xAARRGGBB
    uint32_t At(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

// Reads any image format the game loads; false (and `error`) when it cannot.
bool ReadImage(const std::string& path, Image& image, std::string& error);
bool WritePng(const std::string& path, const Image& image, std::string& error);
// A sprite holding a copy of the pixels; free it with DestroySprite.
Sprite* MakeSprite(const Image& image, float pixelsPerUnit, Vec2 pivot);

}  // namespace engine
