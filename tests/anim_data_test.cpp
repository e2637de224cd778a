/*
 * Checks the hash that turns animation names into ids, the frame timing of SpriteAnimData, and how
 * such data is read from JSON content. The timing test fills the fields by hand and calls Init
 * itself. The loading test goes through an Engine over a temporary folder and expects Init not to
 * have run yet. Frame lookups rest on the map that Init builds from the override list, so edits to
 * that list count only before the first Init.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "entities/SpriteAnimData.h"
#include "platform/app/engine.h"
#include "test_support.h"

namespace {

TEST(AnimNameHash, IsThe32BitFnv1aOfTheName) {
    // Fixed values, so that ids written by content tools keep matching the game.
    EXPECT_EQ(static_cast<uint32_t>(AnimNameHash("")), 0x811c9dc5u);
    EXPECT_EQ(static_cast<uint32_t>(AnimNameHash("a")), 0xe40c292cu);
    EXPECT_EQ(static_cast<uint32_t>(AnimNameHash("foobar")), 0xbf9cf968u);
    // Both asserts run at compile time, so AnimNameHash has to stay constexpr. Case matters in
    // names, and a literal must hash like a string_view of the same text.
    static_assert(AnimNameHash("Idle") != AnimNameHash("idle"));
    static_assert(AnimNameHash("Death") == AnimNameHash(std::string_view("Death")));
}

TEST(SpriteAnimData, FrameTimesAndTotalTimeCountOnlyPositiveOverrides) {
    SpriteAnimData data;
    data._frames.assign(5, nullptr);
    data._frameData = {{1, 0.5f}, {3, 0.0f}, {4, -1.0f}};
    // The total is right even before Init: four frames at the default 0.2 s plus one override of
    // 0.5 s give 1.3 s. The overrides 0.0 and -1.0 fall back to the default.
    EXPECT_NEAR(data.GetTotalAnimTime(), 1.3f, 1e-5f);
    data.Init();
    EXPECT_TRUE(data._initalized);
    EXPECT_FLOAT_EQ(data.GetFrameTime(0), 0.2f);
    EXPECT_FLOAT_EQ(data.GetFrameTime(1), 0.5f);
    EXPECT_FLOAT_EQ(data.GetFrameTime(3), 0.2f);
    EXPECT_FLOAT_EQ(data.GetFrameTime(4), 0.2f);
    // The map is built once for the whole run; later edits of the list do not rebuild it.
    data._frameData.push_back({0, 1.0f});
    data.Init();
    EXPECT_FLOAT_EQ(data.GetFrameTime(0), 0.2f);
}

TEST(SpriteAnimData, LoadsFromContentWithItsIdTakenFromTheNameUnlessGiven) {
    TempDir dir;
    dir.Write("anims/attack.json", R"({ "type": "SpriteAnimData", "_name": "Attack", "_timePerFrame": 0.1,
        "_blocks": true, "_exitData": "anims/attack.json",
        "_frameData": [{ "_frameIndex": 0, "_timeOverride": 0.3 }] })");
    dir.Write("anims/fixed.json", R"({ "type": "SpriteAnimData", "_name": "Fixed", "_id": 42 })");
    // _timeOverride belongs to the entries of _frameData. At the top level it is an unknown key,
    // which must fail the whole load and be named in the error.
    dir.Write("anims/typo.json", R"({ "type": "SpriteAnimData", "_name": "X", "_timeOverride": 1 })");
    engine::Engine e(TestEngineOptions(dir.str()));
    std::string error;
    auto* attack = static_cast<SpriteAnimData*>(e.assets().GetData("anims/attack.json", typeid(SpriteAnimData), error));
    ASSERT_NE(attack, nullptr) << error;
    EXPECT_EQ(attack->_id, AnimNameHash("Attack"));
    EXPECT_FLOAT_EQ(attack->_timePerFrame, 0.1f);
    EXPECT_TRUE(attack->_blocks);
    EXPECT_FALSE(attack->_loops);
    EXPECT_EQ(attack->_exitData, attack);  // an animation may name itself as its exit
    ASSERT_EQ(attack->_frameData.size(), 1u);
    EXPECT_FLOAT_EQ(attack->_frameData[0]._timeOverride, 0.3f);
    EXPECT_FALSE(attack->_initalized);  // built on first play, not on load
    auto* fixed = static_cast<SpriteAnimData*>(e.assets().GetData("anims/fixed.json", typeid(SpriteAnimData), error));
    ASSERT_NE(fixed, nullptr) << error;
    EXPECT_EQ(fixed->_id, 42);
    EXPECT_EQ(e.assets().GetData("anims/typo.json", typeid(SpriteAnimData), error), nullptr);
    EXPECT_NE(error.find("_timeOverride"), std::string::npos) << error;
}

}  // namespace
