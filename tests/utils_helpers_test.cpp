/*
 * Checks small gameplay helpers: clamping a vector, picking a random element from several kinds of
 * container, and the layer masks. The random tests create an engine first, because the picks are
 * drawn from its generator. A pick comes back as a pointer to the element inside the caller's
 * container, with null for no choice.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <string>
#include <vector>

#include "entities/GameplayUtils.h"
#include "entities/LayerUtils.h"
#include "entities/MathUtils.h"
#include "platform/app/engine.h"
#include "platform/core/layers.h"
#include "test_support.h"

namespace {

TEST(ClampVector, EachComponentIsClampedOnItsOwnAndAMinimumAboveItsMaximumWinsBelowIt) {
    struct Case { engine::Vec3 value, min, max, expected; };
    // In the last row z is 1.5 with a minimum of 2 and a maximum of 1. It breaks both bounds and
    // gives 2, so the minimum is tested first.
    const Case cases[] = {
        {{5, -3, 0}, {0, 0, 0}, {4, 4, 4}, {4, 0, 0}},
        {{1, 2, 3}, {0, 0, 0}, {4, 4, 4}, {1, 2, 3}},
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {{-10, 10, 2}, {-5, -5, 2}, {5, 5, 2}, {-5, 5, 2}},
        // Inverted ranges: the minimum for values below it, the maximum for everything else.
        {{0, 5, 1.5f}, {2, 2, 2}, {1, 1, 1}, {2, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value.x << "," << c.value.y << "," << c.value.z);
        EXPECT_EQ(MathUtils::ClampVector(c.value, c.min, c.max), c.expected);
    }
}

TEST(GetRandom, NothingToChooseFromGivesNone) {
    engine::Engine e(TestEngineOptions());
    std::vector<int> empty;
    std::vector<std::string>* missing = nullptr;
    std::array<int, 0> none{};
    EXPECT_EQ(GameplayUtils::GetRandom(empty), nullptr);
    EXPECT_EQ(GameplayUtils::GetRandom(missing), nullptr);
    EXPECT_EQ(GameplayUtils::GetRandom(none), nullptr);
    // A length of 3 does not help a null array: the pointer is checked as well as the count.
    EXPECT_EQ(GameplayUtils::GetRandom(static_cast<const char**>(nullptr), 3), nullptr);
}

TEST(GetRandom, OneElementIsAlwaysChosenAndEveryElementOfALongerListCanBe) {
    engine::Engine e(TestEngineOptions());
    std::array<std::string, 1> one{"only"};
    for (int i = 0; i < 20; ++i) {
        const std::string* pick = GameplayUtils::GetRandom(one);
        ASSERT_NE(pick, nullptr);
        EXPECT_EQ(*pick, "only");
    }
    const std::vector<int> list{10, 20, 30, 40};
    std::array<int, 4> counts{};
    for (int i = 0; i < 400; ++i) {
        const int* pick = GameplayUtils::GetRandom(list);
        ASSERT_NE(pick, nullptr);
        // The pick must point into the list and not at a copy; the subtraction below relies on
        // that to get its index.
        ASSERT_TRUE(pick >= list.data() && pick < list.data() + list.size());
        ++counts[pick - list.data()];
    }
    // 400 draws over 4 elements average 100 each, so more than 50 leaves wide room for chance
    // while still catching an element that is hardly ever picked.
    for (int c : counts) EXPECT_GT(c, 50);  // the last element is reachable too
    // Elements that are themselves pointers: the element, by address, lets "none" stay apart.
    int a = 1;
    std::vector<int*> pointers{&a};
    int** picked = GameplayUtils::GetRandom(pointers);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(*picked, &a);
}

TEST(GetRandom, DrawsFromTheEnginesGeneratorSoTheSameSeedRepeats) {
    std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    auto draw = [&] {
        // The engine lives only for one call of draw, so the second call starts again from a newly
        // seeded generator, and two engines never exist together.
        engine::Engine e(TestEngineOptions());
        std::vector<int> picks;
        for (int i = 0; i < 10; ++i) picks.push_back(*GameplayUtils::GetRandom(list));
        return picks;
    };
    EXPECT_EQ(draw(), draw());
}

TEST(LayerUtils, EachMaskHasExactlyTheBitOfItsNamedLayer) {
    const struct { const NamedLayerMask& mask; const char* layer; } cases[] = {
        {LayerUtils::DEFAULT_MASK, "Default"},
        {LayerUtils::PLAYER_MASK, "Player"},
        {LayerUtils::ENEMY_MASK, "Enemy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layer);
        // The named mask turns into a number here, at its use.
        uint32_t mask = c.mask;
        // Exactly one bit may be set; the next check then ties that bit to the index the layer
        // table gives for the name.
        EXPECT_EQ(std::popcount(mask), 1);
        EXPECT_EQ(mask, 1u << engine::LayerTable::NameToLayer(c.layer));
    }
    EXPECT_NE(static_cast<uint32_t>(LayerUtils::DEFAULT_MASK), static_cast<uint32_t>(LayerUtils::PLAYER_MASK));
}

}  // namespace
