// The glyph atlas with the game's own font: glyphs get places of their own, keep them and their
// pixels when the sheet grows, and are drawn once.
#include "platform/text/glyph_atlas.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/text/font.h"
#include "platform/text/shelf_packer.h"

namespace {

// Keeps SDL_ttf initialised for one test. The font is closed before TTF_Quit because it needs the
// library still running. Declared ahead of the atlas in each test, it is destroyed after it.
struct Ttf {
    TTF_Font* font = nullptr;
    Ttf() {
        if (TTF_Init() == 0) font = TTF_OpenFont(engine::FontCache::RegularPath(), 24);
    }
    ~Ttf() {
        if (font) TTF_CloseFont(font);
        if (TTF_WasInit()) TTF_Quit();
    }
};

// Copies the glyph's rectangle out, stepping rows by pitch in bytes because a row may be padded
// beyond its width. The copy outlives the surface, which the atlas frees when it grows.
std::vector<uint32_t> PixelsOf(SDL_Surface* s, const engine::AtlasGlyph& g) {
    std::vector<uint32_t> out;
    for (int y = g.y; y < g.y + g.h; ++y)
        for (int x = g.x; x < g.x + g.w; ++x)
            out.push_back(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x]);
    return out;
}

// Edges are half-open, so boxes that only touch count as separate: x 0 with width 10 beside x 10
// fails the test 10 < 10.
bool Overlap(const engine::AtlasGlyph& a, const engine::AtlasGlyph& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(GlyphAtlas, GrowsWhenFullAndKeepsEveryGlyphWhereItWas) {
    Ttf ttf;
    if (!ttf.font) GTEST_SKIP() << "the font is not installed";
    engine::GlyphAtlas atlas(64, 64);
    const engine::AtlasGlyph* first = atlas.Get(ttf.font, U'W');
    ASSERT_NE(first, nullptr);
    // Copied by value, since first points at the atlas's own entry and comparing that with itself
    // later would show nothing.
    engine::AtlasGlyph firstPlace = *first;
    std::vector<uint32_t> firstPixels = PixelsOf(atlas.pixels(), firstPlace);

    std::u32string all = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789:.()";
    std::vector<const engine::AtlasGlyph*> glyphs;
    for (char32_t c : all) glyphs.push_back(atlas.Get(ttf.font, c));
    SDL_Surface* sheet = atlas.pixels();
    EXPECT_GT(sheet->w * sheet->h, 64 * 64) << "so many glyphs cannot fit the first sheet";

    // The pointer is still good here: unordered_map entries do not move on a rehash, and the
    // default limit of 4096 leaves room to grow instead of starting a new set.
    EXPECT_EQ(first->x, firstPlace.x);
    EXPECT_EQ(first->y, firstPlace.y);
    EXPECT_EQ(PixelsOf(sheet, *first), firstPixels) << "the glyph drawn before growing is intact";
    for (size_t i = 0; i < glyphs.size(); ++i) {
        ASSERT_NE(glyphs[i], nullptr);
        const engine::AtlasGlyph& g = *glyphs[i];
        EXPECT_GT(g.advance, 0);
        ASSERT_GT(g.w, 0);
        EXPECT_LE(g.x + g.w, sheet->w);
        EXPECT_LE(g.y + g.h, sheet->h);
        for (size_t k = 0; k < i; ++k) {
            if (glyphs[k] != glyphs[i]) { EXPECT_FALSE(Overlap(g, *glyphs[k])) << i << " and " << k; }
        }
    }
}

// Ink under a glyph's place: what was drawn there is the glyph's, not a hole or a neighbour.
int InkedPixels(SDL_Surface* s, const engine::AtlasGlyph& g) {
    int inked = 0;
    // Adds one for each pixel more than half opaque, so faint antialiased edges do not count as
    // ink.
    for (uint32_t p : PixelsOf(s, g)) inked += (p >> 24) > 128;
    return inked;
}

TEST(GlyphAtlas, WhenFullAtItsLargestStartsAgainAndSaysSoOnce) {
    Ttf ttf;
    if (!ttf.font) GTEST_SKIP() << "the font is not installed";
    std::string log;
    engine::Log::SetCapture(&log);
    engine::GlyphAtlas atlas(64, 64, 128);  // room for a few dozen glyphs of 24 pixels
    uint64_t firstSet = atlas.set();
    std::u32string all = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    int restarts = 0;
    uint64_t set = firstSet;
    // Three rounds: the same glyphs again and again once forgotten, more than one sheet holds.
    for (int round = 0; round < 3; ++round)
        for (char32_t c : all) {
            // Used only within this turn of the loop: a later Get may restart the sheet and
            // destroy the entry behind the pointer.
            const engine::AtlasGlyph* g = atlas.Get(ttf.font, c);
            ASSERT_NE(g, nullptr);
            // The set number changes only in Clear, and one Get clears at most once, so each
            // difference seen here is exactly one restart.
            if (atlas.set() != set) {
                ++restarts;
                set = atlas.set();
            }
            SDL_Surface* sheet = atlas.pixels();
            ASSERT_GT(g->w, 0) << "glyph " << static_cast<uint32_t>(c) << " of round " << round << " has no pixels";
            EXPECT_LE(g->x + g->w, sheet->w);
            EXPECT_LE(g->y + g->h, sheet->h);
            EXPECT_LE(sheet->w, 128);
            EXPECT_GT(InkedPixels(sheet, *g), 3) << "glyph " << static_cast<uint32_t>(c) << " of round " << round;
            // Even right after a restart, the new glyph must be listed in the fresh map at the
            // address Get returned.
            EXPECT_EQ(atlas.Find(ttf.font, c), g);
        }
    engine::Log::SetCapture(nullptr);
    EXPECT_GE(restarts, 2) << "the sheet should have filled up more than once";
    EXPECT_NE(atlas.set(), firstSet);
    size_t said = 0;
    // Each search resumes one character past the last hit, so repeated messages would all be
    // counted. One is expected despite several restarts because the atlas's told-once flag is not
    // reset by Clear.
    for (size_t at = log.find("glyph atlas is full"); at != std::string::npos; at = log.find("glyph atlas is full", at + 1)) ++said;
    EXPECT_EQ(said, 1u) << log;
}

TEST(GlyphAtlas, DrawsAGlyphOnceAndLeavesASpaceWithoutPixels) {
    Ttf ttf;
    if (!ttf.font) GTEST_SKIP() << "the font is not installed";
    engine::GlyphAtlas atlas;
    const engine::AtlasGlyph* a = atlas.Get(ttf.font, U'a');
    // The version rises whenever a glyph's pixels are written, so the same number after the second
    // Get shows that nothing was drawn again.
    uint64_t version = atlas.version();
    EXPECT_EQ(atlas.Get(ttf.font, U'a'), a);
    EXPECT_EQ(atlas.version(), version);

    // A space has an advance but no inked pixel, so no room is reserved and its entry is stored
    // with width 0.
    const engine::AtlasGlyph* space = atlas.Get(ttf.font, U' ');
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->w, 0);
    EXPECT_GT(space->advance, 0);
    // Ink sits above the baseline for a letter without a descender, and starts near the pen.
    EXPECT_LT(a->top, 0);
    // top + h is where the ink ends relative to the baseline, 0 being exactly on it; one pixel
    // either way allows for rounding and for curves that dip slightly below.
    EXPECT_GE(a->top + a->h, -1);
    EXPECT_LE(a->top + a->h, 1);
    EXPECT_GE(a->left, 0);
    EXPECT_LT(a->left, a->advance);
}

