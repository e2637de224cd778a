// Labels drawn glyph by glyph from the renderer's atlas: a label whose text changes every frame
// (a clock with milliseconds) makes no texture and leaves the heap alone once every glyph it can
// show has been drawn, and text still lands where it did.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "alloc_counter.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/render/render.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "render_support.h"
#include "test_support.h"

namespace {

engine::UIText* AddLabel(engine::Engine& e, const char* text) {
    engine::GameObject* canvasObject = e.CreateObject("canvas");
    canvasObject->AddComponent<engine::UICanvas>();
    engine::GameObject* textObject = e.CreateObject("clock");
    textObject->transform().SetParent(&canvasObject->transform());
    engine::UIRect* rect = textObject->AddComponent<engine::UIRect>();
    rect->SetAnchor({0.5f, 1});
    rect->pivot = {0.5f, 1};
    rect->size = {1200, 300};
    engine::UIText* label = textObject->AddComponent<engine::UIText>();
    label->text = text;
    label->fontSize = 100;
    label->alignment = engine::TextAlignment::Center;
    return label;
}

// The clock's text at a time, as the heads-up display writes it with milliseconds on.
std::string Clock(int frame) {
    int ms = frame * 1000 / 60;
    char text[96];
    std::snprintf(text, sizeof text, "<size=100%%><color=#FFFF00>(3) %d:%02d.%03d</size><pos=35%%>Lap: %d",
                  ms / 60000, ms / 1000 % 60, ms % 1000, frame / 600 + 1);
    return text;
}

TEST(LabelGlyphs, AClockChangingEveryFrameMakesNoTextureAndNoAllocationOnceWarm) {
    engine::Engine e(TestEngineOptions());
    engine::UIText* label = AddLabel(e, "");
    int frame = 0;
    for (; frame < 120; ++frame) {  // every digit has been shown
        label->text = Clock(frame * 7);
        e.Frame(1.0f / 60.0f);
        e.renderer().Render();
    }
    ASSERT_GT(label->renderedSize().x, 0);
    int textures = e.renderer().glyphTexturesMade();
    size_t glyphs = e.renderer().glyphAtlas().size();
    EXPECT_EQ(textures, 1) << "one atlas texture is enough for a clock";

    int allocatingFrames = 0;
    for (; frame < 300 && allocatingFrames < 5; ++frame) {
        std::string shown = Clock(frame * 7);  // formatted outside the count, as the game's own test counts it
        long before = HeapAllocations();
        label->text.assign(shown);
        e.Frame(1.0f / 60.0f);
        e.renderer().Render();
        long made = HeapAllocations() - before;
        if (before >= 0 && made != 0) {
            ADD_FAILURE() << "frame " << frame << " (" << shown << ") made " << made << " heap allocations";
            ++allocatingFrames;
        }
    }
    EXPECT_EQ(e.renderer().glyphTexturesMade(), textures);
    EXPECT_EQ(e.renderer().glyphAtlas().size(), glyphs) << "no glyph was new";
}

// Text drawn from the atlas covers the same part of the screen as one picture of it would: the
// block's width comes from the advances, and text without a colour tag is the label's colour.
TEST(LabelGlyphs, ALineLandsInsideItsBoxInTheLabelsColours) {
    engine::Engine e(TestEngineOptions());
    engine::UIText* label = AddLabel(e, "Stage <color=#FF0000>1</color>");
    label->fontSize = 200;
    label->color = {0, 1, 0, 1};
    e.Frame(1.0f / 60.0f);
    TempDir dir;
    std::string path = (dir.path / "label.png").string();
    ASSERT_TRUE(e.renderer().SavePng(path));
    Picture p(path);
    ASSERT_TRUE(p.ok());
    int green = 0, red = 0, outside = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            Rgb c = p.At(x, y);
            int r = c.r, g = c.g, b = c.b;
            if (r + g + b == 0) continue;
            if (y > 60) ++outside;
            if (g > 200 && r < 40 && b < 40) ++green;
            if (r > 200 && g < 40 && b < 40) ++red;
        }
    EXPECT_GT(green, 100) << "\"Stage\" in the label's green";
    EXPECT_GT(red, 10) << "the tagged digit in red";
    EXPECT_EQ(outside, 0) << "nothing below the line";
    engine::Vec2 size = label->renderedSize();
    EXPECT_GT(size.x, 500);  // five letters, a space and a digit of a 200 px font
    EXPECT_LT(size.x, 1200);
}

// Glyphs of ever new sizes fill the real atlas, 4096 pixels a side, and it starts again: a
// label shown after that is drawn like every one before it, and so is one that kept its size
// all along, whose glyphs the layout had found before the atlas started again.
TEST(LabelGlyphs, AFullAtlasStillDrawsEveryLabel) {
    engine::EngineOptions o = TestEngineOptions();
    o.width = 640;
    o.height = 360;
    engine::Engine e(o);
    std::string log;
    engine::Log::SetCapture(&log);
    engine::UIText* label = AddLabel(e, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    label->alignment = engine::TextAlignment::Left;
    label->color = {0, 1, 0, 1};
    engine::UIText* steady = AddLabel(e, "Mind the fire, it burns. 0123456789");
    steady->color = {1, 0, 0, 1};
    steady->fontSize = 60;
    engine::UIRect* below = steady->gameObject().GetComponent<engine::UIRect>();
    below->SetAnchor({0.5f, 0});
    below->pivot = {0.5f, 0};
    uint64_t firstSet = e.renderer().glyphAtlas().set();
    TempDir dir;
    std::string path = (dir.path / "label.png").string();
    int framesAfterFull = 0;
    for (int frame = 0; frame < 60 && framesAfterFull < 3; ++frame) {
        label->fontSize = static_cast<float>(400 + frame * 2);  // a size of its own each frame: 133 pixels and up
        e.Frame(1.0f / 60.0f);
        ASSERT_TRUE(e.renderer().SavePng(path));
        Picture p(path);
        ASSERT_TRUE(p.ok());
        int green = 0, red = 0;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) {
                Rgb c = p.At(x, y);
                if (c.g > 200 && c.r < 40 && c.b < 40) ++green;
                if (c.r > 200 && c.g < 40 && c.b < 40) ++red;
            }
        EXPECT_GT(green, 2000) << "frame " << frame << ", the label at " << label->fontSize << " reference pixels";
        EXPECT_GT(red, 300) << "frame " << frame << ", the label that kept its size";
        if (e.renderer().glyphAtlas().set() != firstSet) ++framesAfterFull;
    }
    engine::Log::SetCapture(nullptr);
    EXPECT_GT(framesAfterFull, 0) << "the atlas never filled up";
    // The glyphs the steady label is laid out with are those of the atlas's new set.
    engine::UICanvas* canvas = steady->transform().parent()->gameObject().GetComponent<engine::UICanvas>();
    engine::GlyphSource& glyphs = e.renderer().glyphs();
    TTF_Font* font = glyphs.Font(steady->StyleAt(canvas->scale(), 1200).fontPixels, steady->bold);
    ASSERT_NE(font, nullptr);
    for (char c : std::string("Mind0"))
        EXPECT_EQ(glyphs.Glyph(font, static_cast<char32_t>(c)), e.renderer().glyphAtlas().Find(font, static_cast<char32_t>(c))) << c;
    EXPECT_NE(log.find("glyph atlas is full"), std::string::npos) << log;
}

}  // namespace
