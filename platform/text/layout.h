#pragma once
// Lays out rich text as glyphs on lines, in the pixels it will be shown at: advances and kerning
// along a line, <pos> and wrapping against the line width, lines aligned among themselves.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/text/glyph_atlas.h"
#include "platform/text/rich.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextAlignment { Left, Center, Right };

struct TextStyle {
    int fontPixels = 36;          // the label's font size on screen
    float referenceScale = 1;     // screen pixels per reference pixel, for <size=N> in reference pixels
    bool bold = false;
    Color color{1, 1, 1, 1};      // red, green and blue of text without a colour tag; alpha is the caller's
    TextAlignment alignment = TextAlignment::Left;  // of the lines among themselves
    float lineWidth = 0;          // screen pixels that <pos> and wrapping measure against; 0: none
    bool wrap = false;
    bool rich = true;
    float lineSpacing = 1;        // factor on the font's line height
    bool operator==(const TextStyle&) const = default;
};

struct FontLines {
    int ascent = 0;   // above the baseline
    int descent = 0;  // below it, positive
    int lineSkip = 0;
};

// Where glyphs come from: the fonts and the atlas in the game, known advances in tests.
class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    virtual TTF_Font* Font(int pixelSize, bool bold) = 0;
    virtual FontLines Lines(TTF_Font* font) = 0;
    virtual const AtlasGlyph* Glyph(TTF_Font* font, char32_t codepoint) = 0;
    // Extra pen movement between two glyphs of one font.
    virtual int Kerning(TTF_Font* font, char32_t previous, char32_t codepoint) = 0;
};

struct PlacedGlyph {
    const AtlasGlyph* glyph = nullptr;
    int x = 0, y = 0;  // the glyph image's top left corner in the block, y down
    Color color;       // alpha from a colour tag only; the label's opacity comes on top
};

// One label's layout, kept and refilled: once its text has been as long as it gets, laying out
// a new text allocates nothing.
class TextLayout {
public:
    void Build(GlyphSource& source, std::string_view text, const TextStyle& style);

    // The block the lines take, in pixels; 0 x 0 when nothing shows.
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }

private:
    struct Line {
        size_t first = 0;  // its glyphs: [first, next line's first)
        int ascent = 0, descent = 0, skip = 0;
        int width = 0;
    };
    RichTextParser parser_;
    std::vector<PlacedGlyph> glyphs_;
    std::vector<Line> lines_;
    int width_ = 0, height_ = 0;
};

// The next code point of UTF-8 text from byte `i` on, which it moves past; a broken byte reads
// as the replacement character.
char32_t NextCodepoint(std::string_view s, size_t& i);

}  // namespace engine
