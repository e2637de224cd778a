/*
 * Steps text and image widgets through a running engine and checks the text, opacity and active
 * state they reach. The text tests get a label from MakeText, start a fade, flicker or text change
 * on it, and advance the clock with Frames. Completion callbacks made by Note append to log_, so
 * the log tells whether a callback ran, how often and in what order. Time is counted in frames of
 * a sixteenth of a second: 8 frames play a fade of 0.5 s and 4 frames use up a delay of 0.25 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/app/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "test_support.h"
#include "ui/ImageUI.h"
#include "ui/TextUI.h"

namespace {

constexpr float kFrame = 1.0f / 16.0f;  // exact in binary: a half-second fade ends on frame 8

class Widgets : public ::testing::Test {
protected:
    engine::Engine e_{TestEngineOptions()};
    std::vector<std::string> log_;

    // A label authored with `text`; `everActive` false leaves it as a scene object that has
    // never been on, so its widget has never been created.
    TextUI* MakeText(const std::string& text, bool everActive = true, bool visibleOnAwake = true) {
        engine::GameObject* go = e_.CreateObject("Label");
        // Switched off before the components are added, so nothing on the object is ever woken.
        if (!everActive) go->SetActive(false);
        go->AddComponent<engine::UIText>()->text = text;
        // The widget is added while the object is off, which leaves time to set _visibleOnAwake
        // before SetActive(true) below creates it. Added to an active object, it would wake with
        // the flag not yet set.
        go->SetActive(false);
        TextUI* w = go->AddComponent<TextUI>();
        w->_visibleOnAwake = visibleOnAwake;
        if (everActive) go->SetActive(true);
        return w;
    }
    std::function<void()> Note(std::string what) {
        // The string is copied into the callback but the fixture is held by pointer, so the
        // callback may only run while the fixture lives.
        return [this, what] { log_.push_back(what); };
    }
    void Frames(int n) { RunFrames(e_, n, kFrame); }
    static engine::UIText* Label(TextUI* w) { return w->gameObject().GetComponent<engine::UIText>(); }
    static bool Active(engine::Component* c) { return c->gameObject().activeSelf(); }
};

// ---------------------------------------------------------------- the format

TEST_F(Widgets, TheAuthoredTextIsTheFormatOfEveryLaterSetText) {
    TextUI* w = MakeText("Potions: {0}");
    w->SetText(12);
    EXPECT_EQ(w->text(), "Potions: 12");
    w->SetText(7);
    EXPECT_EQ(w->text(), "Potions: 7");
    w->SetTextOverride("Sold out");
    EXPECT_EQ(w->text(), "Sold out");
    w->SetText(3);  // the override left the format alone
    EXPECT_EQ(w->text(), "Potions: 3");
}

TEST_F(Widgets, AWidgetThatWasNeverCreatedTakesWhateverItsLabelHoldsAtTheFirstSetText) {
    TextUI* w = MakeText("Potions: {0}", false);
    w->SetTextOverride("Money: {0}");
    w->SetText(5);
    // The format is read at the first SetText, not when the label is authored. The override had
    // already replaced "Potions: {0}" by then, so "Money: {0}" becomes the format for good.
    EXPECT_EQ(w->text(), "Money: 5");
    EXPECT_EQ(w->formatting(), "Money: {0}");
}

TEST_F(Widgets, NumberFormatsAndSeveralValuesComeFromTheLabel) {
    // In {{{2}}} the outer pairs are escaped braces and the inner {2} is the placeholder, so
    // "best" comes out as "{best}".
    TextUI* w = MakeText("{0}:{1:00.000} {{{2}}}");
    w->SetText(1, 15.5f, "best");
    EXPECT_EQ(w->text(), "1:15.500 {best}");
}

TEST_F(Widgets, AWidgetHiddenOnAwakeStartsOffAndTransparentUntilAFadeIn) {
    TextUI* w = MakeText("Press any key", true, false);
    EXPECT_FALSE(Active(w));
    EXPECT_FLOAT_EQ(w->alpha(), 0);
    w->FadeIn(0.5f, 0, Note("in"));
    Frames(8);
    EXPECT_TRUE(Active(w));
    EXPECT_FLOAT_EQ(w->alpha(), 1);
    EXPECT_EQ(log_, std::vector<std::string>{"in"});
}

// ---------------------------------------------------------------- fades

TEST_F(Widgets, AFadeOutKeepsTheOpacityThroughItsDelayThenEndsOffAndTransparent) {
    TextUI* w = MakeText("Hint");
    w->SetAlpha(0.5f);
    w->FadeOut(0.5f, 0.25f, Note("out"));
    // Three frames are 0.1875 s, still short of the 0.25 s delay; the fourth reaches it and starts
    // the tween.
    Frames(3);
    EXPECT_FLOAT_EQ(w->alpha(), 0.5f);  // untouched during the delay
    Frames(1);
    EXPECT_FLOAT_EQ(w->alpha(), 1);  // the tween's own start, not the 0.5 it had
    Frames(1);
    // One of the fade's eight frames has played: 1 - 1/8 = 0.875.
    EXPECT_FLOAT_EQ(w->alpha(), 0.875f);
    // Brings the fade to 7/8, the last frame on which the widget must still be on and the callback
    // silent.
    Frames(6);
    EXPECT_TRUE(Active(w));
    EXPECT_TRUE(log_.empty());
    Frames(1);
    EXPECT_FALSE(Active(w));
    EXPECT_FLOAT_EQ(w->alpha(), 0);
    EXPECT_EQ(log_, std::vector<std::string>{"out"});
}

TEST_F(Widgets, AFadeInWithADelayIsTransparentAtOnceAndComesOnWhenItStarts) {
    TextUI* w = MakeText("Hint");
    w->gameObject().SetActive(false);
    // Set to opaque first, so the 0 read after FadeIn can only come from that call.
    w->SetAlpha(1);
    w->FadeIn(0.5f, 0.25f, nullptr);
    EXPECT_FLOAT_EQ(w->alpha(), 0);
    // The delay has to count down although the object is off, otherwise nothing would ever switch
    // it on.
    Frames(3);
    EXPECT_FALSE(Active(w));
    Frames(1);
    EXPECT_TRUE(Active(w));
    Frames(8);
    EXPECT_FLOAT_EQ(w->alpha(), 1);
}

TEST_F(Widgets, AFadeInThatInterruptsAFadeOutLetsItFinishFirst) {
    TextUI* w = MakeText("Hint");
    // The callback looks at the active state itself, which shows that the widget is hidden before
    // its completion is called and not after.
    w->FadeOut(0.5f, 0, [this, w] { log_.push_back(Active(w) ? "out, still on" : "out, off"); });
    Frames(4);
    w->FadeIn(0.5f, 0, Note("in"));
    // No frame has run since FadeIn, so the interrupted fade was completed inside that call.
    EXPECT_EQ(log_, std::vector<std::string>{"out, off"});  // its completion ran, hiding it
    EXPECT_FLOAT_EQ(w->alpha(), 0);                          // and the fade-in starts from 0
    Frames(4);
    EXPECT_TRUE(Active(w));
    EXPECT_FLOAT_EQ(w->alpha(), 0.5f);
    Frames(4);
    EXPECT_EQ(log_, (std::vector<std::string>{"out, off", "in"}));
    EXPECT_FLOAT_EQ(w->alpha(), 1);
}

TEST_F(Widgets, AFadeOutThatInterruptsAFadeInFinishesItsBookkeepingFirst) {
    TextUI* w = MakeText("Hint");
    w->FadeIn(0.5f, 0, [this, w] { log_.push_back("in at " + std::to_string(w->alpha())); });
    // A quarter of the fade has played, so the alpha stands at 0.25 when the fade-out interrupts
    // it. The logged 1.000000 proves that the fade-in jumped to its end value before its callback
    // ran.
    Frames(2);
    w->FadeOut(0.5f, 0, Note("out"));
    EXPECT_EQ(log_, std::vector<std::string>{"in at 1.000000"});
    Frames(8);
    EXPECT_EQ(log_.back(), "out");
}

TEST_F(Widgets, FadesStandStillWhileTheGameIsPaused) {
    TextUI* w = MakeText("Hint");
    e_.time.timeScale = 0;
    w->FadeOut(0.5f, 0, Note("out"));
    // Far more than the 8 frames the fade needs, so only the zero time scale can be holding it
    // back. Back at scale 1 it still takes its full 8 frames.
    Frames(30);
    EXPECT_TRUE(Active(w));
    EXPECT_TRUE(log_.empty());
    e_.time.timeScale = 1;
    Frames(8);
    EXPECT_EQ(log_, std::vector<std::string>{"out"});
}

TEST_F(Widgets, ARecolourKeepsAFadeWhereItIsUnlessAskedToReplaceTheAlpha) {
    TextUI* w = MakeText("New Best Time!");
    w->SetAlpha(0.5f);
    // With false the alpha of 1 in the given colour is dropped and the widget's own 0.5 stays.
    w->SetTextColor({1, 0.92156863f, 0.015686275f, 1}, false);
    EXPECT_EQ(Label(w)->color, (engine::Color{1, 0.92156863f, 0.015686275f, 0.5f}));
    w->SetTextColor({0, 0, 1, 0.25f}, true);
    EXPECT_EQ(Label(w)->color, (engine::Color{0, 0, 1, 0.25f}));
}

// ---------------------------------------------------------------- flicker

TEST_F(Widgets, AFlickerOfNoTimeEndsInTheCallFullyOpaque) {
    TextUI* w = MakeText("Hint");
    w->SetAlpha(0.3f);
    // No frame is run in this test: a zero duration must set the alpha and call back before
    // Flicker returns.
    w->Flicker(0, Note("done"));
    EXPECT_FLOAT_EQ(w->alpha(), 1);
    EXPECT_EQ(log_, std::vector<std::string>{"done"});
}

TEST_F(Widgets, AFlickerBlinksBetweenOnAndOffThenEndsOpaqueOnce) {
    TextUI* w = MakeText("Hint");
    w->Flicker(0.5f, Note("done"));
    std::vector<float> seen;
    // Stops at the completion, or after 12 frames if it never comes; the flicker itself needs
    // about 8. The alpha is read before each step, so the final opaque state is not among the
    // samples.
    for (int i = 0; i < 12 && log_.empty(); ++i) {
        seen.push_back(w->alpha());
        Frames(1);
    }
    for (float a : seen) EXPECT_TRUE(a == 0 || a == 1) << a;
    EXPECT_NE(std::find(seen.begin(), seen.end(), 0.0f), seen.end());  // it did go dark
    EXPECT_EQ(log_, std::vector<std::string>{"done"});
    EXPECT_FLOAT_EQ(w->alpha(), 1);
    // Further frames would expose a completion that fires again.
    Frames(10);
    EXPECT_EQ(log_.size(), 1u);
}

// ---------------------------------------------------------------- images

TEST_F(Widgets, AnImageFadesItsAlphaAndKeepsItsColour) {
    engine::GameObject* go = e_.CreateObject("Picture");
    engine::UIImage* image = go->AddComponent<engine::UIImage>();
    image->color = {0.2f, 0.4f, 0.6f, 1};
    ImageUI* w = go->AddComponent<ImageUI>();
    w->FadeOut(0.5f, 0, Note("out"));
    Frames(4);
    EXPECT_EQ(image->color, (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
    Frames(4);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FLOAT_EQ(w->alpha(), 0);
    w->FadeIn(0.5f, 0.25f, Note("in"));
    // These four frames only use up the delay, which switches the object on; the eight after them
    // play the fade.
    Frames(4);
    EXPECT_TRUE(go->activeSelf());
    Frames(8);
    EXPECT_EQ(image->color, (engine::Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(log_, (std::vector<std::string>{"out", "in"}));
}

}  // namespace
