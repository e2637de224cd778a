#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "entities/SpriteAnimData.h"
#include "entities/SpriteAnimator.h"
#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/render/image.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "test_support.h"

namespace {

// A content folder with eight one-colour frames (sprites/f0.png .. f7.png) and animation files
// written by each test. Frame times are binary fractions and frames are stepped by exact deltas,
// so each check lands on a known moment rather than near a float boundary.
struct AnimTest : ::testing::Test {
    TempDir dir;
    std::unique_ptr<engine::Engine> e;
    std::string logged;

    void SetUp() override {
        for (int i = 0; i < 8; ++i) {
            std::filesystem::create_directories(dir.path / "sprites");
            engine::Image frame;
            frame.width = frame.height = 2;
            frame.argb.assign(4, 0xFF000000u | (uint32_t(i * 30) << 16));
            std::string path = (dir.path / "sprites" / ("f" + std::to_string(i) + ".png")).string();
            std::string error;
            ASSERT_TRUE(engine::WritePng(path, frame, error)) << error;
        }
        e = std::make_unique<engine::Engine>(TestEngineOptions(dir.str()));
        e->time.maximumDeltaTime = 2;  // the stall test needs whole seconds in one frame
        engine::Log::SetCapture(&logged);
    }
    void TearDown() override { engine::Log::SetCapture(nullptr); }

    // Writes anims/<name>.json; `extra` is more JSON fields, `frames` the frame numbers used.
    void WriteAnim(const std::string& name, std::vector<int> frames, const std::string& extra = "") {
        std::string list;
        for (int f : frames) list += (list.empty() ? "" : ", ") + ("\"sprites/f" + std::to_string(f) + ".png\"");
        dir.Write("anims/" + name + ".json", "{ \"type\": \"SpriteAnimData\", \"_name\": \"" + name +
                                                 "\", \"_frames\": [" + list + "]" +
                                                 (extra.empty() ? "" : ", " + extra) + " }");
    }
    SpriteAnimData* Anim(const std::string& name) {
        std::string error;
        auto* data = static_cast<SpriteAnimData*>(
            e->assets().GetData("anims/" + name + ".json", typeid(SpriteAnimData), error));
        EXPECT_NE(data, nullptr) << error;
        return data;
    }
    engine::Sprite* FrameSprite(int i) {
        std::string error;
        engine::SpriteSpec image;
        image.image = "sprites/f" + std::to_string(i) + ".png";
        return e->assets().GetSprite(image, error);
    }

    // An animator that knows `names` and plays `defaultAnim` when created; movement choice off
    // unless a test turns it on.
    SpriteAnimator* MakeAnimator(const std::vector<std::string>& names, const std::string& defaultAnim) {
        engine::GameObject* go = e->CreateObject("hero");
        go->SetActive(false);
        renderer = go->AddComponent<engine::SpriteRenderer>();
        SpriteAnimator* a = go->AddComponent<SpriteAnimator>();
        for (const auto& n : names) a->_animations.push_back(Anim(n));
        a->_defaultAnim = defaultAnim;
        a->_handleMovement = false;
        go->SetActive(true);
        return a;
    }
    // The frames shown after each of `count` updates of `dt`, as frame numbers (-1: another sprite).
    std::vector<int> Shown(int count, float dt) {
        std::vector<int> out;
        for (int i = 0; i < count; ++i) {
            e->Frame(dt);
            out.push_back(Current());
        }
        return out;
    }
    int Current() {
        for (int i = 0; i < 8; ++i)
            if (renderer->sprite == FrameSprite(i)) return i;
        return -1;
    }

