// The renderer's side of text: glyphs are drawn into the atlas as labels first need them, and
// the atlas's texture follows.
#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/render/render.h"

namespace engine {

TTF_Font* Renderer::Glyphs::Font(int pixelSize, bool bold) { return r_.fonts_.Get(pixelSize, bold); }

FontLines Renderer::Glyphs::Lines(TTF_Font* font) {
    return {TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font)};
}

const AtlasGlyph* Renderer::Glyphs::Glyph(TTF_Font* font, char32_t codepoint) {
    if (const AtlasGlyph* known = r_.atlas_.Find(font, codepoint)) return known;
    // Quads already queued read the atlas's pixels when they are drawn, and a new glyph may
    // move those pixels into a bigger image: they are drawn first.
    r_.Flush();
    return r_.atlas_.Get(font, codepoint);
}

int Renderer::Glyphs::Kerning(TTF_Font* font, char32_t previous, char32_t codepoint) {
    return TTF_GetFontKerningSizeGlyphs32(font, previous, codepoint);
}

void Renderer::BeginGlyphBatch() {
    SDL_Surface* pixels = atlas_.pixels();
    if (!pixels || !sdl_) return;
    if (atlasTexture_ && (atlasTextureWidth_ != pixels->w || atlasTextureHeight_ != pixels->h)) {
        Flush();
        SDL_DestroyTexture(atlasTexture_);
        atlasTexture_ = nullptr;
    }
    if (!atlasTexture_) {
        atlasTexture_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pixels->w, pixels->h);
        if (!atlasTexture_) return;
        SDL_SetTextureBlendMode(atlasTexture_, SDL_BLENDMODE_BLEND);
        atlasTextureWidth_ = pixels->w;
        atlasTextureHeight_ = pixels->h;
        atlasTextureVersion_ = atlas_.version() - 1;
        ++glyphTexturesMade_;
    }
    if (atlasTextureVersion_ != atlas_.version()) {
        Flush();
        SDL_UpdateTexture(atlasTexture_, nullptr, pixels->pixels, pixels->pitch);
        atlasTextureVersion_ = atlas_.version();
    }
    BeginBatch(atlasTexture_, BlendMode::Alpha, pixels);
}

void Renderer::ReleaseGlyphs() {
    if (atlasTexture_) SDL_DestroyTexture(atlasTexture_);
    atlasTexture_ = nullptr;
    atlas_.Clear();
}

}  // namespace engine
