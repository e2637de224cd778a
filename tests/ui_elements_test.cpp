/*
 * Checks how plain elements, sliding screens, scaling panels and groups switch on and off, and how
 * their settings load from scene files. The fixture builds each element on a new object with the
 * same linear half-second transitions, then tests call Show or Hide and run frames. Reading the
 * state before the first frame tells effects made inside the call from those that wait for a tween
 * update. The content tests write a small scene to a temporary folder and load or validate it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "test_support.h"
#include "ui/BaseScreenUI.h"
#include "ui/ScaleInUI.h"
#include "ui/UIGroup.h"

namespace {

// Frames of 1/16 s: exact in binary, so a half-second transition ends on frame 8, not near it.
constexpr float kFrame = 1.0f / 16.0f;

// Shared setup for the element tests. The static helpers take any component, so one set serves all
// the kinds of element.
class UIElements : public ::testing::Test {
protected:
    engine::Engine e_{TestEngineOptions()};

    template <class T>
    T* Make(const char* name) {
        T* ui = e_.CreateObject(name)->AddComponent<T>();
        // Replaces the element's own easing and times. With a linear half second, each frame moves
        // one eighth of the way, and four frames are the midpoint.
        ui->_transitionInEase = engine::Ease::Linear;
        ui->_transitionOutEase = engine::Ease::Linear;
        ui->_transitionInTime = 0.5f;
        ui->_transitionOutTime = 0.5f;
        return ui;
    }
    void Frames(int n) { RunFrames(e_, n, kFrame); }
    static bool Active(engine::Component* c) { return c->gameObject().activeSelf(); }
    static engine::Vec3 Pos(engine::Component* c) { return c->transform().localPosition(); }
    // Reads x alone, as the panels here are expected to scale evenly.
    static float Scale(engine::Component* c) { return c->transform().localScale().x; }
};

// ---------------------------------------------------------------- the plain kind

class PlainUI : public UIElements, public ::testing::WithParamInterface<bool> {};

TEST_P(PlainUI, SwitchesAtTheNextTweenUpdateNeverInsideTheCall) {
    bool instant = GetParam();
    BaseUI* ui = Make<BaseUI>("Panel");
    EXPECT_TRUE(ui->initialized());
    ui->gameObject().SetActive(false);
    ui->Show(instant);
    EXPECT_FALSE(Active(ui));
    // One frame is enough although Make set half a second: a plain element has nothing to animate,
    // so the transition time plays no part.
    Frames(1);
    EXPECT_TRUE(Active(ui));
    ui->Hide(instant);
    EXPECT_TRUE(Active(ui));
    Frames(1);
    EXPECT_FALSE(Active(ui));
}

INSTANTIATE_TEST_SUITE_P(InstantOrNot, PlainUI, ::testing::Bool());

TEST_F(UIElements, APlainElementsDelayCountsGameTime) {
    BaseUI* ui = Make<BaseUI>("Panel");
    // A quarter second is four frames. The ten paused frames count for nothing, three running ones
    // make 0.1875 s, and the fourth switches the element on.
    ui->_transitionInDelay = 0.25f;
    ui->gameObject().SetActive(false);
    e_.time.timeScale = 0;
    ui->Show(false);
    Frames(10);
    EXPECT_FALSE(Active(ui));
    e_.time.timeScale = 1;
    Frames(3);
    EXPECT_FALSE(Active(ui));
    Frames(1);
    EXPECT_TRUE(Active(ui));
}

// ---------------------------------------------------------------- sliding screens

TEST_F(UIElements, AnInstantShowOrHideOfAScreenTakesEffectInTheCall) {
    BaseScreenUI* s = Make<BaseScreenUI>("Screen");
    s->_originalPos = {10, 20, 0};
    s->Hide(true);
    EXPECT_FALSE(Active(s));
    // The off-screen point is not measured from the resting place: with _originalPos at (10, 20)
    // it is still (0, 700), not (10, 720).
    EXPECT_EQ(Pos(s), engine::Vec3(0, 700, 0));
    s->Show(true);
    EXPECT_TRUE(Active(s));
    EXPECT_EQ(Pos(s), engine::Vec3(10, 20, 0));
}

TEST_F(UIElements, AScreenWithoutTransitionTimesSwitchesAtOnceEvenWhenAnimated) {
    BaseScreenUI* s = Make<BaseScreenUI>("Screen");
    s->_transitionInTime = 0;
    s->_transitionOutTime = 0;
    // Asks for an animated hide, but with a time of 0 the screen is off and in place before any
    // frame runs.
    s->Hide(false);
    EXPECT_FALSE(Active(s));
    EXPECT_EQ(Pos(s), engine::Vec3(0, 700, 0));
    s->Show(false);
    EXPECT_TRUE(Active(s));
    EXPECT_EQ(Pos(s), engine::Vec3(0, 0, 0));
}

TEST_F(UIElements, AScreenSlidesOutAndIsSwitchedOffOnlyWhenTheSlideEnds) {
    BaseScreenUI* s = Make<BaseScreenUI>("Screen");
    // The out position is a direction in steps of 700 units, so -1 gives x = -700, and half of the
    // slide gives -350.
    s->_outPos = {-1, 0, 5};  // z plays no part
    s->Hide(false);
    Frames(4);
    EXPECT_TRUE(Active(s));
    EXPECT_EQ(Pos(s), engine::Vec3(-350, 0, 0));
    Frames(4);
    EXPECT_FALSE(Active(s));
    EXPECT_EQ(Pos(s), engine::Vec3(-700, 0, 0));
}

TEST_F(UIElements, AShowDuringAHideSlidesBackFromWhereTheScreenIsAndKeepsItOn) {
    BaseScreenUI* s = Make<BaseScreenUI>("Screen");
    s->Hide(false);
    Frames(4);
    ASSERT_EQ(Pos(s), engine::Vec3(0, 350, 0));
    // The way back starts at 350 and takes its full half second, however short the distance; four
    // frames later the screen is at 175.
    s->Show(false);
    Frames(4);
    EXPECT_EQ(Pos(s), engine::Vec3(0, 175, 0));
    Frames(4);
    EXPECT_EQ(Pos(s), engine::Vec3(0, 0, 0));
    // The hide would have switched the screen off at its end, so it must be gone without having
    // run that step.
    Frames(20);  // long past the end of the cancelled hide
    EXPECT_TRUE(Active(s));
}

TEST_F(UIElements, AScreenWaitsItsDelayBeforeSliding) {
    BaseScreenUI* s = Make<BaseScreenUI>("Screen");
    s->_transitionInDelay = 0.25f;
    // Puts the screen at its off-screen point first, so the slide has the full 700 units to cover.
    s->Hide(true);
    s->Show(false);
    EXPECT_TRUE(Active(s));  // on at once, still off the screen
    Frames(4);
    EXPECT_EQ(Pos(s), engine::Vec3(0, 700, 0));
    // The delay took the first four frames. These four are half of the slide, hence 350.
    Frames(4);
    EXPECT_EQ(Pos(s), engine::Vec3(0, 350, 0));
}

TEST_F(UIElements, WhilePausedScreensStillSlideButPanelsWaitToGrow) {
    BaseScreenUI* screen = Make<BaseScreenUI>("Screen");
    ScaleInUI* panel = Make<ScaleInUI>("Panel");
    e_.time.timeScale = 0;
    screen->Hide(false);
    panel->Show(false);
    // Eight frames finish the slide, which counts real time. The panel was set to its smallest
    // scale inside Show and stays there, as its growth counts game time.
    Frames(8);
    EXPECT_FALSE(Active(screen));
    EXPECT_EQ(Pos(screen), engine::Vec3(0, 700, 0));
    EXPECT_FLOAT_EQ(Scale(panel), ScaleInUI::MIN_SCALE);
    e_.time.timeScale = 1;
    Frames(8);
    EXPECT_FLOAT_EQ(Scale(panel), 1);
}

// ---------------------------------------------------------------- scaling panels

TEST_F(UIElements, APanelGrowsFromAlmostNothingAndShrinksBeforeSwitchingOff) {
    ScaleInUI* p = Make<ScaleInUI>("Panel");
    p->gameObject().SetActive(false);
    p->Show(false);
    EXPECT_TRUE(Active(p));
    EXPECT_FLOAT_EQ(Scale(p), ScaleInUI::MIN_SCALE);
    Frames(4);
    // The midpoint is (MIN_SCALE + 1) / 2 and not exactly 0.5, hence the tolerance.
    EXPECT_NEAR(Scale(p), 0.5f, 1e-4f);
    Frames(4);
    EXPECT_FLOAT_EQ(Scale(p), 1);
    p->Hide(false);
    // Seven of eight frames: still on, since the switch comes with the end of the shrinking and
    // not with the call.
    Frames(7);
    EXPECT_TRUE(Active(p));
    Frames(1);
    EXPECT_FALSE(Active(p));
    EXPECT_NEAR(Scale(p), ScaleInUI::MIN_SCALE, 1e-6f);
}

TEST_F(UIElements, APanelSwitchesAtOnceOnlyWhenAskedForInstantlyNotForAZeroTime) {
    ScaleInUI* p = Make<ScaleInUI>("Panel");
    p->Hide(true);
    EXPECT_FALSE(Active(p));
    EXPECT_FLOAT_EQ(Scale(p), ScaleInUI::MIN_SCALE);
    p->Show(true);
    EXPECT_TRUE(Active(p));
    EXPECT_FLOAT_EQ(Scale(p), 1);

    p->_transitionInTime = 0;
    p->Hide(true);
    // Unlike a sliding screen, a panel with a time of 0 still goes through the tween service, so
    // it shows at its smallest scale until the next update.
    p->Show(false);
    EXPECT_FLOAT_EQ(Scale(p), ScaleInUI::MIN_SCALE);
    Frames(1);
    EXPECT_FLOAT_EQ(Scale(p), 1);
}

// ---------------------------------------------------------------- groups

struct RecordingUI : BaseUI {
    // Has to be set before Show or Hide is called, as both write through it without a check.
    std::vector<std::string>* log = nullptr;
    // Neither override calls the base, so a recording member logs the request and its object is
    // not switched.
    void Show(bool instant) override { log->push_back(gameObject().name + (instant ? " show now" : " show")); }
    void Hide(bool instant) override { log->push_back(gameObject().name + (instant ? " hide now" : " hide")); }
};

TEST_F(UIElements, AnEmptyGroupOnlySwitchesItselfOnAndIgnoresHide) {
    UIGroup* g = Make<UIGroup>("Group");
    g->gameObject().SetActive(false);
    g->Show(true);
    EXPECT_FALSE(Active(g));  // the group's own switch is never instant
    Frames(1);
    EXPECT_TRUE(Active(g));
    g->Hide(false);
    // 1.25 s is more than twice the transition time, so a hide that was merely slow would have
    // shown by now.
    Frames(20);
    EXPECT_TRUE(Active(g));
}

TEST_F(UIElements, AGroupPassesTheRequestToItsMembersInListOrder) {
    std::vector<std::string> log;
    UIGroup* g = Make<UIGroup>("Group");
    for (const char* name : {"A", "B", "C"}) {
        RecordingUI* m = Make<RecordingUI>(name);
        m->log = &log;
        g->_uis.emplace_back(m);
    }
    g->Show(true);
    g->Hide(false);
    // No frame has run, so the requests reached the members inside the calls. The instant flag is
    // passed on unchanged.
    EXPECT_EQ(log, (std::vector<std::string>{"A show now", "B show now", "C show now", "A hide", "B hide", "C hide"}));
}

TEST_F(UIElements, AGroupsMembersPlayTheirOwnTransitionsWhileTheGroupStaysOn) {
    UIGroup* g = Make<UIGroup>("Group");
    BaseScreenUI* screen = Make<BaseScreenUI>("Screen");
    ScaleInUI* panel = Make<ScaleInUI>("Panel");
    g->_uis = {screen, panel};
    g->Hide(false);
    // Eight frames end both members' transitions. Each switches off its own object; the group's
    // object is left alone.
    Frames(8);
    EXPECT_TRUE(Active(g));
    EXPECT_FALSE(Active(screen));
    EXPECT_FALSE(Active(panel));
    // Both members take an instant show inside the call, so no frame is needed before the checks.
    g->Show(true);
    EXPECT_TRUE(Active(screen));
    EXPECT_EQ(Pos(screen), engine::Vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(Scale(panel), 1);
}

// ---------------------------------------------------------------- from content files

TEST(UIElementContent, TransitionsAndMembersAreReadWithEaseCurvesByName) {
    TempDir dir;
    // Lists the scene that LoadSceneNow(0) picks by its index.
    dir.Write("build.json", R"({"scenes": ["scenes/ui.json"]})");
    dir.Write("scenes/ui.json", R"({"objects": [
        {"name": "Screen", "components": [{"type": "BaseScreenUI", "_transitionInTime": 0.25,
            "_transitionInEase": "OutBack", "_transitionOutDelay": 0.5, "_outPos": [-1, 0],
            "_originalPos": [3, 4, 0]}]},
        {"name": "Panel", "components": [{"type": "ScaleInUI"}]},
        {"name": "Group", "components": [{"type": "UIGroup", "_uis": ["@Screen", "@Panel"]}]}]})");
    engine::Engine e(TestEngineOptions(dir.str()));
    e.LoadSceneNow(0);
    auto& roots = e.activeScene()->roots;
    // Stops the test on a wrong count, because the lines below index the roots without checking.
    ASSERT_EQ(roots.size(), 3u);
    auto* screen = roots[0]->GetComponent<BaseScreenUI>();
    auto* panel = roots[1]->GetComponent<ScaleInUI>();
    auto* group = roots[2]->GetComponent<UIGroup>();
    EXPECT_FLOAT_EQ(screen->_transitionInTime, 0.25f);
    EXPECT_EQ(screen->_transitionInEase, engine::Ease::OutBack);
    // The scene does not name this field, so it keeps the component's default, like the panel's
    // 0.66 s further down.
    EXPECT_EQ(screen->_transitionOutEase, engine::Ease::InOutSine);
    EXPECT_FLOAT_EQ(screen->_transitionOutDelay, 0.5f);
    // Computed from the file's [-1, 0]: -1 * 700 gives x, and the two-number form is enough.
    EXPECT_EQ(screen->OffScreenPoint(), engine::Vec3(-700, 0, 0));
    EXPECT_EQ(screen->_originalPos, engine::Vec3(3, 4, 0));
    EXPECT_FLOAT_EQ(panel->_transitionOutTime, 0.66f);
    ASSERT_EQ(group->_uis.size(), 2u);
    // "@Screen" names an object, yet the entry ends up holding that object's UI component.
    EXPECT_EQ(group->_uis[0].get(), screen);
    EXPECT_EQ(group->_uis[1].get(), panel);
}

TEST(UIElementContent, AnUnknownEaseNameIsReportedWithItsField) {
    TempDir dir;
    dir.Write("build.json", R"({"scenes": ["scenes/ui.json"]})");
    dir.Write("scenes/ui.json", R"({"objects": [
        {"name": "Screen", "components": [{"type": "BaseScreenUI", "_transitionOutEase": "Wobbly"}]}]})");
    engine::Engine e(TestEngineOptions(dir.str()));
    std::string error;
    try {
        // If nothing is thrown, error stays empty and both searches below fail, so a missing
        // report is caught as well.
        e.ValidateContent();
    } catch (const engine::ContentError& err) {
        error = err.what();
    }
    // The path counts objects and components from 0 as they stand in the scene file, which leads
    // an author to the exact entry.
    EXPECT_NE(error.find("objects[0].components[0]._transitionOutEase"), std::string::npos) << error;
    EXPECT_NE(error.find("Wobbly"), std::string::npos) << error;
}

}  // namespace
