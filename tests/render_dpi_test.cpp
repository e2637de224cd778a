// A high-density display gives a window more pixels than its size: drawing must fill them all.
#include <gtest/gtest.h>

#include "platform/render/render.h"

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

}  // namespace
