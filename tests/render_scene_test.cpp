#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/render/camera.h"
#include "platform/app/engine.h"
#include "platform/render/render.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "render_support.h"
#include "test_support.h"

namespace {

const Rgb kBlue{0, 0, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kYellow{255, 255, 0}, kBlack{0, 0, 0};
const Rgb kMagenta{255, 0, 255};

// A camera at the origin showing 10 units of height: 18 pixels per unit at 320x180.
engine::Camera* AddCamera(engine::Engine& e, float orthographicSize = 5) {
    engine::Camera* camera = e.CreateObject("camera")->AddComponent<engine::Camera>();
    camera->orthographicSize = orthographicSize;
    camera->backgroundColor = {0, 0, 1, 1};
    return camera;
}

engine::SpriteRenderer* AddSprite(engine::Engine& e, engine::Sprite* sprite, engine::Vec3 position) {
    engine::GameObject* o = e.CreateObject("sprite");
    o->transform().SetPosition(position);
    engine::SpriteRenderer* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    return r;
}

// Left half of the first colour, right half of the second.
SpritePtr HalfAndHalf(int w, int h, float ppu, Rgb left, Rgb right, engine::Vec2 pivot = {0.5f, 0.5f}) {
    return MakeSprite(w, h, ppu, [=](int x, int) { return x < w / 2 ? left : right; }, pivot);
}

// Writes the picture and reads it back. With RENDER_TEST_KEEP set to a folder, the pictures are
// kept there under the test's name, for a look.
struct Shot {
    TempDir dir;
    std::unique_ptr<Picture> picture;
    const Picture& Take(engine::Engine& e) {
        std::string path = (dir.path / "shot.png").string();
        if (const char* keep = std::getenv("RENDER_TEST_KEEP")) path = std::string(keep) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
        EXPECT_TRUE(e.renderer().SavePng(path));
        picture = std::make_unique<Picture>(path);
        EXPECT_TRUE(picture->ok());
        return *picture;
    }
};

TEST(RenderScene, SpriteAppearsWhereTheCameraMapsIt) {
    engine::Engine e(TestEngineOptions());
    engine::Camera* camera = AddCamera(e);
    SpritePtr red = MakeSprite(64, 64, 64, [](int, int) { return kRed; });
    AddSprite(e, red.get(), {3, 2, 0});
    RunFrames(e, 1);
    engine::Vec2 centre = camera->WorldToScreen({3, 2, 0});
    EXPECT_FLOAT_EQ(centre.x, 160 + 3 * 18);
    EXPECT_FLOAT_EQ(centre.y, 90 - 2 * 18);

    Shot shot;
    const Picture& p = shot.Take(e);
    ASSERT_EQ(p.width(), 320);
    EXPECT_EQ(p.At(214, 54), kRed);
    EXPECT_EQ(p.At(206, 46), kRed);   // near the corners of its 18-pixel square
    EXPECT_EQ(p.At(222, 62), kRed);
    EXPECT_EQ(p.At(226, 54), kBlue);  // just outside
    EXPECT_EQ(p.At(214, 66), kBlue);
    EXPECT_EQ(p.At(20, 20), kBlue);

    // The camera moves, the sprite moves the other way on screen.
    camera->transform().SetPosition({1, 0, 0});
    const Picture& moved = shot.Take(e);
    EXPECT_EQ(moved.At(214 - 18, 54), kRed);
    EXPECT_EQ(moved.At(214 + 6, 54), kBlue);
}

TEST(RenderScene, FlipMirrorsAboutThePivotAndRotationTurnsCounterClockwise) {
    engine::Engine e(TestEngineOptions());
    AddCamera(e);
    // Two units wide, one tall, green on the left and yellow on the right.
    SpritePtr centred = HalfAndHalf(128, 64, 64, kGreen, kYellow);
    SpritePtr leftPivot = HalfAndHalf(128, 64, 64, kGreen, kYellow, {0, 0.5f});
    AddSprite(e, centred.get(), {-5, 3, 0});
    engine::SpriteRenderer* flipped = AddSprite(e, centred.get(), {0, 3, 0});
    flipped->flipX = true;
    engine::SpriteRenderer* pivoted = AddSprite(e, leftPivot.get(), {0, -1, 0});
    pivoted->flipX = true;
    engine::SpriteRenderer* turned = AddSprite(e, centred.get(), {5, -1, 0});
    turned->transform().SetRotation(90);
    RunFrames(e, 1);

    Shot shot;
    const Picture& p = shot.Take(e);
    // Unflipped at x 70 (screen), flipped at x 160: 18 pixels either side, at y 36.
    EXPECT_EQ(p.At(70 - 9, 36), kGreen);
    EXPECT_EQ(p.At(70 + 9, 36), kYellow);
    EXPECT_EQ(p.At(160 - 9, 36), kYellow);
    EXPECT_EQ(p.At(160 + 9, 36), kGreen);
    // A pivot on the left edge: flipped, the sprite lies to the left of its position.
    EXPECT_EQ(p.At(160 - 27, 108), kYellow);
    EXPECT_EQ(p.At(160 - 9, 108), kGreen);
    EXPECT_EQ(p.At(160 + 9, 108), kBlue);
    // Turned a quarter counter-clockwise, the left half ends at the bottom.
    EXPECT_EQ(p.At(250, 108 + 9), kGreen);
    EXPECT_EQ(p.At(250, 108 - 9), kYellow);
    EXPECT_EQ(p.At(250 + 14, 108), kBlue);
}

TEST(RenderScene, TintAndSortingOrderDecideWhatCovers) {
    engine::Engine e(TestEngineOptions());
    AddCamera(e);
    SpritePtr white = MakeSprite(64, 64, 64, [](int, int) { return Rgb{255, 255, 255}; });
    engine::SpriteRenderer* top = AddSprite(e, white.get(), {0, 0, 0});
    top->color = {1, 0, 0, 1};
    top->sortingOrder = 1;
    engine::SpriteRenderer* under = AddSprite(e, white.get(), {0.5f, 0, 0});  // made later, drawn first
    under->color = {0, 1, 0, 1};
    engine::SpriteRenderer* flashed = AddSprite(e, white.get(), {-4, 0, 0});
    flashed->color = {1, 1, 0, 1};
    flashed->materialTint = {0, 1, 1, 1};  // multiplied in: only green is left
    engine::SpriteRenderer* hidden = AddSprite(e, white.get(), {4, 0, 0});
    hidden->SetEnabled(false);
    RunFrames(e, 1);

    Shot shot;
    const Picture& p = shot.Take(e);
    EXPECT_EQ(p.At(160, 90), kRed);
    EXPECT_EQ(p.At(160 + 14, 90), kGreen);  // the part the top one leaves free
    EXPECT_EQ(p.At(160 - 72, 90), kGreen);
    EXPECT_EQ(p.At(160 + 72, 90), kBlue);
}

TEST(RenderScene, TiledSpriteRepeatsAtItsNaturalSizeAndIsCutAtTheFarEdges) {
    engine::Engine e(TestEngineOptions());
    AddCamera(e, 2.5f);  // 36 pixels per unit
    // Half a unit square: red on the left, green on the right.
    SpritePtr tile = HalfAndHalf(32, 32, 64, kRed, kGreen, {0, 0});
    engine::SpriteRenderer* r = AddSprite(e, tile.get(), {-2, 0, 0});
    r->drawMode = engine::SpriteDrawMode::Tiled;
    r->size = {1.25f, 0.5f};
    RunFrames(e, 1);

    Shot shot;
    const Picture& p = shot.Take(e);
    // The box runs from x = -2 to -0.75 units: screen 88 to 133, y 72 to 90.
    int y = 81;
    int x0 = 88;
    for (int tileIndex = 0; tileIndex < 2; ++tileIndex) {
        EXPECT_EQ(p.At(x0 + tileIndex * 18 + 4, y), kRed) << tileIndex;
        EXPECT_EQ(p.At(x0 + tileIndex * 18 + 13, y), kGreen) << tileIndex;
    }
    // The third tile shows only its left half (red) and ends there.
    EXPECT_EQ(p.At(x0 + 36 + 4, y), kRed);
    EXPECT_EQ(p.At(x0 + 36 + 12, y), kBlue);
    EXPECT_EQ(p.At(x0 + 4, 72 - 4), kBlue);  // above the half-unit-high box
}

TEST(RenderScene, UiImageAndTextDrawOverTheWorld) {
    engine::Engine e(TestEngineOptions());
    AddCamera(e);
    SpritePtr red = MakeSprite(64, 64, 64, [](int, int) { return kRed; });
    AddSprite(e, red.get(), {8, -4, 0});  // under the image at the lower right

    engine::GameObject* canvasObject = e.CreateObject("canvas");
    canvasObject->AddComponent<engine::UICanvas>();
    engine::GameObject* imageObject = e.CreateObject("image");
    imageObject->transform().SetParent(&canvasObject->transform());
    engine::UIRect* rect = imageObject->AddComponent<engine::UIRect>();
    rect->SetAnchor({1, 0});
    rect->pivot = {1, 0};
    rect->size = {192, 108};  // a tenth of the reference screen: 32 x 18 pixels here
    imageObject->AddComponent<engine::UIImage>()->color = {1, 0, 1, 1};

    engine::GameObject* textObject = e.CreateObject("text");
    textObject->transform().SetParent(&canvasObject->transform());
    engine::UIRect* textRect = textObject->AddComponent<engine::UIRect>();
    textRect->SetAnchor({0, 1});
    textRect->pivot = {0, 1};
    textRect->size = {900, 200};
    engine::UIText* text = textObject->AddComponent<engine::UIText>();
    text->text = "Hello <color=#FFFF00>there</color>";
    text->fontSize = 120;
    RunFrames(e, 1);

    Shot shot;
    const Picture& p = shot.Take(e);
    EXPECT_EQ(p.At(305, 171), kMagenta);
    EXPECT_EQ(p.At(286, 171), kBlue);
    EXPECT_GT(p.CountDifferent(0, 0, 150, 34, kBlue), 50);
    EXPECT_EQ(p.CountDifferent(0, 40, 150, 80, kBlue), 0);
    EXPECT_GT(text->renderedSize().x, 200);

    // Opacity goes into the drawing without rendering the text again.
    text->SetAlpha(0);
    const Picture& faded = shot.Take(e);
    EXPECT_EQ(faded.CountDifferent(0, 0, 150, 34, kBlue), 0);
}

// A frame sprite drawn nine-sliced keeps its border as thick as the slice scale makes it, on a
// long side and a short one alike; stretched whole, the border would grow with the rectangle.
TEST(RenderScene, ASlicedUiImageKeepsItsBorderAtAnySize) {
    engine::Engine e(TestEngineOptions());
    AddCamera(e);
    SpritePtr frame = MakeSprite(12, 12, 12, [](int x, int y) {
        return x < 3 || y < 3 || x >= 9 || y >= 9 ? kRed : kGreen;
    });
    engine::GameObject* canvasObject = e.CreateObject("canvas");
    canvasObject->AddComponent<engine::UICanvas>();
    engine::GameObject* imageObject = e.CreateObject("frame");
    imageObject->transform().SetParent(&canvasObject->transform());
    imageObject->AddComponent<engine::UIRect>()->size = {1200, 300};  // 200 x 50 pixels, from (60, 65)
    auto* image = imageObject->AddComponent<engine::UIImage>();
    image->sprite = frame.get();
    image->sliceBorder = 3;
    image->sliceScale = 6;  // 18 reference pixels: 3 screen pixels
    RunFrames(e, 1);

    Shot shot;
    const Picture& p = shot.Take(e);
    EXPECT_TRUE(Near(p.At(61, 90), kRed, 40));    // the left edge
    EXPECT_TRUE(Near(p.At(66, 90), kGreen, 40));  // stretched, the border would reach x = 110
    EXPECT_TRUE(Near(p.At(160, 66), kRed, 40));   // the top edge
    EXPECT_TRUE(Near(p.At(160, 71), kGreen, 40)); // stretched, it would reach y = 77
    EXPECT_TRUE(Near(p.At(258, 113), kRed, 40));  // a corner
    EXPECT_TRUE(Near(p.At(160, 90), kGreen, 40));
}

TEST(RenderScene, LetterboxKeepsTheAspectWithBars) {
    engine::EngineOptions options = TestEngineOptions();
    options.width = 320;
    options.height = 320;
    engine::Engine e(options);
    engine::Camera* camera = AddCamera(e);
    engine::GameObject* canvasObject = e.CreateObject("canvas");
    canvasObject->AddComponent<engine::UICanvas>();
    engine::GameObject* imageObject = e.CreateObject("overlay");
    imageObject->transform().SetParent(&canvasObject->transform());
    engine::UIRect* rect = imageObject->AddComponent<engine::UIRect>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 0};  // stretched along the bottom edge of the reference screen
    rect->pivot = {0.5f, 0};
    rect->size = {0, 108};
    imageObject->AddComponent<engine::UIImage>()->color = {1, 0, 1, 1};
    RunFrames(e, 1);

    engine::ScreenRect view = camera->viewport();
    EXPECT_FLOAT_EQ(view.y, 70);
    EXPECT_FLOAT_EQ(view.h, 180);
    Shot shot;
    const Picture& p = shot.Take(e);
    EXPECT_EQ(p.At(160, 10), kBlack);
    EXPECT_EQ(p.At(160, 69), kBlack);
    EXPECT_EQ(p.At(160, 71), kBlue);
    EXPECT_EQ(p.At(2, 245), kMagenta);    // the bottom of the draw area, not of the window
    EXPECT_EQ(p.At(317, 245), kMagenta);
    EXPECT_EQ(p.At(160, 255), kBlack);
    EXPECT_EQ(p.At(160, 300), kBlack);
}

}  // namespace
