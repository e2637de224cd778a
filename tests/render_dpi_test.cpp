// A high-density display gives a window more pixels than its size: drawing must fill them all,
// and text is made at the pixels it covers there, not stretched from the window's.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "platform/app/engine.h"
#include "platform/render/render.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "render_support.h"
#include "test_support.h"

namespace {

TEST(DrawScale, FillsEveryPixelOfTheDrawable) {
    struct Case { engine::Vec2 window, drawable, scale; };
    for (Case c : {Case{{1280, 720}, {1280, 720}, {1, 1}},      // an ordinary display
                   Case{{1280, 720}, {2560, 1440}, {2, 2}},     // twice the density
                   Case{{1000, 500}, {1500, 750}, {1.5f, 1.5f}},
                   Case{{800, 600}, {1600, 1500}, {2, 2.5f}},   // each axis on its own
                   Case{{0, 0}, {2560, 1440}, {1, 1}},          // a minimised window
                   Case{{1280, 720}, {0, 0}, {1, 1}}}) {        // no drawable yet
        engine::Vec2 s = engine::DrawScale(c.window, c.drawable);
        EXPECT_FLOAT_EQ(s.x, c.scale.x) << c.window.x << "x" << c.window.y << " -> " << c.drawable.x << "x" << c.drawable.y;
        EXPECT_FLOAT_EQ(s.y, c.scale.y) << c.window.x << "x" << c.window.y << " -> " << c.drawable.x << "x" << c.drawable.y;
    }
}

// One white "H" on black, drawn on a 320x180 screen of the given density.
struct DrawnLetter {
    int width = 0, height = 0;                  // of the picture
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;  // the ink's box in drawn pixels
    int glyphHeight = -1;                       // the atlas's H at the size asked for; -1: not there
    engine::Vec2 renderedSize;
};

DrawnLetter DrawLetter(float density, int expectedFontPixels) {
    engine::EngineOptions o = TestEngineOptions();
    o.offscreenDensity = density;
    engine::Engine e(o);
    engine::GameObject* canvas = e.CreateObject("canvas");
    canvas->AddComponent<engine::UICanvas>();
    engine::GameObject* textObject = e.CreateObject("letter");
    textObject->transform().SetParent(&canvas->transform());
    engine::UIRect* rect = textObject->AddComponent<engine::UIRect>();
    rect->size = {1000, 600};
    engine::UIText* label = textObject->AddComponent<engine::UIText>();
    label->text = "H";
    label->fontSize = 300;  // 50 screen pixels: the reference screen is six times this one
    label->alignment = engine::TextAlignment::Center;
    label->verticalAlignment = engine::TextVerticalAlignment::Middle;
    e.Frame(1.0f / 60.0f);
    TempDir dir;
    std::string path = (dir.path / "letter.png").string();
    DrawnLetter d;
    if (!e.renderer().SavePng(path)) return d;
    Picture p(path);
    d.width = p.width();
    d.height = p.height();
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (p.At(x, y).g > 128) {
                d.x0 = std::min(d.x0, x);
                d.y0 = std::min(d.y0, y);
                d.x1 = std::max(d.x1, x + 1);
                d.y1 = std::max(d.y1, y + 1);
            }
    if (TTF_Font* font = e.renderer().fonts().Get(expectedFontPixels, false))
        if (const engine::AtlasGlyph* g = e.renderer().glyphAtlas().Find(font, U'H')) d.glyphHeight = g->h;
    d.renderedSize = label->renderedSize();
    return d;
}

TEST(HighDensityText, IsMadeAtTheDrawnSizeAndShownAtTheSameScreenSize) {
    DrawnLetter plain = DrawLetter(1, 50);
    DrawnLetter dense = DrawLetter(2, 100);
    ASSERT_EQ(plain.width, 320);
    ASSERT_EQ(dense.width, 640) << "twice the pixels drawn";
    ASSERT_GT(plain.glyphHeight, 20) << "the letter made at 50 pixels";
    ASSERT_GT(dense.glyphHeight, 0) << "at twice the density the letter is made at 100 pixels, not stretched from 50";
    EXPECT_NEAR(dense.glyphHeight, 2 * plain.glyphHeight, 2);
    ASSERT_GE(plain.x1, 0);
    ASSERT_GE(dense.x1, 0);
    // The same place and size on the screen: every edge at twice the drawn pixels.
    for (auto [a, b, edge] : {std::tuple{plain.x0, dense.x0, "left"}, std::tuple{plain.x1, dense.x1, "right"},
                              std::tuple{plain.y0, dense.y0, "top"}, std::tuple{plain.y1, dense.y1, "bottom"}})
        EXPECT_NEAR(b, 2 * a, 3) << edge;
    EXPECT_NEAR(dense.renderedSize.x, plain.renderedSize.x, plain.renderedSize.x * 0.05f);
    EXPECT_NEAR(dense.renderedSize.y, plain.renderedSize.y, plain.renderedSize.y * 0.05f);
}

}  // namespace