    engine::SpriteRenderer* renderer = nullptr;
};

TEST_F(AnimTest, ALoopingAnimationCyclesAndAFrameOverrideHoldsItsFrameLonger) {
    WriteAnim("Run", {0, 1, 2, 3}, "\"_timePerFrame\": 0.25, \"_loops\": true, "
                                   "\"_frameData\": [{ \"_frameIndex\": 2, \"_timeOverride\": 0.5 }]");
    SpriteAnimator* a = MakeAnimator({"Run"}, "Run");
    EXPECT_EQ(Current(), 0);  // shown at creation
    // A frame changes only once more than its time has gathered: exactly 0.25 is not enough.
    std::vector<int> expected{0, 0, 1, 1, 2, 2, 2, 2, 3, 3, 0, 0, 1};
    EXPECT_EQ(Shown(13, 0.125f), expected);
    EXPECT_EQ(a->_currFrameIndex, 1);
    EXPECT_NE(a->_activeAnim, nullptr);
}

TEST_F(AnimTest, ANonLoopingAnimationWithoutExitStopsOnItsLastFrameAndGoesIdle) {
    WriteAnim("Die", {4, 5, 6}, "\"_timePerFrame\": 0.25");
    SpriteAnimator* a = MakeAnimator({"Die"}, "Die");
    EXPECT_EQ(Shown(6, 0.125f), (std::vector<int>{4, 4, 5, 5, 6, 6}));
    e->Frame(0.125f);  // past the last frame
    EXPECT_EQ(a->_activeAnim, nullptr);
    EXPECT_EQ(Shown(4, 0.125f), (std::vector<int>{6, 6, 6, 6}));
}

TEST_F(AnimTest, ExitsDecideWhatFollowsTheLastFrame) {
    WriteAnim("Idle", {0, 1}, "\"_timePerFrame\": 0.25, \"_loops\": true");
    WriteAnim("Pose", {7}, "\"_timePerFrame\": 0.25");
    WriteAnim("Attack", {4, 5}, "\"_timePerFrame\": 0.25, \"_exitData\": \"anims/Idle.json\"");
    WriteAnim("Taunt", {4, 5}, "\"_timePerFrame\": 0.25, \"_exitData\": \"anims/Pose.json\"");
    WriteAnim("Spin", {2, 3}, "\"_timePerFrame\": 0.25, \"_loops\": true, \"_exitData\": \"anims/Idle.json\"");
    struct Case { const char* play; std::vector<int> shown; bool idleAfter; };
    const Case cases[] = {
        // Played once, then the looping exit from its first frame, with a fresh frame timer.
        {"Attack", {4, 4, 5, 5, 0, 0, 0, 1, 1}, false},
        // The exit neither loops nor has an exit of its own: only its first frame, then idle.
        {"Taunt", {4, 4, 5, 5, 7, 7, 7, 7, 7}, true},
        // A looping animation with an exit also plays just once.
        {"Spin", {2, 2, 3, 3, 0, 0, 0, 1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.play);
        SpriteAnimator* a = MakeAnimator({"Idle", "Pose", "Attack", "Taunt", "Spin"}, c.play);
        EXPECT_EQ(Shown(9, 0.125f), c.shown);
        EXPECT_EQ(a->_activeAnim == nullptr, c.idleAfter);
        e->Destroy(&a->gameObject());
    }
}

TEST_F(AnimTest, PlayingTheActiveAnimationRestartsItOnlyWhenForced) {
    WriteAnim("Run", {0, 1, 2, 3}, "\"_timePerFrame\": 0.25, \"_loops\": true");
    SpriteAnimator* a = MakeAnimator({"Run"}, "Run");
    Shown(5, 0.125f);
    ASSERT_EQ(a->_currFrameIndex, 2);
    a->Play("Run", false);
    EXPECT_EQ(a->_currFrameIndex, 2);
    EXPECT_FLOAT_EQ(a->_animTimer, 0.125f);
    a->Play(AnimNameHash("Run"), true);
    EXPECT_EQ(a->_currFrameIndex, 0);
    EXPECT_EQ(a->_animTimer, 0);
    EXPECT_EQ(Current(), 0);  // shown at once, not at the next update
}

TEST_F(AnimTest, ABlockingAnimationRefusesRequestsThatAreNotForced) {
    WriteAnim("Idle", {0, 1}, "\"_loops\": true");
    WriteAnim("Run", {2, 3}, "\"_loops\": true");
    WriteAnim("Cast", {4, 5}, "\"_timePerFrame\": 0.25, \"_blocks\": true");
    SpriteAnimator* a = MakeAnimator({"Idle", "Run", "Cast"}, "Cast");
    a->Play("Run", false);
    EXPECT_EQ(a->_activeAnim, a->GetAnimData(AnimNameHash("Cast")));
    // The automatic choice never interrupts it either.
    a->_handleMovement = true;
    a->_idleAnim = a->GetAnimData(AnimNameHash("Idle"));
    EXPECT_EQ(Shown(4, 0.125f), (std::vector<int>{4, 4, 5, 5}));
    // At its end it goes idle, and the automatic choice takes over in the next frame.
    e->Frame(0.125f);
    EXPECT_EQ(a->_activeAnim, nullptr);
    EXPECT_EQ(Current(), 5);
    e->Frame(0.0625f);
    EXPECT_EQ(Current(), 0);
    // A forced request does replace a blocking one.
    a->Play("Cast", true);
    a->Play("Run", true);
    EXPECT_EQ(Current(), 2);
}

TEST_F(AnimTest, AStallAdvancesOneFrameAndCarriesTheRestOver) {
    WriteAnim("Run", {0, 1, 2, 3, 4, 5}, "\"_loops\": true");  // 0.2 s a frame
    SpriteAnimator* a = MakeAnimator({"Run"}, "Run");
    e->Frame(1.0f);
    EXPECT_EQ(Current(), 1);
    EXPECT_NEAR(a->_animTimer, 0.8f, 1e-5f);
    // The carried time then moves one frame per update.
    EXPECT_EQ(Shown(5, 0.01f), (std::vector<int>{2, 3, 4, 5, 5}));
}

TEST_F(AnimTest, UnknownNamesAndAnimationsWithoutFramesChangeNothing) {
    WriteAnim("Idle", {0, 1}, "\"_loops\": true");
    WriteAnim("Empty", {});
    SpriteAnimator* a = MakeAnimator({"Idle", "Empty"}, "Idle");
    SpriteAnimData* idle = a->_activeAnim;
    e->Frame(0.25f);
    a->Play("Nobody", true);
    a->Play(12345, true);
    EXPECT_TRUE(logged.empty());
    a->Play("Empty", true);
    EXPECT_EQ(logged, "ANIM: No frames in: Empty\n");
    EXPECT_EQ(a->_activeAnim, idle);
    EXPECT_EQ(a->_currFrameIndex, 1);
    EXPECT_EQ(Current(), 1);
}

TEST_F(AnimTest, AnExitWithoutFramesLeavesTheLastFrameAndGoesIdle) {
    WriteAnim("Empty", {});
    WriteAnim("Attack", {4, 5}, "\"_timePerFrame\": 0.25, \"_exitData\": \"anims/Empty.json\"");
    SpriteAnimator* a = MakeAnimator({"Attack"}, "Attack");
    EXPECT_EQ(Shown(6, 0.125f), (std::vector<int>{4, 4, 5, 5, 5, 5}));
    EXPECT_EQ(a->_activeAnim, nullptr);
    EXPECT_EQ(logged, "ANIM: No frames in: Empty\n");
}

TEST_F(AnimTest, TheAutomaticChoiceFollowsGroundAndSpeed) {
    WriteAnim("Idle", {0}, "\"_loops\": true");
    WriteAnim("Run", {2}, "\"_loops\": true");
    WriteAnim("Fall", {6}, "\"_loops\": true");
    struct Case { bool grounded; float speed; bool hasFall; int shown; };
    const Case cases[] = {
        {true, 0.0f, true, 0},
        {true, 0.009f, true, 0},
        {true, 0.01f, true, 2},  // at the threshold counts as moving
        {true, 1.0f, true, 2},
        {false, 1.0f, true, 6},
        {false, 0.0f, true, 6},
        {false, 1.0f, false, 2},  // no fall animation: the grounded choice applies in the air
        {false, 0.0f, false, 0},
    };
    SpriteAnimator* a = MakeAnimator({"Idle", "Run", "Fall"}, "None");
    a->_handleMovement = true;
    a->_idleAnim = Anim("Idle");
    a->_moveAnim = Anim("Run");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "grounded " << c.grounded << " speed " << c.speed << " fall " << c.hasFall);
        a->_isGrounded = c.grounded;
        a->SetMoveSpeed(c.speed);
        a->_fallAnim = c.hasFall ? Anim("Fall") : nullptr;
        e->Frame(0.0625f);
        EXPECT_EQ(Current(), c.shown);
    }
}

