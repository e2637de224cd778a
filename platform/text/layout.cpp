/*
 * Turns rich text into glyphs with pixel positions in two passes. The first walks the parsed runs
 * with a pen, giving each glyph its x along the line and a y relative to the baseline, and breaks
 * lines at tags or where wrapping asks for it. The second, once all line heights and the widest
 * line are known, shifts every glyph to its final place in the block. Placed glyphs keep the
 * pointers the GlyphSource returned, so they are usable only as long as those are.
 */
#include "platform/text/layout.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Needs i inside s, and moves it by at least one byte whatever it finds, so callers can loop until
// the end.
char32_t NextCodepoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra == 0) {
        ++i;
        return c;
    }
    // i + extra is the last byte the sequence needs. When it is past the end, only the lead byte
    // is consumed, and the leftover bytes are then read one by one.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload. For E2 86 90, extra is 2 and the mask 0x0F, leaving
    // 2; the next bytes add six bits each, giving 0x86 and then 0x2190.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char next = byte(i + static_cast<size_t>(k));
        if ((next & 0xC0) != 0x80) {
            // Stops on the byte that did not fit without consuming it, as it may begin a character
            // of its own.
            i += static_cast<size_t>(k);
            return 0xFFFD;
        }
        cp = cp << 6 | (next & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

namespace {

// The pen's walk along a line: it remembers the glyph before, for kerning, as long as the text
// goes on in the same font and colour.
struct Pen {
    int x = 0;
    TTF_Font* font = nullptr;
    char32_t previous = 0;
    Color color;
    int right = 0;  // the furthest it or any ink reached

    // After a jump the neighbours no longer touch; with no font remembered, the next Step skips
    // kerning.
    void Forget() { font = nullptr; }
    // Moves over one glyph; where its image goes, or false when the font has none.
    const AtlasGlyph* Step(GlyphSource& source, TTF_Font* f, Color c, char32_t cp, int& imageX) {
        const AtlasGlyph* g = source.Glyph(f, cp);
        if (!g) return nullptr;
        if (font == f && color == c) x += source.Kerning(f, previous, cp);
        imageX = x + g->left;
        // Ink can reach past the advance, and a position tag can move the pen back left, so the
        // maximum is kept rather than the pen's last place.
        if (g->w > 0) right = std::max(right, imageX + g->w);
        x += g->advance;
        right = std::max(right, x);
        font = f;
        color = c;
        previous = cp;
        return g;
    }
};

}  // namespace

void TextLayout::Build(GlyphSource& source, std::string_view text, const TextStyle& style) {
    glyphs_.clear();
    lines_.clear();
    width_ = height_ = 0;
    if (text.empty()) return;
    TTF_Font* baseFont = source.Font(style.fontPixels, style.bold);
    if (!baseFont) return;
    std::span<const RichTextRun> runs = parser_.Parse(text, style.rich);

    lines_.push_back({});
    Pen pen;
    bool anything = false;
    auto grow = [&](TTF_Font* font) {
        FontLines f = source.Lines(font);
        Line& line = lines_.back();
        line.ascent = std::max(line.ascent, f.ascent);
        line.descent = std::max(line.descent, f.descent);
        line.skip = std::max(line.skip, f.lineSkip);
    };
    auto endLine = [&] {
        Line& line = lines_.back();
        // A skip of 0 means that no run has put a font on this line yet.
        if (line.skip == 0) grow(baseFont);  // an empty line keeps its height
        line.width = pen.right;
    };
    auto newLine = [&] {
        endLine();
        // The index of the next glyph to be placed starts this line and thereby ends the range of
        // the one before.
        lines_.push_back({glyphs_.size()});
        pen = Pen{};
    };
    auto place = [&](std::string_view s, TTF_Font* font, Color color) {
        grow(font);
        for (size_t i = 0; i < s.size();) {
            char32_t cp = NextCodepoint(s, i);
            int x = 0;
            if (const AtlasGlyph* g = pen.Step(source, font, color, cp, x)) {
                // y is from the baseline until the line's height is known.
                glyphs_.push_back({g, x, g->top, color});
                anything = true;
            }
        }
    };
    // How far a word reaches when it starts a stretch of its own.
    auto measure = [&](std::string_view s, TTF_Font* font, Color color) {
        Pen alone;
        for (size_t i = 0; i < s.size();) {
            char32_t cp = NextCodepoint(s, i);
            int x = 0;
            alone.Step(source, font, color, cp, x);
        }
        return alone.right;
    };

    for (const RichTextRun& run : runs) {
        if (run.kind == RichTextKind::LineBreak) { newLine(); continue; }
        if (run.kind == RichTextKind::Position) {
            if (style.lineWidth > 0) {
                // The position is a fraction of the line width: 0.35 of 200 puts the pen at 70.
                pen.x = static_cast<int>(std::lround(run.position * style.lineWidth));
                pen.Forget();
            }
            continue;
        }
        int px = run.sizePixels > 0 ? static_cast<int>(std::lround(run.sizePixels * style.referenceScale))
                                    : static_cast<int>(std::lround(style.fontPixels * run.sizeScale));
        TTF_Font* font = source.Font(std::max(px, 1), run.bold || style.bold);
        if (!font) continue;
        Color color = run.hasColor ? run.color : Color{style.color.r, style.color.g, style.color.b, 1};
        std::string_view s = run.text;
        if (!style.wrap || style.lineWidth <= 0) {
            place(s, font, color);
            continue;
        }
        // Word by word: a word that would pass the right edge starts a new line, unless it is the
        // first on its line (a word longer than the line stays whole).
        size_t i = 0;
        // Each token is a word with the spaces before it. At 10 pixels a glyph and a width of 55,
        // "ab" takes the pen to 20 and " cd" to 50; " ef" would reach 80, so it starts a new line
        // and loses its space. Spaces that end a run are placed without a check.
        while (i < s.size()) {
            size_t wordStart = s.find_first_not_of(' ', i);
            size_t wordEnd = wordStart == std::string_view::npos ? s.size() : s.find(' ', wordStart);
            if (wordEnd == std::string_view::npos) wordEnd = s.size();
            std::string_view token = s.substr(i, wordEnd - i);
            if (pen.x > 0 && wordStart != std::string_view::npos &&
                pen.x + measure(token, font, color) > style.lineWidth) {
                newLine();
                token = s.substr(wordStart, wordEnd - wordStart);
            }
            place(token, font, color);
            i = wordEnd;
        }
    }
    endLine();

    for (Line& line : lines_) {
        width_ = std::max(width_, line.width);
        // With mixed fonts the tallest ascent and deepest descent may come from different ones and
        // together exceed either font's skip, so the larger value is used before the spacing
        // factor.
        line.skip = static_cast<int>(std::lround(std::max(line.skip, line.ascent + line.descent) * style.lineSpacing));
        height_ += line.skip;
    }
    // A text of nothing but tags or breaks can still have line heights, hence the separate check
    // that a glyph was placed.
    if (!anything || width_ <= 0 || height_ <= 0) {
        glyphs_.clear();
        width_ = height_ = 0;
        return;
    }
    int top = 0;
    for (size_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        size_t end = l + 1 < lines_.size() ? lines_[l + 1].first : glyphs_.size();
        int offset = 0;
        if (style.alignment == TextAlignment::Center) offset = (width_ - line.width) / 2;
        else if (style.alignment == TextAlignment::Right) offset = width_ - line.width;
        for (size_t k = line.first; k < end; ++k) {
            glyphs_[k].x += offset;
            // Turns the baseline offset into a distance from the block's top: a glyph with top -4
            // on a first line of ascent 8 lands at y 4.
            glyphs_[k].y += top + line.ascent;
        }
        top += line.skip;
    }
}

}  // namespace engine
