#pragma once
// Helpers for drawing tests: sprites made of coloured blocks, and pixels read back from PNGs.
#include <SDL.h>
#include <SDL_image.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/content/assets.h"
#include "platform/render/sprite.h"

struct SpriteDeleter {
    void operator()(engine::Sprite* s) const { engine::DestroySprite(s); }
};
using SpritePtr = std::unique_ptr<engine::Sprite, SpriteDeleter>;

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A w x h sprite whose pixel (x, y from the top left) has the colour the function gives.
inline SpritePtr MakeSprite(int w, int h, float ppu, const std::function<Rgb(int x, int y)>& colour,
                            engine::Vec2 pivot = {0.5f, 0.5f}) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb c = colour(x, y);
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            row[x] = 0xFF000000u | (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | Uint32(c.b);
        }
    auto* sprite = new engine::Sprite;
    sprite->name = "test";
    sprite->surface = s;
    sprite->width = w;
    sprite->height = h;
    sprite->pixelsPerUnit = ppu;
    sprite->pivot = pivot;
    return SpritePtr(sprite);
}

// An image read back from a file, with its pixels as ARGB8888.
class Picture {
public:
    explicit Picture(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() { if (surface_) SDL_FreeSurface(surface_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    Rgb At(int x, int y) const {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
        Uint32 p = row[x];
        return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
    }
    // Pixels inside [x0, x1) x [y0, y1) that differ from `background` by more than `tolerance`.
    int CountDifferent(int x0, int y0, int x1, int y1, Rgb background, int tolerance = 24) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Rgb c = At(x, y);
                if (std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b) > tolerance) ++n;
            }
        return n;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// Close enough to count as that colour after filtering and rounding.
inline bool Near(Rgb a, Rgb b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
