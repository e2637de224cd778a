#pragma once
// A sprite: a region of an image with a pivot and a scale in pixels per world unit.
#include <string>

#include "platform/core/math.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Renderer;

struct Sprite {
    std::string name;
    SDL_Surface* surface = nullptr;  // the region, owned
    int width = 0, height = 0;       // pixels
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 32;
    SDL_Texture* texture = nullptr;     // made by the renderer on first draw
    Renderer* textureOwner = nullptr;   // the renderer that made it; it takes the texture back when it goes
    Vec2 WorldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

}  // namespace engine
