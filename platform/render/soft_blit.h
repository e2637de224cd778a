#pragma once
// Upright rectangles drawn straight into an ARGB8888 surface, for the off-screen target.
//
// SDL's software renderer draws a textured rectangle either as two triangles, filled pixel by
// pixel through a temporary surface, or as a scaled copy through another temporary (the sky alone
// took 17 ms of a 46 ms frame). Almost everything the game draws is an upright rectangle of an
// image, so the off-screen target draws those itself and keeps the picture SDL drew: the same
// pixels covered, the same texels picked (nearest for what SDL fills as triangles, smooth scaling
// for what it copies), the same blending; only faster, and without allocating once warm.
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace engine {

struct SoftQuad {
    // Screen corners (x0, y0) and (x1, y1): the first and third corner of the quad as it was
    // queued; x1 < x0 or y1 < y0 is how that corner lies, not a mirror by itself.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Texture coordinates (0..1 of the image) at those two corners.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // Colour multiplied into every texel (or the colour itself when there is no image).
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct SoftClip {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels x0 <= x < x1, y0 <= y < y1
};

class SoftBlitter {
public:
    SoftBlitter() = default;
    ~SoftBlitter();
    SoftBlitter(const SoftBlitter&) = delete;
    SoftBlitter& operator=(const SoftBlitter&) = delete;

    // Draws the quad into `target` inside `clip`: the image's texels (ARGB8888, not
    // premultiplied) tinted and blended over what is there, or added to it; `image` null draws
    // the plain colour.
    void Draw(SDL_Surface* target, const SoftClip& clip, SDL_Surface* image, const SoftQuad& quad, bool additive);

private:
    void DrawFilled(SDL_Surface* target, const SoftClip& clip, SDL_Surface* image, const SoftQuad& q, bool additive);
    void DrawCopied(SDL_Surface* target, const SoftClip& clip, SDL_Surface* image, const SoftQuad& q, bool additive);
    // Scratch space kept between draws, so a warm frame allocates nothing.
    std::vector<int> columns_;
    SDL_Surface* stretched_ = nullptr;
};

}  // namespace engine
