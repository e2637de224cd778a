/*
 * Runs one CanvasScaleWatch over a small scene and changes the scene step by step, comparing the
 * watch's answer with the canvas's own scale after each step. SetUp links rig to camera and stage
 * to canvas, so a case can move a parent and see whether the child's scale follows. Moved takes
 * the canvas and a float: it returns whether the scale was worked out anew and leaves the current
 * scale in the float. The cases share one scene and one watch and undo nothing, so their order
 * matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/app/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "test_support.h"
#include "ui/CanvasScaleWatch.h"

namespace {

// A hint's canvas as the course builds them: a world-space canvas scaled down to world units
// under a stage object, seen through a camera under its rig.
class CanvasScaleWatchTest : public ::testing::Test {
protected:
    engine::Engine e{TestEngineOptions()};
    engine::Camera* camera = nullptr;
    engine::GameObject* rig = nullptr;
    engine::GameObject* stage = nullptr;
    engine::UICanvas* canvas = nullptr;
    void SetUp() override {
        rig = e.CreateObject("Rig");
        engine::GameObject* cam = e.CreateObject("Camera");
        cam->transform().SetParent(&rig->transform(), false);
        camera = cam->AddComponent<engine::Camera>();
        stage = e.CreateObject("Stage");
        engine::GameObject* words = e.CreateObject("Words");
        words->transform().SetParent(&stage->transform(), false);
        // At 0.01, a length of 100 canvas units covers 1 world unit.
        words->transform().SetLocalScale({0.01f, 0.01f, 1});
        canvas = words->AddComponent<engine::UICanvas>();
        canvas->worldSpace = true;
    }
};

// Whatever moves, the watch never keeps quiet about a scale the canvas no longer has, and it
// speaks up only for what the scale follows.
TEST_F(CanvasScaleWatchTest, SpeaksWhenWhatTheScaleFollowsMovesAndOnlyThen) {
    struct Case {
        // Label printed when a check of this case fails.
        const char* what;
        std::function<void()> change;
        // Whether the watch must report this change.
        bool moves;
    };
    engine::Transform& words = canvas->transform();
    // Each row starts from what the rows above it left behind. The camera zoom to 3 is expected to
    // go unnoticed only because the row before the zoom turned worldSpace off; placed earlier, the
    // same kind of change counts, as the zoom to 8 shows.
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"the camera rig glides", [&] { rig->transform().SetPosition({12, 3, 0}); }, false},
        {"the canvas's stage moves", [&] { stage->transform().SetPosition({40, -2, 0}); }, false},
        {"the camera zooms out", [&] { camera->orthographicSize = 8; }, true},
        {"the camera's aspect changes", [&] { camera->aspect = 4.0f / 3.0f; }, true},
        {"the camera turns with its rig", [&] { rig->transform().SetLocalRotation(3); }, true},
        {"the canvas grows", [&] { words.SetLocalScale({0.02f, 0.02f, 1}); }, true},
        {"its stage grows", [&] { stage->transform().SetLocalScale({1.5f, 1.5f, 1}); }, true},
        {"its stage turns", [&] { stage->transform().SetLocalRotation(30); }, true},
        {"it becomes a screen canvas", [&] { canvas->worldSpace = false; }, true},
        {"the screen canvas's camera zooms", [&] { camera->orthographicSize = 3; }, false},
        {"its reference size changes", [&] { canvas->referenceResolution = {1280, 720}; }, true},
        {"it floats in the world again", [&] { canvas->worldSpace = true; }, true},
        {"the camera is switched off", [&] { camera->SetEnabled(false); }, true},
    };
    CanvasScaleWatch watch;
    float scale = -1;
    ASSERT_TRUE(watch.Moved(*canvas, scale)) << "the first look always works the scale out";
    EXPECT_FLOAT_EQ(scale, canvas->scale());
    for (const Case& c : cases) {
        c.change();
        // Starts from the last known scale, so a watch that wrongly stays quiet leaves a stale
        // number here and fails the exact comparison with canvas->scale().
        float seen = scale;
        bool moved = watch.Moved(*canvas, seen);
        EXPECT_EQ(moved, c.moves) << c.what;
        EXPECT_EQ(seen, canvas->scale()) << c.what << ": the scale given is the canvas's own";
        scale = seen;
        EXPECT_FALSE(watch.Moved(*canvas, seen)) << c.what << ": asked again with nothing changed";
    }
}

}  // namespace