struct PackCase {
    const char* name;
    int sheetW, sheetH, count, w, h;
    int grownW, grownH;  // the sheet afterwards
};
// GoogleTest finds this through the argument's namespace and shows the case's name in its messages
// instead of the struct's raw bytes.
void PrintTo(const PackCase& c, std::ostream* os) { *os << c.name; }

class ShelfPacking : public ::testing::TestWithParam<PackCase> {};

TEST_P(ShelfPacking, GivesSeparatePlacesAndGrowsTheShorterSideFirst) {
    const PackCase& c = GetParam();
    engine::ShelfPacker packer(c.sheetW, c.sheetH);
    std::vector<engine::AtlasGlyph> placed;
    for (int i = 0; i < c.count; ++i) {
        engine::AtlasGlyph g;
        g.w = c.w;
        g.h = c.h;
        ASSERT_TRUE(packer.Place(c.w, c.h, 1, 4096, g.x, g.y)) << i;
        for (const engine::AtlasGlyph& other : placed) EXPECT_FALSE(Overlap(g, other)) << i;
        placed.push_back(g);
    }
    EXPECT_EQ(packer.width(), c.grownW);
    EXPECT_EQ(packer.height(), c.grownH);
    for (const engine::AtlasGlyph& g : placed) {
        // The one-pixel gap after a box must lie inside the sheet too, so ink never reaches the
        // last column or row.
        EXPECT_LE(g.x + g.w + 1, packer.width());
        EXPECT_LE(g.y + g.h + 1, packer.height());
    }
}

// With its gap a 15 pixel box takes 16 each way. A 64x64 sheet holds 4 x 4 = 16 of them, so the
// 17th widens it to 128x64; that holds 8 x 4 = 32, so the 33rd doubles the height, now the shorter
// side. The 100 pixel box needs 101, which one doubling of the width covers.
INSTANTIATE_TEST_SUITE_P(
    Sheets, ShelfPacking,
    ::testing::Values(PackCase{"FitsWithoutGrowing", 64, 64, 4, 15, 15, 64, 64},
                      PackCase{"ANewRowBeforeGrowing", 64, 64, 16, 15, 15, 64, 64},
                      PackCase{"GrowsWhenFull", 64, 64, 17, 15, 15, 128, 64},
                      PackCase{"GrowsTheShorterSide", 128, 64, 33, 15, 15, 128, 128},
                      PackCase{"WiderThanTheSheet", 64, 64, 1, 100, 10, 128, 64}));

TEST(ShelfPacking, RefusesWhatCanNeverFit) {
    engine::ShelfPacker packer(64, 64);
    int x = 0, y = 0;
    // 5000 is beyond the 4096 limit however far the sheet grows; the next call shows that an empty
    // box is refused as well.
    EXPECT_FALSE(packer.Place(5000, 10, 1, 4096, x, y));
    EXPECT_FALSE(packer.Place(0, 10, 1, 4096, x, y));
}

}  // namespace
