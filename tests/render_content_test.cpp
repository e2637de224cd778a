/*
 * Loads small scenes written as JSON and checks that the fields of drawing and UI components reach
 * the live objects, and that bad values are reported by their place in the file. Each test writes
 * a build file and one scene into a temporary directory, starts an engine on it and loads scene 0.
 * The first test then looks the components up and draws once; the second expects the load itself
 * to throw.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/render/camera.h"
#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "platform/render/particles.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "test_support.h"

namespace {

// The objects text is pasted in unchanged, so it must be a complete JSON array. The build file
// lists this one scene, which makes it index 0 for LoadSceneNow.
std::string Build(const TempDir& dir, const std::string& objects) {
    dir.Write("build.json", R"({ "scenes": ["scenes/a.json"], "pixelsPerUnit": 64 })");
    return dir.Write("scenes/a.json", "{ \"objects\": " + objects + " }");
}

TEST(RenderContent, DrawingComponentsTakeTheirFieldsFromFiles) {
    TempDir dir;
    // The roots are looked up by position below, so their order matters: cam is 0, ground 1,
    // sparks 2 and ui 3.
    Build(dir, R"([
      { "name": "cam", "components": [ { "type": "Camera", "orthographicSize": 7, "backgroundColor": "#102030" } ] },
      { "name": "ground", "components": [ { "type": "SpriteRenderer", "drawMode": "Tiled", "size": [40, 2] } ] },
      { "name": "sparks", "components": [ { "type": "ParticleEmitter", "rate": 5, "speed": [1, 2], "emitting": true } ] },
      { "name": "ui", "components": [ { "type": "UICanvas", "sortingOrder": 3 } ], "children": [
        { "name": "ok", "position": [10, 20], "components": [
          { "type": "UIRect", "anchor": [1, 0], "pivot": [1, 0], "size": [300, 90] },
          { "type": "UIImage", "color": [1, 0, 0, 0.5] },
          { "type": "UIButton", "interactable": false } ],
          "children": [ { "name": "label", "components": [
            { "type": "UIText", "text": "OK <b>now</b>", "fontSize": 48, "alignment": "Center",
              "verticalAlignment": "Middle", "wrap": true } ] } ] }
      ] }
    ])");
    engine::Engine e(TestEngineOptions(dir.str()));
    e.LoadSceneNow(0);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 7);
    auto* ground = e.activeScene()->roots[1]->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(ground->drawMode, engine::SpriteDrawMode::Tiled);
    EXPECT_EQ(ground->size, (engine::Vec2{40, 2}));
    EXPECT_TRUE(e.activeScene()->roots[2]->GetComponent<engine::ParticleEmitter>()->isEmitting());
    engine::GameObject* ok = &e.activeScene()->roots[3]->transform().Find("ok")->gameObject();
    engine::UIRect* rect = ok->GetComponent<engine::UIRect>();
    // The file gives a single anchor pair, which must set both the minimum and the maximum: the
    // rect is pinned to a point and does not stretch.
    EXPECT_EQ(rect->anchorMin, (engine::Vec2{1, 0}));
    EXPECT_EQ(rect->anchorMax, (engine::Vec2{1, 0}));
    engine::UIButton* button = ok->GetComponent<engine::UIButton>();
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(button->image.get(), ok->GetComponent<engine::UIImage>());  // found on its own object
    engine::UIText* label = ok->GetComponentInChildren<engine::UIText>();
    EXPECT_EQ(label->alignment, engine::TextAlignment::Center);
    EXPECT_EQ(label->verticalAlignment, engine::TextVerticalAlignment::Middle);
    EXPECT_TRUE(label->wrap);
    // The text's size is read only after a frame and a render, since it tells what was drawn.
    RunFrames(e, 1);
    e.renderer().Render();
    EXPECT_GT(label->renderedSize().x, 0);
}

TEST(RenderContent, NamesOfDrawModesAndAlignmentsAreChecked) {
    TempDir dir;
    // Three faults in two objects: a draw mode that does not exist, a vertical name used for the
    // horizontal alignment, and a number where a name belongs. All three must be in the one error,
    // so loading may not stop at the first.
    Build(dir, R"([
      { "name": "a", "components": [ { "type": "SpriteRenderer", "drawMode": "Sliced" } ] },
      { "name": "b", "components": [ { "type": "UIText", "alignment": "Middle", "verticalAlignment": 2 } ] }
    ])");
    engine::Engine e(TestEngineOptions(dir.str()));
    try {
        e.LoadSceneNow(0);
        // Reached only if loading did not throw; without it the test would pass with nothing
        // checked.
        FAIL() << "a bad name was accepted";
    } catch (const engine::ContentError& error) {
        std::string what = error.what();
        // The message must give the path to the field, the accepted names and the rejected one.
        EXPECT_NE(what.find("objects[0].components[0].drawMode: expected one of \"Simple\", \"Tiled\", got \"Sliced\""),
                  std::string::npos) << what;
        EXPECT_NE(what.find("objects[1].components[0].alignment"), std::string::npos) << what;
        EXPECT_NE(what.find("objects[1].components[0].verticalAlignment: expected a string"), std::string::npos) << what;
    }
}

}  // namespace
