#include "platform/text/glyph_atlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/core/log.h"

namespace engine {

namespace {

constexpr int kGap = 1;  // clear pixels between glyphs

SDL_Surface* NewSheet(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_FillRect(s, nullptr, 0x00FFFFFFu);  // clear white: smooth sampling at an edge fades, never darkens
    return s;
}

uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
}

std::atomic<uint64_t> g_nextSet{1};

}  // namespace

GlyphAtlas::GlyphAtlas(int width, int height, int maxSide)
    : startWidth_(width), startHeight_(height), maxSide_(maxSide), packer_(width, height), set_(g_nextSet++) {}

GlyphAtlas::~GlyphAtlas() {
    if (pixels_) SDL_FreeSurface(pixels_);
}

void GlyphAtlas::Clear() {
    glyphs_.clear();
    packer_ = ShelfPacker(startWidth_, startHeight_);
    if (pixels_) SDL_FreeSurface(pixels_);
    pixels_ = nullptr;
    ++version_;
    set_ = g_nextSet++;
}

const AtlasGlyph* GlyphAtlas::Find(TTF_Font* font, char32_t codepoint) const {
    auto it = glyphs_.find(Key{font, codepoint});
    return it == glyphs_.end() ? nullptr : &it->second;
}

bool GlyphAtlas::Reserve(int w, int h, int& x, int& y) {
    if (!packer_.Place(w, h, kGap, maxSide_, x, y)) {
        // Full at its largest: the glyphs shown from now on get a sheet of their own, as long as
        // this one fits a sheet at all. Those shown before are drawn again as they are asked for.
        bool fitsAnEmptySheet = w + kGap <= maxSide_ && h + kGap <= maxSide_;
        if (!fitsAnEmptySheet || glyphs_.empty()) return false;
        if (!toldFull_) {
            toldFull_ = true;
            Log::Warning("The glyph atlas is full (" + std::to_string(glyphs_.size()) + " glyphs on " +
                         std::to_string(packer_.width()) + "x" + std::to_string(packer_.height()) +
                         " pixels): it starts again with the glyphs shown from now on");
        }
        Clear();
        if (!packer_.Place(w, h, kGap, maxSide_, x, y)) return false;
    }
    if (!pixels_ || pixels_->w != packer_.width() || pixels_->h != packer_.height()) {
        SDL_Surface* grown = NewSheet(packer_.width(), packer_.height());
        if (!grown) return false;
        if (pixels_) {
            SDL_SetSurfaceBlendMode(pixels_, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(pixels_, nullptr, grown, nullptr);
            SDL_FreeSurface(pixels_);
        }
        pixels_ = grown;
    }
    return true;
}

const AtlasGlyph* GlyphAtlas::Get(TTF_Font* font, char32_t codepoint) {
    if (const AtlasGlyph* known = Find(font, codepoint)) return known;
    if (!font) return nullptr;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return nullptr;
    AtlasGlyph g;
    g.advance = advance;
    // The glyph as the font draws it alone: a strip the font's height tall with the baseline at
    // its ascent, starting at the pen, or where the ink starts when that is left of the pen.
    SDL_Surface* drawn = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (drawn) {
        SDL_Surface* argb = drawn->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? drawn
                                : SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb) {
            SDL_LockSurface(argb);
            // Only the inked part is kept.
            int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
            for (int y = 0; y < argb->h; ++y) {
                const uint32_t* row = Row(argb, y);
                for (int x = 0; x < argb->w; ++x)
                    if (row[x] >> 24) {
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                        y0 = std::min(y0, y);
                        y1 = std::max(y1, y);
                    }
            }
            int ax = 0, ay = 0;
            if (x1 >= x0 && Reserve(x1 - x0 + 1, y1 - y0 + 1, ax, ay)) {
                g.x = ax;
                g.y = ay;
                g.w = x1 - x0 + 1;
                g.h = y1 - y0 + 1;
                g.left = x0 + std::min(minx, 0);
                g.top = y0 - TTF_FontAscent(font);
                for (int y = 0; y < g.h; ++y) {
                    const uint32_t* from = Row(argb, y0 + y) + x0;
                    uint32_t* to = Row(pixels_, ay + y) + ax;
                    // White with the coverage as alpha: tinting then gives exactly the colour asked.
                    for (int x = 0; x < g.w; ++x) to[x] = (from[x] & 0xFF000000u) | 0x00FFFFFFu;
                }
                ++version_;
            }
            SDL_UnlockSurface(argb);
            if (argb != drawn) SDL_FreeSurface(argb);
        }
        SDL_FreeSurface(drawn);
    }
    return &glyphs_.emplace(Key{font, codepoint}, g).first->second;
}

}  // namespace engine
