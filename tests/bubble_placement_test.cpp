// Where a speech bubble goes when its own place covers the hero, sits under the HUD or leaves the
// screen: a view 20 by 11 units, its HUD band 1.6 high, the stats panel in the top left corner.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "characters/BubblePlacement.h"

namespace {

constexpr engine::Vec2 kBubbleHalf{3.7f, 1.3f};

BubbleBox BubbleAt(engine::Vec2 centre) { return {centre - kBubbleHalf, centre + kBubbleHalf}; }

BubbleSurroundings View(BubbleBox hero, BubbleBox banner = {}) {
    BubbleSurroundings around;
    around.room = {{0.2f, 0.2f}, {19.8f, 9.4f}};
    around.hudPanel = {{0, 7.3f}, {4.3f, 11}};
    around.hero = hero;
    around.banner = banner;
    return around;
}

struct PlaceCase {
    const char* name;
    engine::Vec2 bubble;  // the bubble's own centre
    BubbleBox hero;
    BubbleBox banner;
    engine::Vec2 shift;   // the smallest move that clears everything
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class BubblePlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(BubblePlace, MovesByTheLeastThatClearsHeroHudAndEdges) {
    const PlaceCase& c = GetParam();
    BubbleSurroundings around = View(c.hero, c.banner);
    engine::Vec2 shift = PlaceBubble(BubbleAt(c.bubble), around);
    EXPECT_NEAR(shift.x, c.shift.x, 1e-4f);
    EXPECT_NEAR(shift.y, c.shift.y, 1e-4f);
    EXPECT_TRUE(BubbleClear(BubbleAt(c.bubble), shift, around));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BubblePlace,
    ::testing::Values(
        PlaceCase{"AClearPlaceIsKept", {10, 5}, {{3, 1}, {4, 2.5f}}, {}, {0, 0}},
        // Mid-vault under the bubble: above is the shortest way off (2.0 against 2.4 and 4.3).
        PlaceCase{"AHeroUnderneathSendsItUp", {10, 4}, {{9.5f, 3}, {10.5f, 4.6f}}, {}, {0, 2.0f}},
        // Above would put it under the HUD band, where the room's edge pushes it back down.
        PlaceCase{"AHeroHighUpSendsItBelow", {10, 7.5f}, {{9.5f, 6.5f}, {10.5f, 8.1f}}, {}, {0, -2.4f}},
        PlaceCase{"UnderTheHudBandItComesDown", {10, 10}, {{3, 1}, {4, 2.5f}}, {}, {0, -1.9f}},
        PlaceCase{"OffTheRightEdgeItComesIn", {18, 5}, {{3, 1}, {4, 2.5f}}, {}, {-1.9f, 0}},
        PlaceCase{"OffTheBottomItComesUp", {10, 0.5f}, {{3, 5}, {4, 6.5f}}, {}, {0, 1.0f}},
        PlaceCase{"OverTheStatsPanelItSlidesBelowIt", {4, 8}, {{12, 1}, {13, 2.5f}}, {}, {0, -2.1f}},
        PlaceCase{"ABannerOnScreenIsKeptClearOf", {15, 7.5f}, {{3, 1}, {4, 2.5f}}, {{11.5f, 6.9f}, {19.6f, 8.5f}}, {0, -2.0f}},
        // Off the hero upwards runs into the band and the banner: below it, then.
        PlaceCase{"HeroAndBannerTogether", {15, 6}, {{14.5f, 5}, {15.5f, 6.6f}}, {{11.5f, 7.2f}, {19.6f, 9.4f}}, {0, -2.4f}}),
    [](const ::testing::TestParamInfo<PlaceCase>& p) { return std::string(p.param.name); });

// The bubble's own place is clear only where nothing is: an absent banner is an empty box at the
// world's origin, and a bubble standing over the origin must not shy away from it.
TEST(BubblePlaceEdges, AnEmptyBoxCoversNothingEvenAtTheOrigin) {
    BubbleSurroundings around;
    around.room = {{-10, -5}, {10, 5}};
    around.hero = {{6, -1}, {7, 1}};
    EXPECT_TRUE(BubbleClear(BubbleAt({0, 0}), {0, 0}, around));
    engine::Vec2 shift = PlaceBubble(BubbleAt({0, 0}), around);
    EXPECT_EQ(shift.x, 0);
    EXPECT_EQ(shift.y, 0);
}

// A room barely larger than the bubble, with the hero in it: nothing is clear, so it stays on
// screen and covers as little of the hero as it can.
TEST(BubblePlaceEdges, WithNoClearPlaceItStaysOnScreenAndCoversTheHeroLeast) {
    BubbleSurroundings around;
    around.room = {{0, 0}, {8, 3}};
    around.hero = {{6.5f, 0.5f}, {7.5f, 2.5f}};
    BubbleBox bubble = BubbleAt({4, 1.5f});
    engine::Vec2 shift = PlaceBubble(bubble, around);
    BubbleBox at = bubble.Moved(shift);
    EXPECT_TRUE(at.Inside(around.room));
    EXPECT_LE(at.max.x, 7.5f) << "it may not hide more of the hero than where it started";
    EXPECT_FALSE(BubbleClear(bubble, shift, around));
    // Larger than the room: its top and left edge stay on screen, where its words begin.
    BubbleBox wide{{-2, -1}, {12, 4}};
    engine::Vec2 s = ShiftIntoRoom(wide, around.room);
    EXPECT_FLOAT_EQ(wide.min.x + s.x, 0);
    EXPECT_FLOAT_EQ(wide.max.y + s.y, 3);
}

struct TailCase {
    const char* name;
    engine::Vec2 bubble;   // the bubble's centre where it stands now
    engine::Vec2 speaker;  // what its tail points at
    float x;               // where the tail's middle goes
    bool onTop;
};
void PrintTo(const TailCase& c, std::ostream* os) { *os << c.name; }

class BubbleTail : public ::testing::TestWithParam<TailCase> {};

// A bubble 7.4 wide whose tail keeps 0.6 from its sides, moved about its speaker.
TEST_P(BubbleTail, PointsAtTheSpeakerFromTheEdgeFacingIt) {
    const TailCase& c = GetParam();
    TailPlace tail = PlaceTail(BubbleAt(c.bubble), c.speaker, 0.6f);
    EXPECT_NEAR(tail.x, c.x, 1e-4f);
    EXPECT_EQ(tail.onTop, c.onTop);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BubbleTail,
    ::testing::Values(
        TailCase{"RightAboveTheSpeaker", {10, 5}, {9.4f, 2}, 9.4f, false},
        // Moved left off the hero: the tail slides right, back over the speaker.
        TailCase{"MovedAsideItSlidesBack", {7, 5}, {9.4f, 2}, 9.4f, false},
        TailCase{"SpeakerBeyondTheRightEndStopsAtTheInset", {5, 5}, {12, 2}, 8.1f, false},
        TailCase{"SpeakerBeyondTheLeftEndStopsAtTheInset", {15, 5}, {9, 2}, 11.9f, false},
        // Moved below its speaker (out from under the HUD band): it points up from its top.
        TailCase{"BelowTheSpeakerItPointsUp", {10, 5}, {10, 6.5f}, 10, true},
        TailCase{"LevelWithTheSpeakerItStaysBelow", {10, 5}, {10, 6.2f}, 10, false}),
    [](const ::testing::TestParamInfo<TailCase>& p) { return std::string(p.param.name); });

TEST(BubbleTailEdges, ABubbleNarrowerThanItsInsetsKeepsTheTailInTheMiddle) {
    BubbleBox narrow{{0, 0}, {1, 1}};
    EXPECT_FLOAT_EQ(PlaceTail(narrow, {5, -3}, 0.6f).x, 0.5f);
}

}  // namespace