TEST_F(AnimTest, TheRendererIsFoundInChildrenAndAnimationsAreKnownByTheirNameHash) {
    WriteAnim("Idle", {3});
    WriteAnim("Other", {1}, "\"_id\": 77");
    engine::GameObject* root = e->CreateObject("root");
    root->SetActive(false);
    engine::GameObject* body = e->CreateObject("body");
    body->transform().SetParent(&root->transform());
    renderer = body->AddComponent<engine::SpriteRenderer>();
    auto* a = root->AddComponent<SpriteAnimator>();
    a->_animations = {Anim("Idle"), Anim("Other")};
    root->SetActive(true);
    EXPECT_EQ(a->_renderer.get(), renderer);
    EXPECT_EQ(Current(), 3);  // "Idle" is the default
    EXPECT_EQ(a->GetAnimData(AnimNameHash("Idle")), Anim("Idle"));
    EXPECT_EQ(a->GetAnimData(77), Anim("Other"));  // an id given in the file is kept
    EXPECT_EQ(a->GetAnimData(AnimNameHash("Other")), nullptr);
}

TEST_F(AnimTest, AnAnimatorBuiltFromATemplateReadsItsFields) {
    WriteAnim("Idle", {0, 1}, "\"_loops\": true");
    WriteAnim("Run", {2, 3}, "\"_loops\": true");
    dir.Write("templates/hero.json", R"({
        "name": "hero",
        "components": [
            { "type": "SpriteRenderer" },
            { "type": "SpriteAnimator", "_defaultAnim": "Run", "_moveThreshold": 0.5,
              "_animations": ["anims/Idle.json", "anims/Run.json"],
              "_idleAnim": "anims/Idle.json", "_moveAnim": "anims/Run.json", "_handleMovement": false }
        ]
    })");
    engine::GameObject* hero = e->Instantiate("templates/hero.json", {0, 0, 0});
    auto* a = hero->GetComponent<SpriteAnimator>();
    ASSERT_NE(a, nullptr);
    renderer = hero->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(a->_renderer.get(), renderer);
    EXPECT_EQ(a->_activeAnim, Anim("Run"));
    EXPECT_EQ(a->_idleAnim, Anim("Idle"));
    EXPECT_FLOAT_EQ(a->_moveThreshold, 0.5f);
    EXPECT_FALSE(a->_handleMovement);
    EXPECT_EQ(Current(), 2);
}

}  // namespace
