/*
 * Carries pixels between Image, whose rows lie back to back, and SDL surfaces, whose rows may be
 * padded. Reading converts what was decoded to ARGB8888, so one layout serves everywhere. Writing
 * and sprite making both copy through SurfaceOf.
 */
#include "platform/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/render/sprite.h"

namespace engine {

namespace {
// The caller owns the surface returned, null when SDL cannot make one. `argb` must hold width *
// height pixels.
SDL_Surface* SurfaceOf(const Image& image) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    // Rows are copied one by one because `pitch` may exceed width * 4; a single copy would then
    // shift each later row.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch, image.argb.data() + static_cast<size_t>(y) * image.width,
                    static_cast<size_t>(image.width) * 4);
    return s;
}
}  // namespace

bool ReadImage(const std::string& path, Image& image, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) { error = IMG_GetError(); return false; }
    // The conversion makes a separate surface, so the loaded one is freed whether or not it
    // worked.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) { error = SDL_GetError(); return false; }
    image.width = s->w;
    image.height = s->h;
    image.argb.resize(static_cast<size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(image.argb.data() + static_cast<size_t>(y) * s->w, static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    SDL_FreeSurface(s);
    return true;
}

bool WritePng(const std::string& path, const Image& image, std::string& error) {
    SDL_Surface* s = SurfaceOf(image);
    if (!s) { error = SDL_GetError(); return false; }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

Sprite* MakeSprite(const Image& image, float pixelsPerUnit, Vec2 pivot) {
    auto* sprite = new Sprite;
    sprite->name = "image";
    sprite->surface = SurfaceOf(image);
    sprite->width = image.width;
    sprite->height = image.height;
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->pivot = pivot;
    return sprite;
}

}  // namespace engine
