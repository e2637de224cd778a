#pragma once
// Helpers for drawing tests: sprites made of coloured blocks, and pixels read back from PNGs.
#include <functional>
#include <memory>
#include <string>

#include "platform/content/assets.h"
#include "platform/render/image.h"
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
    engine::Image image;
    image.width = w;
    image.height = h;
    image.argb.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb c = colour(x, y);
            image.argb[static_cast<size_t>(y) * w + x] = 0xFF000000u | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | uint32_t(c.b);
        }
    engine::Sprite* sprite = engine::MakeSprite(image, ppu, pivot);
    sprite->name = "test";
    return SpritePtr(sprite);
}

// An image read back from a file, with its pixels as ARGB8888.
class Picture {
public:
    explicit Picture(const std::string& path) {
        std::string error;
        ok_ = engine::ReadImage(path, image_, error);
    }

    bool ok() const { return ok_; }
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    Rgb At(int x, int y) const {
        uint32_t p = image_.At(x, y);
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
    engine::Image image_;
    bool ok_ = false;
};

// Close enough to count as that colour after filtering and rounding.
inline bool Near(Rgb a, Rgb b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
