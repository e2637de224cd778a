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

Renderer::Glyphs::FontMemo& Renderer::Glyphs::MemoOf(TTF_Font* font) {
    if (last_ && last_->font == font) return *last_;
    for (auto& memo : memos_)
        if (memo->font == font) return *(last_ = memo.get());
    // Fonts stay open as long as the renderer: a memo never outlives its font.
    memos_.push_back(std::make_unique<FontMemo>());
    last_ = memos_.back().get();
    last_->font = font;
    last_->kerning.fill(kNotAsked);
    return *last_;
}

const AtlasGlyph* Renderer::Glyphs::Glyph(TTF_Font* font, char32_t codepoint) {
    FontMemo* memo = Kept(codepoint) ? &MemoOf(font) : nullptr;
    if (memo && memo->glyphSet == r_.atlas_.set())
        if (const AtlasGlyph* kept = memo->glyphs[codepoint - kFirstKept]) return kept;
    const AtlasGlyph* glyph = r_.atlas_.Find(font, codepoint);
    if (!glyph) {
        // Quads already queued read the atlas's pixels when they are drawn, and a new glyph may
        // move those pixels into a bigger image: they are drawn first.
        r_.Flush();
        glyph = r_.atlas_.Get(font, codepoint);
    }
    if (memo && glyph) {
        // A new set (the atlas started again, maybe just now) holds none of the glyphs kept.
        if (memo->glyphSet != r_.atlas_.set()) {
            memo->glyphs.fill(nullptr);
            memo->glyphSet = r_.atlas_.set();
        }
        memo->glyphs[codepoint - kFirstKept] = glyph;
    }
    return glyph;
}

int Renderer::Glyphs::Kerning(TTF_Font* font, char32_t previous, char32_t codepoint) {
    if (!Kept(previous) || !Kept(codepoint)) return TTF_GetFontKerningSizeGlyphs32(font, previous, codepoint);
    int16_t& kept = MemoOf(font).kerning[(previous - kFirstKept) * kKept + (codepoint - kFirstKept)];
    if (kept != kNotAsked) return kept;
    int kerning = TTF_GetFontKerningSizeGlyphs32(font, previous, codepoint);
    if (kerning > kNotAsked && kerning <= INT16_MAX) kept = static_cast<int16_t>(kerning);
    return kerning;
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
