/*
 * Cuts a rectangle out of an image file into a sprite with its own ARGB8888 pixels, and takes such
 * sprites apart again. Loading decodes, converts, checks the rectangle, copies it and drops the
 * full picture; a reported failure fills the error text and returns null. Sprite has no destructor
 * that frees its surface, so a loaded sprite has to end in DestroySprite.
 */
#include "platform/render/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/content/assets.h"
#include "platform/render/render.h"

namespace engine {

std::unique_ptr<Sprite> LoadSprite(const std::string& fullPath, const SpriteSpec& request, float defaultPpu,
                                   std::string& error) {
    SDL_Surface* image = IMG_Load(fullPath.c_str());
    if (!image) { error = IMG_GetError(); return nullptr; }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(image);
    if (!rgba) { error = SDL_GetError(); return nullptr; }
    // A width or height of zero or less means the full image size, not the rest of it: x 10 with
    // width 0 on a 64 pixel image reaches 74 and is refused.
    SDL_Rect rect{request.x, request.y, request.w > 0 ? request.w : rgba->w, request.h > 0 ? request.h : rgba->h};
    // Summed in 64 bits: a far edge past the largest int would wrap around and pass.
    if (rect.x < 0 || rect.y < 0 || rect.w <= 0 || rect.h <= 0 || int64_t{rect.x} + rect.w > rgba->w ||
        int64_t{rect.y} + rect.h > rgba->h) {
        SDL_FreeSurface(rgba);
        error = "the rect lies outside the image";
        return nullptr;
    }
    SDL_Surface* region = SDL_CreateRGBSurfaceWithFormat(0, rect.w, rect.h, 32, SDL_PIXELFORMAT_ARGB8888);
    // With blending on, half-clear pixels would be mixed into the empty region and lose colour;
    // this copies colour and alpha unchanged.
    SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(rgba, &rect, region, nullptr);
    SDL_FreeSurface(rgba);
    auto sprite = std::make_unique<Sprite>();
    sprite->name = std::filesystem::path(fullPath).stem().string();
    sprite->surface = region;
    sprite->width = rect.w;
    sprite->height = rect.h;
    sprite->pivot = request.pivot;
    sprite->pixelsPerUnit = request.pixelsPerUnit > 0 ? request.pixelsPerUnit : defaultPpu;
    return sprite;
}

void DestroySprite(Sprite* sprite) {
    if (!sprite) return;
    // Must come before the delete, since the renderer is handed the sprite itself.
    Renderer::ForgetSpriteTexture(sprite);
    if (sprite->surface) SDL_FreeSurface(sprite->surface);
    delete sprite;
}

}  // namespace engine
