// Rich text laid out against glyphs of known sizes: where every glyph lands decides whether text
// is misplaced, so each case spells out the pen positions it must give.
#include "platform/text/layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>

namespace {

// Glyphs as wide as the font's pixel size ("W" twice that), with ascent 0.8 and descent 0.2 of
// it, a line of 1.2 of it, and "AV" kerned together by a tenth of it.
class KnownGlyphs : public engine::GlyphSource {
public:
    // Packs size and weight into a pointer that is never dereferenced: 10 becomes 20 regular or 21
    // bold, and Size halves either back to 10. Sizes from 1 up give a non-null value, which
    // matters because Build treats null as a font that is not there.
    TTF_Font* Font(int pixelSize, bool bold) override {
        return reinterpret_cast<TTF_Font*>(static_cast<uintptr_t>(pixelSize * 2 + (bold ? 1 : 0)));
    }
    static int Size(TTF_Font* f) { return static_cast<int>(reinterpret_cast<uintptr_t>(f) / 2); }
    engine::FontLines Lines(TTF_Font* f) override {
        int s = Size(f);
        return {s * 8 / 10, s * 2 / 10, s * 12 / 10};
    }
    const engine::AtlasGlyph* Glyph(TTF_Font* f, char32_t cp) override {
        // Map entries stay at their address as others are added, so pointers held by a layout and
        // by names_ remain good while the source lives.
        auto [it, added] = glyphs_.try_emplace({f, cp});
        if (added) {
            int s = Size(f);
            engine::AtlasGlyph& g = it->second;
            g.advance = cp == U'W' ? 2 * s : s;
            // A space still moves the pen by its advance, but with no width it adds no ink and
            // Describe leaves it out.
            g.w = cp == U' ' ? 0 : g.advance;
            g.h = s * 8 / 10;
            // The image spans exactly from the ascent line down to the baseline, so on a line of
            // one font size every glyph starts at the line's top.
            g.top = -g.h;
            names_[&g] = cp < 128 ? std::string(1, static_cast<char>(cp)) : "?";
        }
        return &it->second;
    }
    int Kerning(TTF_Font* f, char32_t previous, char32_t cp) override {
        // Only A followed by V is pulled together, by 1 at size 10; V followed by A is left alone.
        return previous == U'A' && cp == U'V' ? -Size(f) / 10 : 0;
    }
    std::string Name(const engine::AtlasGlyph* g) const { return names_.at(g); }

private:
    std::map<std::pair<TTF_Font*, char32_t>, engine::AtlasGlyph> glyphs_;
    std::map<const engine::AtlasGlyph*, std::string> names_;
};

// "A@0,2" for every glyph with ink (its image's top left corner), then the block's size.
std::string Describe(const engine::TextLayout& layout, const KnownGlyphs& source) {
    std::string out;
    for (const engine::PlacedGlyph& p : layout.glyphs()) {
        if (p.glyph->w == 0) continue;
        out += source.Name(p.glyph) + "@" + std::to_string(p.x) + "," + std::to_string(p.y) + " ";
    }
    return out + "= " + std::to_string(layout.width()) + "x" + std::to_string(layout.height());
}

struct LayoutCase {
    const char* name;
    const char* text;
    engine::TextAlignment alignment = engine::TextAlignment::Left;
    float lineWidth = 0;
    bool wrap = false;
    const char* expected = "";
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class RichTextLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RichTextLayout, PlacesEveryGlyphByAdvancesKerningAndTags) {
    const LayoutCase& c = GetParam();
    KnownGlyphs source;
    engine::TextStyle style;
    // At size 10 an ordinary glyph advances 10 and a line is 12 high with its baseline at 8, so
    // the expected strings can be worked out by hand.
    style.fontPixels = 10;
    style.alignment = c.alignment;
    style.lineWidth = c.lineWidth;
    style.wrap = c.wrap;
    engine::TextLayout layout;
    layout.Build(source, c.text, style);
    EXPECT_EQ(Describe(layout, source), c.expected) << c.text;
}

using engine::TextAlignment;
// In "AVA" the pen is at 10 after A, goes back 1 so V lands at 9, and reaches 19 for the last A,
// ending at 29. At 50% the b is 5 pixels in size with its top at -4, so below an ascent of 8 it
// starts at y 4. Lines of 40 and 20 differ by 20: centring shifts the short one by 10, right
// alignment by 20. The 70 pixel word opens its line and so ignores the limit of 30, and the block
// takes its width.
INSTANTIATE_TEST_SUITE_P(
    Lines, RichTextLayout,
    ::testing::Values(
        LayoutCase{"AdvancesAddUp", "abW c", TextAlignment::Left, 0, false, "a@0,0 b@10,0 W@20,0 c@50,0 = 60x12"},
        LayoutCase{"KerningPullsAPairTogether", "AVA", TextAlignment::Left, 0, false, "A@0,0 V@9,0 A@19,0 = 29x12"},
        LayoutCase{"NoKerningAcrossAColourChange", "A<color=#FF0000>V</color>", TextAlignment::Left, 0, false,
                   "A@0,0 V@10,0 = 20x12"},
        // The smaller glyphs sit on the same baseline as the big ones.
        LayoutCase{"SizeTagShrinksOnTheBaseline", "a<size=50%>bb</size>c", TextAlignment::Left, 0, false,
                   "a@0,0 b@10,4 b@15,4 c@20,0 = 30x12"},
        LayoutCase{"BreakStartsALineBelow", "ab<br>c", TextAlignment::Left, 0, false, "a@0,0 b@10,0 c@0,12 = 20x24"},
        LayoutCase{"EmptyLineKeepsItsHeight", "a<br><br>b", TextAlignment::Left, 0, false, "a@0,0 b@0,24 = 10x36"},
        LayoutCase{"PosMovesThePenAlongTheLine", "a<pos=35%>b", TextAlignment::Left, 200, false,
                   "a@0,0 b@70,0 = 80x12"},
        LayoutCase{"PosWithoutALineWidthDoesNothing", "a<pos=35%>b", TextAlignment::Left, 0, false,
                   "a@0,0 b@10,0 = 20x12"},
        LayoutCase{"CentredLinesShareAMiddle", "abcd<br>ab", TextAlignment::Center, 0, false,
                   "a@0,0 b@10,0 c@20,0 d@30,0 a@10,12 b@20,12 = 40x24"},
        LayoutCase{"RightAlignedLinesShareAnEdge", "abcd<br>ab", TextAlignment::Right, 0, false,
                   "a@0,0 b@10,0 c@20,0 d@30,0 a@20,12 b@30,12 = 40x24"},
        LayoutCase{"WrapMovesAWordThatPassesTheEdge", "ab cd ef", TextAlignment::Left, 55, true,
                   "a@0,0 b@10,0 c@30,0 d@40,0 e@0,12 f@10,12 = 50x24"},
        LayoutCase{"AWordLongerThanTheLineStaysWhole", "abcdefg hi", TextAlignment::Left, 30, true,
                   "a@0,0 b@10,0 c@20,0 d@30,0 e@40,0 f@50,0 g@60,0 h@0,12 i@10,12 = 70x24"},
        LayoutCase{"NothingToShowIsEmpty", "<color=#FF0000></color>", TextAlignment::Left, 0, false, "= 0x0"}));

struct CodepointCase {
    const char* name;
    const char* utf8;
    std::u32string expected;
};
void PrintTo(const CodepointCase& c, std::ostream* os) { *os << c.name; }

class Utf8Reading : public ::testing::TestWithParam<CodepointCase> {};

TEST_P(Utf8Reading, ReadsCodepointsAndReplacesBrokenBytes) {
    std::string_view s = GetParam().utf8;
    std::u32string got;
    // There is no step in the loop header: the call moves i itself, and the loop ends because each
    // call consumes at least one byte.
    for (size_t i = 0; i < s.size();) got += engine::NextCodepoint(s, i);
    EXPECT_EQ(got, GetParam().expected);
}

// In CutShort, E2 announces two more bytes but one remains, so it alone becomes a replacement; 86
// cannot lead a sequence and becomes the second. A stray 80 costs one replacement and the x after
// it is still read. When adding cases, mind that a hex escape swallows every hex digit after it,
// so text beginning with a to f or a digit needs a separate literal.
INSTANTIATE_TEST_SUITE_P(Text, Utf8Reading,
                         ::testing::Values(CodepointCase{"Ascii", "ab", U"ab"},
                                           CodepointCase{"Arrows", "\xE2\x86\x90/\xE2\x86\x92", U"\u2190/\u2192"},
                                           CodepointCase{"FourBytes", "\xF0\x9F\x97\xA1", U"\U0001F5E1"},
                                           CodepointCase{"CutShort", "a\xE2\x86", U"a\uFFFD\uFFFD"},
                                           CodepointCase{"StrayContinuation", "\x80x", U"\uFFFDx"}));

}  // namespace
