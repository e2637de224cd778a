#pragma once
// Glyphs drawn once per font and pixel size into one shared image, so a label is drawn as one
// small quad per character out of it instead of a picture of its own every time it changes.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/text/shelf_packer.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// A glyph's place in the atlas and how it sits on the line, in pixels.
struct AtlasGlyph {
    int x = 0, y = 0, w = 0, h = 0;  // in the atlas; w or h 0: nothing to draw (a space)
    int left = 0;                    // from the pen to the image's left edge
    int top = 0;                     // from the baseline to the image's top edge (up is negative)
    int advance = 0;                 // pen movement to the next glyph
};

class GlyphAtlas {
public:
    // The sheet starts at width x height and grows up to maxSide on each side (what every
    // renderer takes as a texture).
    explicit GlyphAtlas(int width = 512, int height = 256, int maxSide = 4096);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph when it is in the atlas already; never draws.
    const AtlasGlyph* Find(TTF_Font* font, char32_t codepoint) const;
    // The glyph, drawn into the atlas first if it is new; nullptr when the font cannot draw it.
    // Adding may grow the image (a new surface, same places): pixels() changes. When the sheet
    // is as large as it gets and full, every glyph is forgotten and the new one starts a fresh
    // sheet, so set() changes: glyphs got before are gone, and what was laid out with them must
    // be laid out again (that is said once in the log).
    const AtlasGlyph* Get(TTF_Font* font, char32_t codepoint);

    // White glyphs on clear, ARGB8888 (not premultiplied); the colour comes from the quad's tint.
    SDL_Surface* pixels() const { return pixels_; }
    // Counts changes to the pixels, so a texture made from them knows when it is stale.
    uint64_t version() const { return version_; }
    size_t size() const { return glyphs_.size(); }
    // Differs between atlases and after every Clear: what was laid out with glyphs of another
    // set must be laid out again.
    uint64_t set() const { return set_; }
    // Forgets every glyph (the fonts they came from are about to close).
    void Clear();

private:
    struct Key {
        TTF_Font* font;
        char32_t codepoint;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.font) ^ (static_cast<size_t>(k.codepoint) * 0x9E3779B97F4A7C15ull);
        }
    };
    bool Reserve(int w, int h, int& x, int& y);

    int startWidth_, startHeight_, maxSide_;
    bool toldFull_ = false;
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
    ShelfPacker packer_;
    SDL_Surface* pixels_ = nullptr;
    uint64_t version_ = 0;
    uint64_t set_;
};

}  // namespace engine
