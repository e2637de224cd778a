/*
 * Draws small scenes through the window back end on SDL's dummy video driver, saves the frame as a
 * PNG and checks the pixels read back through Picture. One test looks for known colours at
 * computed points, another wants the window and the off-screen target to agree exactly, and the
 * last covers the full-screen flag without a window. SDL reads the driver name when video starts,
 * so it is set before an Engine is built. If the engine comes up headless instead, the window
 * tests skip.
 */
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
    // The last argument, 0, keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::EngineOptions o = TestEngineOptions();
    o.headless = false;
    std::string log;
    // Captured only while the engine is built, so that the skip message can tell why no window
    // came up.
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
    // A world unit is 18 pixels here, so the sprite's centre (3, 2) lands at x 160 + 3 * 18 = 214
    // and y 90 - 2 * 18 = 54, as y runs down in the picture.
    EXPECT_EQ(p.At(214, 54), (Rgb{255, 0, 0}));
    EXPECT_EQ(p.At(20, 20), (Rgb{0, 0, 255}));

    bool before = e.renderer().isFullscreen();
    e.renderer().ToggleFullscreen();
    e.renderer().ToggleFullscreen();
    EXPECT_EQ(e.renderer().isFullscreen(), before);
}

// A window drawn in software shows the very picture the off-screen target draws, pixel for
// pixel, through the same quick road for upright quads.
TEST(RenderWindow, ASoftwareWindowShowsWhatTheOffScreenTargetDraws) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // Every channel stays within 0..255 (39 * 6 = 234, 255 - 23 * 8 = 71, 62 * 3 = 186), so none
    // spills into its neighbour when packed.
    SpritePtr sprite = MakeSprite(40, 24, 16, [](int x, int y) { return Rgb{x * 6, 255 - y * 8, (x + y) * 3}; });
    auto draw = [&](bool headless, const std::string& path, bool& software) {
        engine::EngineOptions o = TestEngineOptions();
        o.headless = headless;
        o.renderer = engine::RendererChoice::Software;
        engine::Engine e(o);
        software = e.renderer().software();
        if (!headless && e.renderer().headless()) return false;
        engine::Camera* camera = e.CreateObject("camera")->AddComponent<engine::Camera>();
        camera->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
        engine::GameObject* upright = e.CreateObject("upright");
        upright->transform().SetPosition({-2.3f, 0.7f, 0});
        upright->AddComponent<engine::SpriteRenderer>()->sprite = sprite.get();
        engine::GameObject* turned = e.CreateObject("turned");
        turned->transform().SetPosition({2.1f, -1.2f, 0});
        // Turned and half transparent, this sprite brings rotation and blending into the
        // comparison, beside the upright opaque one.
        turned->transform().SetRotation(30);
        auto* faded = turned->AddComponent<engine::SpriteRenderer>();
        faded->sprite = sprite.get();
        faded->color = {1, 1, 1, 0.5f};
        RunFrames(e, 1);
        return e.renderer().SavePng(path);
    };
    TempDir dir;
    std::string windowPath = (dir.path / "window.png").string(), offPath = (dir.path / "off.png").string();
    bool windowSoftware = false, offSoftware = false;
    if (!draw(false, windowPath, windowSoftware)) GTEST_SKIP() << "no window here";
    ASSERT_TRUE(draw(true, offPath, offSoftware));
    EXPECT_TRUE(windowSoftware);
    EXPECT_TRUE(offSoftware);
    Picture window(windowPath), off(offPath);
    ASSERT_TRUE(window.ok() && off.ok());
    ASSERT_EQ(window.width(), off.width());
    ASSERT_EQ(window.height(), off.height());
    int differing = 0;
    for (int y = 0; y < off.height(); ++y)
        for (int x = 0; x < off.width(); ++x)
            if (!(window.At(x, y) == off.At(x, y))) ++differing;
    EXPECT_EQ(differing, 0) << "pixels that differ between the window and the off-screen picture";
    // Two empty pictures would match as well, so some pixels must leave the background, which is
    // 0.1, 0.2 and 0.3 of 255, rounded.
    EXPECT_GT(off.CountDifferent(0, 0, off.width(), off.height(), Rgb{26, 51, 77}), 300) << "both sprites drawn";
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
