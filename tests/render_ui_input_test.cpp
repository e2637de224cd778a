#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/app/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "test_support.h"

namespace {

// A 400x180 window shows the 1920x1080 reference screen at a sixth of its size, 320 pixels wide,
// between bars 40 pixels wide on either side.
struct UiInput : ::testing::Test {
    engine::Engine e{[] {
        engine::EngineOptions o = TestEngineOptions();
        o.width = 400;
        o.height = 180;
        return o;
    }()};
    engine::GameObject* canvasObject = nullptr;
    engine::UICanvas* canvas = nullptr;

    void SetUp() override {
        canvasObject = e.CreateObject("canvas");
        canvas = canvasObject->AddComponent<engine::UICanvas>();
    }

    // A widget object under `parent` (the canvas when null) placed by its lower left corner.
    engine::GameObject* Place(engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = e.CreateObject("widget");
        o->transform().SetParent(&(parent ? parent : canvasObject)->transform(), false);
        o->transform().SetLocalPosition(offset);
        engine::UIRect* r = o->AddComponent<engine::UIRect>();
        r->SetAnchor(anchor);
        r->pivot = {0, 0};
        r->size = size;
        return o;
    }

    // One frame with the input as a back end would set it up.
    void Frame(const std::function<void(engine::Input&)>& setInput = {}) {
        e.input.BeginFrame();
        if (setInput) setInput(e.input);
        e.Frame(1.0f / 60.0f);
    }
    void Click(engine::Vec2 at) {
        Frame([&](engine::Input& in) { in.SetMousePosition(at); in.SetKey(engine::KeyCode::Mouse0, true); });
        Frame([&](engine::Input& in) { in.SetKey(engine::KeyCode::Mouse0, false); });
    }
};

TEST_F(UiInput, ScreenToCanvasUndoesTheLetterbox) {
    EXPECT_FLOAT_EQ(canvas->scale(), 1.0f / 6);
    engine::Vec2 lowerLeft = canvas->ScreenToCanvas({40, 180});
    EXPECT_NEAR(lowerLeft.x, 0, 1e-3);
    EXPECT_NEAR(lowerLeft.y, 0, 1e-3);
    engine::Vec2 upperRight = canvas->ScreenToCanvas({360, 0});
    EXPECT_NEAR(upperRight.x, 1920, 1e-2);
    EXPECT_NEAR(upperRight.y, 1080, 1e-2);
    engine::Vec2 back = canvas->CanvasToScreen({960, 540});
    EXPECT_NEAR(back.x, 200, 1e-3);
    EXPECT_NEAR(back.y, 90, 1e-3);
}

TEST_F(UiInput, ButtonHitTestFollowsAnchorsLetterboxAndParents) {
    // 600x300 reference pixels in the lower left corner: screen x 40..140, y 130..180.
    engine::UIButton* corner = Place({0, 0}, {0, 0}, {600, 300})->AddComponent<engine::UIButton>();
    EXPECT_TRUE(corner->ContainsScreenPoint({41, 179}));
    EXPECT_TRUE(corner->ContainsScreenPoint({139, 131}));
    EXPECT_FALSE(corner->ContainsScreenPoint({35, 170}));   // in the bar
    EXPECT_FALSE(corner->ContainsScreenPoint({145, 170}));
    EXPECT_FALSE(corner->ContainsScreenPoint({100, 125}));

    // Anchored at the upper right and moved by its parent panel and by its own position.
    engine::GameObject* panel = Place({1, 1}, {-960, -540}, {960, 540});
    engine::UIButton* inner = Place({1, 1}, {-120, -60}, {120, 60}, panel)->AddComponent<engine::UIButton>();
    // Panel: 960..1920 x 540..1080 in canvas units (y up); button: 1800..1920 x 1020..1080,
    // which is screen x 340..360, y 0..10.
    EXPECT_TRUE(inner->ContainsScreenPoint({350, 5}));
    EXPECT_FALSE(inner->ContainsScreenPoint({335, 5}));
    EXPECT_FALSE(inner->ContainsScreenPoint({350, 15}));

    // A panel shrunk to almost nothing covers nothing, whatever its inverse would say.
    panel->transform().SetLocalScale({0.0001f, 0.0001f, 1});
    EXPECT_FALSE(inner->ContainsScreenPoint({350, 5}));
    // Scaled by two about its lower left corner (its pivot), the button reaches into the bar.
    panel->transform().SetLocalScale({1, 1, 1});
    inner->transform().SetLocalScale({2, 2, 1});
    EXPECT_TRUE(inner->ContainsScreenPoint({375, 5}));
    EXPECT_FALSE(inner->ContainsScreenPoint({335, 5}));
}

TEST_F(UiInput, ClicksNeedPressAndReleaseOnTheButton) {
    engine::UIButton* button = Place({0, 0}, {0, 0}, {600, 300})->AddComponent<engine::UIButton>();
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    Click({90, 150});
    EXPECT_EQ(clicks, 1);

    // Pressed outside and released over it, or pressed on it and released elsewhere: no click.
    Frame([](engine::Input& in) { in.SetMousePosition({300, 50}); in.SetKey(engine::KeyCode::Mouse0, true); });
    Frame([](engine::Input& in) { in.SetMousePosition({90, 150}); });
    Frame([](engine::Input& in) { in.SetKey(engine::KeyCode::Mouse0, false); });
    Frame([](engine::Input& in) { in.SetMousePosition({90, 150}); in.SetKey(engine::KeyCode::Mouse0, true); });
    EXPECT_TRUE(button->isHeld());
    Frame([](engine::Input& in) { in.SetMousePosition({300, 50}); });
    EXPECT_FALSE(button->isHeld());
    Frame([](engine::Input& in) { in.SetKey(engine::KeyCode::Mouse0, false); });
    EXPECT_EQ(clicks, 1);

    // Down and up within one frame still counts.
    Frame([](engine::Input& in) {
        in.SetMousePosition({90, 150});
        in.SetKey(engine::KeyCode::Mouse0, true);
        in.SetKey(engine::KeyCode::Mouse0, false);
    });
    EXPECT_EQ(clicks, 2);

    // Not interactable, hidden, or under a group that blocks: nothing.
    button->interactable = false;
    Click({90, 150});
    button->interactable = true;
    canvasObject->AddComponent<engine::UICanvasGroup>()->interactable = false;
    Click({90, 150});
    EXPECT_EQ(clicks, 2);
}

// A held press is looked at every frame, though no pointer goes down: blocked for one frame of
// the hold, it is let go and its release clicks nothing; a button moved away under a still
// pointer is no longer held.
TEST_F(UiInput, AHeldPressFollowsTheButtonWhileNoPointerGoesDown) {
    engine::GameObject* widget = Place({0, 0}, {0, 0}, {600, 300});
    engine::UIButton* button = widget->AddComponent<engine::UIButton>();
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    engine::UICanvasGroup* group = canvasObject->AddComponent<engine::UICanvasGroup>();

    Frame([](engine::Input& in) { in.SetMousePosition({90, 150}); in.SetKey(engine::KeyCode::Mouse0, true); });
    Frame();
    EXPECT_TRUE(button->isHeld());
    group->interactable = false;
    Frame();
    EXPECT_FALSE(button->isHeld());
    group->interactable = true;
    Frame();
    EXPECT_FALSE(button->isHeld());
    Frame([](engine::Input& in) { in.SetKey(engine::KeyCode::Mouse0, false); });
    EXPECT_EQ(clicks, 0);

    Frame([](engine::Input& in) { in.SetKey(engine::KeyCode::Mouse0, true); });
    EXPECT_TRUE(button->isHeld());
    widget->transform().SetLocalPosition({1200, 0});
    Frame();
    EXPECT_FALSE(button->isHeld());
    widget->transform().SetLocalPosition({0, 0});
    Frame();
    EXPECT_TRUE(button->isHeld());
    Frame([](engine::Input& in) { in.SetKey(engine::KeyCode::Mouse0, false); });
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInput, TapsClickOnceAndASecondFingerClicksWhileTheFirstHolds) {
    engine::UIButton* walk = Place({0, 0}, {0, 0}, {600, 300})->AddComponent<engine::UIButton>();
    engine::UIButton* checkpoint = Place({1, 0}, {-600, 0}, {600, 300})->AddComponent<engine::UIButton>();
    int walkClicks = 0, checkpointClicks = 0;
    walk->AddListener([&] { ++walkClicks; });
    checkpoint->AddListener([&] { ++checkpointClicks; });

    // A finger also presses mouse button 0; the tap must still be one click, not two.
    Frame([](engine::Input& in) { in.TouchDown(7, {90, 150}); });
    Frame([](engine::Input& in) { in.TouchUp(7); });
    EXPECT_EQ(walkClicks, 1);

    // Holding the walk button with one finger, tapping the checkpoint button with another.
    Frame([](engine::Input& in) { in.TouchDown(1, {90, 150}); });
    Frame([](engine::Input& in) { in.TouchDown(2, {300, 150}); });
    EXPECT_TRUE(walk->ContainsScreenPoint(e.input.GetTouch(0).position));
    Frame([](engine::Input& in) { in.TouchUp(2); });
    EXPECT_EQ(checkpointClicks, 1);
    EXPECT_TRUE(walk->isHeld());
    Frame([](engine::Input& in) { in.TouchUp(1); });
    EXPECT_EQ(walkClicks, 2);
    EXPECT_EQ(checkpointClicks, 1);

    // A finger that slides off before it lifts clicks nothing.
    Frame([](engine::Input& in) { in.TouchDown(3, {90, 150}); });
    Frame([](engine::Input& in) { in.TouchMove(3, {200, 20}); });
    Frame([](engine::Input& in) { in.TouchUp(3); });
    EXPECT_EQ(walkClicks, 2);
}

TEST_F(UiInput, ACanvasNoWidgetAsksStillFollowsEveryFinger) {
    // With no finger down a canvas has nothing to follow and waits outside the update walk. A
    // finger must bring it back in the frame it comes: a later look would take the finger, held
    // all along, for one that has just gone down, and would miss a lift in between.
    Frame();
    Frame();
    Frame([](engine::Input& in) { in.TouchDown(5, {90, 150}); });
    Frame();
    const std::vector<engine::UIPointer>& held = canvas->Pointers();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].id, 5);
    EXPECT_TRUE(held[0].down);
    EXPECT_FALSE(held[0].pressed);

    Frame([](engine::Input& in) { in.TouchUp(5); });
    Frame();
    const std::vector<engine::UIPointer>& after = canvas->Pointers();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].id, engine::UIPointer::kMouse);
    EXPECT_FALSE(after[0].released);

    // A tap begun and ended between two frames leaves no finger: it is the mouse's click.
    Frame([](engine::Input& in) { in.TouchDown(6, {90, 150}); in.TouchUp(6); });
    const std::vector<engine::UIPointer>& tap = canvas->Pointers();
    ASSERT_EQ(tap.size(), 1u);
    EXPECT_EQ(tap[0].id, engine::UIPointer::kMouse);
    EXPECT_TRUE(tap[0].pressed);
}

