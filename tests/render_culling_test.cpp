// Sprites out of view are left out before a frame is drawn, and the world box that decides it is
// kept from frame to frame while nothing that places the sprite changes. Each case draws a frame
// with the sprite off screen, then changes one thing that brings it into view: the next frame
// must show it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/app/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render.h"
#include "platform/render/sprite_renderer.h"
#include "render_support.h"
#include "test_support.h"

namespace {

const Rgb kBlue{0, 0, 255}, kRed{255, 0, 0};

struct Scene {
    engine::Engine e{TestEngineOptions()};
    SpritePtr red = MakeSprite(64, 64, 64, [](int, int) { return kRed; });
    engine::GameObject* grandparent = e.CreateObject("grandparent");
    engine::GameObject* parent = e.CreateObject("parent");
    engine::GameObject* holder = e.CreateObject("sprite");
    engine::SpriteRenderer* sprite = nullptr;
    Scene() {
        engine::Camera* camera = e.CreateObject("camera")->AddComponent<engine::Camera>();
        camera->backgroundColor = {0, 0, 1, 1};
        parent->transform().SetParent(&grandparent->transform());
        holder->transform().SetParent(&parent->transform());
        holder->transform().SetLocalPosition({20, 0, 0});  // well right of the view, 17.8 units wide
        sprite = holder->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = red.get();
    }
    Rgb Centre() {
        TempDir dir;
        std::string path = (dir.path / "shot.png").string();
        EXPECT_TRUE(e.renderer().SavePng(path));
        Picture p(path);
        return p.At(160, 90);
    }
};

struct IntoView {
    std::string name;
    std::function<void(Scene&)> change;
    std::function<void(Scene&)> setUp = [](Scene&) {};
};

class CulledSprite : public testing::TestWithParam<IntoView> {};

TEST_P(CulledSprite, ComesBackWhenItsPlaceChanges) {
    Scene s;
    GetParam().setUp(s);
    RunFrames(s.e, 1);
    ASSERT_EQ(s.Centre(), kBlue);
    ASSERT_EQ(s.Centre(), kBlue);  // a second frame, drawn from what the first one kept
    GetParam().change(s);
    EXPECT_EQ(s.Centre(), kRed);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CulledSprite,
    testing::Values(
        IntoView{"ItsOwnPosition", [](Scene& s) { s.holder->transform().SetLocalPosition({0, 0, 0}); }},
        IntoView{"ItsParentsPosition", [](Scene& s) { s.parent->transform().SetLocalPosition({-20, 0, 0}); }},
        IntoView{"TheTopmostPosition", [](Scene& s) { s.grandparent->transform().SetLocalPosition({-20, 0, 0}); }},
        IntoView{"ARotationAbove", [](Scene& s) { s.grandparent->transform().SetLocalRotation(90); },
                 [](Scene& s) {
                     s.grandparent->transform().SetLocalPosition({-10, -10, 0});
                     s.holder->transform().SetLocalPosition({10, -10, 0});
                 }},
        IntoView{"AScaleAbove", [](Scene& s) { s.parent->transform().SetLocalScale({0.5f, 1, 1}); },
                 [](Scene& s) { s.parent->transform().SetLocalPosition({-10, 0, 0}); }},
        IntoView{"ADrawPose", [](Scene& s) { s.holder->transform().SetDrawPose({0, 0}, 0); }}),
    [](const testing::TestParamInfo<IntoView>& param) { return param.param.name; });

TEST(CulledSprite, AGrowingTiledBoxReachesIntoView) {
    Scene s;
    s.holder->transform().SetLocalPosition({-30, 0, 0});
    s.sprite->drawMode = engine::SpriteDrawMode::Tiled;
    s.sprite->size = {1, 1};
    RunFrames(s.e, 1);
    ASSERT_EQ(s.Centre(), kBlue);
    s.sprite->size = {70, 1};  // -65 to 5 units
    EXPECT_EQ(s.Centre(), kRed);
}

TEST(CulledSprite, AMirroredSpriteReachesBackOverItsPivot) {
    Scene s;
    SpritePtr edge = MakeSprite(64, 64, 64, [](int, int) { return kRed; }, {0, 0.5f});
    s.sprite->sprite = edge.get();
    s.holder->transform().SetLocalPosition({0.5f, 0, 0});  // covers 0.5 to 1.5: not the centre
    RunFrames(s.e, 1);
    ASSERT_EQ(s.Centre(), kBlue);
    s.sprite->flipX = true;  // now -0.5 to 0.5
    EXPECT_EQ(s.Centre(), kRed);
}

TEST(CulledSprite, TenThousandOutOfViewAreNotDrawn) {
    Scene s;
    std::vector<engine::SpriteRenderer*> far;
    for (int i = 0; i < 10000; ++i) {
        engine::GameObject* o = s.e.CreateObject("far");
        o->transform().SetPosition({1000.0f + static_cast<float>(i % 100), 100.0f + static_cast<float>(i / 100), 0});
        far.push_back(o->AddComponent<engine::SpriteRenderer>());
        far.back()->sprite = s.red.get();
    }
    RunFrames(s.e, 1);
    EXPECT_EQ(s.Centre(), kBlue);
    // One of them brought to the centre is the one drawn there.
    far[4321]->transform().SetPosition({0, 0, 0});
    EXPECT_EQ(s.Centre(), kRed);
}

}  // namespace
