/*
 * Opens a font the first time a size and weight are asked for and returns the same pointer from
 * then on, until Clear closes them all. A failed open is stored as null too, so it is not tried
 * again before Clear, even if SetFolder names another folder meanwhile. Bold text falls back to
 * the regular face when neither bold file opens.
 */
#include "platform/text/font.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/log.h"

namespace engine {

const char* FontCache::RegularPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }
const char* FontCache::BoldPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

FontCache::~FontCache() { Clear(); }

TTF_Font* FontCache::Open(const char* fileName, const char* systemPath, int pixelSize) const {
    if (!folder_.empty()) {
        std::string shipped = folder_ + "/" + fileName;
        if (TTF_Font* font = TTF_OpenFont(shipped.c_str(), pixelSize)) return font;
    }
    return TTF_OpenFont(systemPath, pixelSize);
}

void FontCache::Clear() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
}

TTF_Font* FontCache::Get(int pixelSize, bool bold) {
    pixelSize = std::max(pixelSize, 1);
    auto key = std::make_pair(pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    // Leaves before anything is stored, so a call made ahead of TTF_Init does not leave a null
    // behind for that size.
    if (!TTF_WasInit()) return nullptr;
    TTF_Font* font = bold ? Open("DejaVuSans-Bold.ttf", BoldPath(), pixelSize) : nullptr;
    if (!font) font = Open("DejaVuSans.ttf", RegularPath(), pixelSize);
    if (!font && !warned_) {
        // Said once: without the font every label would repeat it every frame.
        warned_ = true;
        Log::Warning(std::string("No text can be drawn: ") + TTF_GetError());
    }
    fonts_[key] = font;
    return font;
}

}  // namespace engine