TEST_F(UiInput, SliderFollowsTheDragAndReportsTheEnd) {
    // 1200 reference pixels wide from x 360: screen x 100..300 at y 100..110.
    engine::UISlider* slider = Place({0, 0}, {360, 420}, {1200, 60})->AddComponent<engine::UISlider>();
    std::vector<float> values;
    int ends = 0;
    slider->onValueChanged.push_back([&](float v) { values.push_back(v); });
    slider->onEndDrag.push_back([&] { ++ends; });

    Frame([](engine::Input& in) { in.SetMousePosition({150, 105}); in.SetKey(engine::KeyCode::Mouse0, true); });
    EXPECT_TRUE(slider->dragging());
    EXPECT_NEAR(slider->value, 0.25f, 1e-4);
    Frame([](engine::Input& in) { in.SetMousePosition({250, 60}); });  // off the slider, still dragging
    EXPECT_NEAR(slider->value, 0.75f, 1e-4);
    Frame([](engine::Input& in) { in.SetMousePosition({380, 60}); });
    EXPECT_FLOAT_EQ(slider->value, 1);
    Frame([](engine::Input& in) { in.SetMousePosition({380, 60}); in.SetKey(engine::KeyCode::Mouse0, false); });
    EXPECT_FALSE(slider->dragging());
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(values.size(), 3u);  // no report for the frame the value did not change
    EXPECT_FLOAT_EQ(values.back(), 1);

    // A finger drags too; a press that starts off the slider does not.
    Frame([](engine::Input& in) { in.TouchDown(4, {120, 105}); });
    Frame([](engine::Input& in) { in.TouchMove(4, {200, 105}); });
    EXPECT_NEAR(slider->value, 0.5f, 1e-4);
    Frame([](engine::Input& in) { in.TouchUp(4); });
    EXPECT_EQ(ends, 2);
    Frame([](engine::Input& in) { in.SetMousePosition({200, 20}); in.SetKey(engine::KeyCode::Mouse0, true); });
    Frame([](engine::Input& in) { in.SetMousePosition({290, 105}); });
    EXPECT_NEAR(slider->value, 0.5f, 1e-4);

    // Set from code: clamped, reported only with notification and only on change.
    size_t before = values.size();
    slider->SetValueWithoutNotify(0.1f);
    slider->SetValue(2);
    slider->SetValue(1);
    EXPECT_FLOAT_EQ(slider->value, 1);
    EXPECT_EQ(values.size(), before + 1);
}

TEST_F(UiInput, ToggleFlipsOnClickAndReportsChanges) {
    engine::UIToggle* toggle = Place({0, 0}, {0, 0}, {300, 300})->AddComponent<engine::UIToggle>();
    std::vector<bool> seen;
    toggle->onValueChanged.push_back([&](bool on) { seen.push_back(on); });
    Click({60, 160});
    EXPECT_TRUE(toggle->isOn);
    Click({60, 160});
    EXPECT_FALSE(toggle->isOn);
    toggle->SetIsOn(false);  // no change, no report
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
