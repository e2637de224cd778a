/*
 * Checks the screen fader: its starting state, single fades in and out, interrupted fades and the
 * cross-fade. The fixture builds a fader with an overlay image on a child object, and tests run
 * frames of 1/16 s while reading the image's alpha and the callback log. Fades start from the
 * alpha the image has at that moment, so several tests place or interrupt it midway and trace the
 * value from there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/engine.h"
#include "platform/ui/image.h"
#include "test_support.h"
#include "ui/Fader.h"

namespace {

constexpr float kFrame = 1.0f / 16.0f;  // exact in binary: a half-second fade ends on frame 8

// A fader whose overlay image sits on a child, as in the base scene.
class FaderTest : public ::testing::Test {
protected:
    engine::Engine e_{TestEngineOptions()};
    std::vector<std::string> log_;
    engine::GameObject* go_ = nullptr;
    engine::UIImage* image_ = nullptr;
    Fader* fader_ = nullptr;

    void SetUp() override { fader_ = MakeFader(true); }
    // Instance is static and outlives the fixture's engine, so it is cleared before the fader it
    // points to goes away.
    void TearDown() override { Fader::Instance = nullptr; }

    Fader* MakeFader(bool shownOnStart) {
        // A fader that finds another one serving removes itself, so the slot is emptied first. A
        // test that calls this again has two faders, and go_ and image_ then belong to the newer
        // one.
        Fader::Instance = nullptr;
        go_ = e_.CreateObject("Fader");
        // Kept off while it is put together, so that the component does not start before the
        // overlay and _shownOnStart are set.
        go_->SetActive(false);
        engine::GameObject* overlay = e_.CreateObject("Overlay");
        overlay->transform().SetParent(&go_->transform());
        image_ = overlay->AddComponent<engine::UIImage>();
        // An alpha of 0.5 is neither covered nor clear, so the starting tests can tell that the
        // fader set it.
        image_->color = {0.1f, 0.2f, 0.3f, 0.5f};
        Fader* f = go_->AddComponent<Fader>();
        f->_shownOnStart = shownOnStart;
        go_->SetActive(true);  // created now, with its settings in place
        return f;
    }
    std::function<void()> Note(std::string what) {
        return [this, what] { log_.push_back(what); };
    }
    // Notes what the overlay looks like at the moment it is called.
    std::function<void()> NoteCover(std::string what) {
        return [this, what] {
            // std::to_string prints six decimals, which is why the expected entries end in
            // 1.000000 or 0.000000.
            log_.push_back(what + (go_->activeSelf() ? " on " : " off ") + std::to_string(image_->color.a));
        };
    }
    void Frames(int n) { RunFrames(e_, n, kFrame); }
};

TEST_F(FaderTest, StartsCoveredWithItsOwnColourAndServesAsTheOneInstance) {
    EXPECT_EQ(Fader::Instance, fader_);
    EXPECT_TRUE(go_->activeSelf());
    EXPECT_EQ(image_->color, (engine::Color{0.1f, 0.2f, 0.3f, 1}));
}

TEST_F(FaderTest, StartsClearAndSwitchedOffWhenNotShownOnStart) {
    Fader* f = MakeFader(false);
    EXPECT_FALSE(go_->activeSelf());
    EXPECT_FLOAT_EQ(f->alpha(), 0);
}

TEST_F(FaderTest, ASecondFaderRemovesItselfAndTheFirstKeepsServing) {
    engine::GameObject* first = go_;
    engine::GameObject* second = e_.CreateObject("Another fader");
    // The object is active, so the component is created inside this call and has already marked
    // its object as destroyed when the next line looks.
    second->AddComponent<Fader>();
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(Fader::Instance, fader_);
    fader_->FadeIn(0.5f, 0, Note("in"));
    Frames(8);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(log_, std::vector<std::string>{"in"});
}

TEST_F(FaderTest, AFadeInUncoversAndThenSwitchesTheOverlayOff) {
    fader_->FadeIn(0.5f, 0, NoteCover("in"));
    Frames(4);
    EXPECT_FLOAT_EQ(image_->color.a, 0.5f);
    Frames(4);
    EXPECT_EQ(log_, std::vector<std::string>{"in off 0.000000"});
}

TEST_F(FaderTest, AFadeOutWaitsItsDelayThenComesOnAndRisesFromTheAlphaItHad) {
    Fader* f = MakeFader(false);
    image_->color.a = 0.25f;
    // The 0.25 s delay is four frames, in which the overlay stays off with its alpha untouched.
    f->FadeOut(0.5f, 0.25f, NoteCover("out"));
    Frames(3);
    EXPECT_FALSE(go_->activeSelf());
    EXPECT_FLOAT_EQ(image_->color.a, 0.25f);
    Frames(1);
    EXPECT_TRUE(go_->activeSelf());
    Frames(4);
    // Halfway from 0.25 to 1: 0.25 + 0.75 * 0.5 = 0.625. A fade that began at 0 would read 0.5.
    EXPECT_FLOAT_EQ(image_->color.a, 0.625f);
    Frames(4);
    EXPECT_EQ(log_, std::vector<std::string>{"out on 1.000000"});  // stays on and covered
}

TEST_F(FaderTest, AFadeInThatInterruptsAFadeOutReportsItAndCarriesOnFromItsAlpha) {
    Fader* f = MakeFader(false);
    f->FadeOut(0.5f, 0, Note("out"));
    Frames(4);
    ASSERT_FLOAT_EQ(image_->color.a, 0.5f);
    f->FadeIn(0.5f, 0, Note("in"));
    // The interrupted fade reports inside the FadeIn call, before any frame, so whoever waits for
    // it is not left hanging.
    EXPECT_EQ(log_, std::vector<std::string>{"out"});
    EXPECT_FLOAT_EQ(image_->color.a, 0.5f);  // the interrupted fade left it where it was
    Frames(4);
    // The new fade goes from 0.5 to 0 in its own half second, so four frames bring it to 0.25.
    EXPECT_FLOAT_EQ(image_->color.a, 0.25f);
    Frames(4);
    EXPECT_EQ(log_, (std::vector<std::string>{"out", "in"}));
    EXPECT_FALSE(go_->activeSelf());
}

TEST_F(FaderTest, FadesStandStillWhileTheGameIsPaused) {
    e_.time.timeScale = 0;
    fader_->FadeIn(0.5f, 0, Note("in"));
    // Thirty frames are nearly two real seconds, far longer than the fade, so only the stopped
    // game time can hold it.
    Frames(30);
    EXPECT_FLOAT_EQ(image_->color.a, 1);
    EXPECT_TRUE(log_.empty());
}

// The wait time takes no part: every caller passes 0, and 5 must behave the same.
class CrossFades : public FaderTest, public ::testing::WithParamInterface<float> {};

TEST_P(CrossFades, RunTheirActionsOnceEachCoveredThenClearInTheSameTimeline) {
    Fader* f = MakeFader(false);
    f->CrossFade(0.5f, GetParam(), 0.5f, NoteCover("covered"), 0, NoteCover("cleared"));
    // One frame short of the fade-out's eight. A wait of 5 s, if it counted, would push the later
    // steps far beyond the frames run here.
    Frames(7);
    EXPECT_TRUE(log_.empty());
    Frames(1);
    EXPECT_EQ(log_, std::vector<std::string>{"covered on 1.000000"});
    Frames(1);  // the fade-in was asked for in that same frame and is one step in now
    // One of eight frames into the fade-in: 1 - 1/8 = 0.875.
    EXPECT_FLOAT_EQ(image_->color.a, 0.875f);
    Frames(7);
    EXPECT_EQ(log_, (std::vector<std::string>{"covered on 1.000000", "cleared off 0.000000"}));
    // Runs on past the end to show that neither action is repeated.
    Frames(20);
    EXPECT_EQ(log_.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(WaitTimes, CrossFades, ::testing::Values(0.0f, 5.0f));

}  // namespace
