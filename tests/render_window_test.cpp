#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/render/camera.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "render_support.h"
#include "test_support.h"

namespace {

// The window back end on SDL's dummy video driver: a real window and renderer without a display.
TEST(RenderWindow, DrawsTheSameSceneAndReadsItBack) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::EngineOptions o = TestEngineOptions();
    o.headless = false;
    std::string log;
    engine::Log::SetCapture(&log);
    engine::Engine e(o);
    engine::Log::SetCapture(nullptr);
    if (e.renderer().headless()) GTEST_SKIP() << "no window here: " << log;
    EXPECT_EQ(e.renderer().screenSize(), (engine::Vec2{320, 180}));

    engine::Camera* camera = e.CreateObject("camera")->AddComponent<engine::Camera>();
    camera->backgroundColor = {0, 0, 1, 1};
    SpritePtr red = MakeSprite(64, 64, 64, [](int, int) { return Rgb{255, 0, 0}; });
    engine::GameObject* o2 = e.CreateObject("sprite");
    o2->transform().SetPosition({3, 2, 0});
    o2->AddComponent<engine::SpriteRenderer>()->sprite = red.get();
    RunFrames(e, 1);
    e.renderer().Render();

    TempDir dir;
    std::string path = (dir.path / "w.png").string();
    ASSERT_TRUE(e.renderer().SavePng(path));
    Picture p(path);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.width(), 320);
    EXPECT_EQ(p.At(214, 54), (Rgb{255, 0, 0}));
    EXPECT_EQ(p.At(20, 20), (Rgb{0, 0, 255}));

    bool before = e.renderer().isFullscreen();
    e.renderer().ToggleFullscreen();
    e.renderer().ToggleFullscreen();
    EXPECT_EQ(e.renderer().isFullscreen(), before);
}

TEST(RenderWindow, HeadlessFullscreenIsOnlyRemembered) {
    engine::Engine e(TestEngineOptions());
    EXPECT_TRUE(e.renderer().headless());
    EXPECT_FALSE(e.renderer().isFullscreen());
    e.renderer().ToggleFullscreen();
    EXPECT_TRUE(e.renderer().isFullscreen());
    EXPECT_EQ(e.renderer().screenSize(), (engine::Vec2{320, 180}));
}

}  // namespace
