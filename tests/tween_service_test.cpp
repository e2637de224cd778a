/*
 * Steps the tween service through moves, scalings, value tweens and delayed calls, and checks
 * where values stand, when callbacks run and what cancelling leaves behind. The fixture owns an
 * engine, one target object and a string log that callbacks append to. A test starts tweens,
 * advances them with Tick and then compares transforms, captured values or the log. Where scaled
 * and real time must differ, or a destroyed object must be reclaimed, whole engine frames run
 * instead.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/app/engine.h"
#include "platform/core/tween.h"
#include "test_support.h"

namespace {

// Drives the service by hand with exact binary time steps, so that every check lands on a known
// moment instead of near a float boundary.
struct TweenTest : ::testing::Test {
    // Members are initialised in declaration order, and both tweens and obj are obtained from e,
    // so the engine has to stay first.
    engine::Engine e{TestEngineOptions()};
    engine::TweenService& tweens = e.tweens();
    engine::GameObject* obj = e.CreateObject("obj");
    std::vector<std::string> log;

    // Both arguments of Update get the same step, so a tween advances alike whichever of the two
    // it counts.
    void Tick(float dt, int times = 1) {
        for (int i = 0; i < times; ++i) tweens.Update(dt, dt);
    }
    // The text is captured by copy and the fixture by pointer, so the callback may outlive the
    // argument but not the test.
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
};

TEST_F(TweenTest, MovesFromWhereTheObjectIsWhenTheTweenStartsToTheTarget) {
    obj->transform().SetLocalPosition({1, 1, 0});
    tweens.MoveLocal(obj->transform(), {5, 3, 0}, 1.0f).SetDelay(0.5f);
    obj->transform().SetLocalPosition({2, 2, 0});  // moved again before the delay runs out
    // Two quarter steps use up the half-second delay exactly, leaving nothing over to move the
    // object.
    Tick(0.25f, 2);
    EXPECT_EQ(obj->transform().localPosition(), engine::Vec3(2, 2, 0));  // untouched during the delay
    Tick(0.5f);
    // Halfway from (2, 2) to (5, 3) is 2 + 3 * 0.5 = 3.5 and 2 + 1 * 0.5 = 2.5. A start taken when
    // the tween was made, at (1, 1), would give (3, 2) here.
    EXPECT_EQ(obj->transform().localPosition(), engine::Vec3(3.5f, 2.5f, 0));
    EXPECT_TRUE(tweens.IsTweening(obj));
    Tick(0.5f);
    EXPECT_EQ(obj->transform().localPosition(), engine::Vec3(5, 3, 0));
    EXPECT_FALSE(tweens.IsTweening(obj));
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, TimeLeftOverFromTheDelayCarriesIntoTheTween) {
    float value = -1;
    tweens.Value(0, 1, 1.0f, [&](float v) { value = v; }).SetDelay(0.25f);
    // One step of 0.5 spends 0.25 on the delay and has 0.25 left for the one-second tween, so the
    // value reads 0.25. Dropping the rest would give 0.
    Tick(0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, ScaleRotateAndWorldMoveWithAnExplicitStart) {
    engine::GameObject* parent = e.CreateObject("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    obj->transform().SetParent(&parent->transform(), false);
    // InQuad squares the progress: at half time it is 0.25, so the scale is 1 + (2 - 1) * 0.25 =
    // 1.25. The rotation below keeps the default linear ease and reaches 45 of 90 degrees.
    tweens.Scale(obj->transform(), {2, 2, 2}, 1.0f).SetFrom(1.0f).SetEase(engine::Ease::InQuad);
    tweens.Rotate(obj->transform(), 90, 1.0f);
    engine::GameObject* other = e.CreateObject("other");
    other->transform().SetParent(&parent->transform(), false);
    // Start and target are world positions: halfway is x = 11, y = 2. The parent stands at x = 10,
    // so the local x has to come out as 1.
    tweens.Move(other->transform(), {12, 4, 0}, 1.0f).SetFrom(engine::Vec3{10, 0, 0});
    Tick(0.5f);
    EXPECT_EQ(obj->transform().localScale(), engine::Vec3(1.25f, 1.25f, 1.25f));
    EXPECT_FLOAT_EQ(obj->transform().localRotation(), 45);
    EXPECT_NEAR(other->transform().position().x, 11, 1e-5);
    EXPECT_NEAR(other->transform().localPosition().x, 1, 1e-5);  // world target, parent kept in account
    EXPECT_NEAR(other->transform().position().y, 2, 1e-5);
}

TEST_F(TweenTest, PunchedScaleSwingsOutAndSettlesWhereItStarted) {
    tweens.Scale(obj->transform(), {1.25f, 1.25f, 1.25f}, 0.25f).SetEase(engine::Ease::Punch);
    float largest = 1;
    // Sixteen steps of 1/64 s make the full 0.25 s, so the last pass is the one that ends the
    // tween.
    for (int i = 0; i < 16; ++i) {
        Tick(1.0f / 64.0f);
        // The swing peaks somewhere between the steps and comes back, so the largest scale seen is
        // kept. Passing 1.2 means at least 0.2 / 0.25 = 80% of the requested change was reached.
        largest = std::max(largest, obj->transform().localScale().x);
    }
    EXPECT_GT(largest, 1.2f);
    EXPECT_EQ(obj->transform().localScale(), engine::Vec3(1, 1, 1));
    EXPECT_FALSE(tweens.IsTweening(obj));
}

TEST_F(TweenTest, CallbacksRunInOrderStartUpdatesThenOneCompletion) {
    std::vector<float> updates;
    // The setter does nothing; the values are collected through OnUpdate, which is what this test
    // is about.
    tweens.Value(10, 20, 0.5f, [](float) {})
        .SetDelay(0.25f)
        .OnStart(Note("start"))
        .OnUpdate([&](float v) { updates.push_back(v); log.push_back("update"); })
        .OnComplete(Note("complete"));
    // The first step ends the delay and reports 10, the second 15, the third 20 with the
    // completion. The remaining three steps must add nothing.
    Tick(0.25f, 6);
    std::vector<std::string> expected{"start", "update", "update", "update", "complete"};
    EXPECT_EQ(log, expected);
    // A value tween reports its value; the first update, as the delay runs out, shows the start.
    EXPECT_EQ(updates, (std::vector<float>{10, 15, 20}));
}

TEST_F(TweenTest, TransformTweensReportTheirEasedProgress) {
    std::vector<float> updates;
    // The callback of a transform tween gets the eased fraction, not a position: 0.5 squared is
    // 0.25, while x itself would read 25.
    tweens.MoveLocal(obj->transform(), {100, 0, 0}, 1.0f).SetEase(engine::Ease::InQuad).OnUpdate([&](float p) {
        updates.push_back(p);
    });
    Tick(0.5f, 2);
    EXPECT_EQ(updates, (std::vector<float>{0.25f, 1.0f}));
}

TEST_F(TweenTest, PingPongGoesThereAndBackThenCompletesAtTheStart) {
    std::vector<float> seen;
    // The count is in round trips. Two trips are four legs of 0.5 s, so 2 s or eight steps; the
    // last two of the ten steps must leave no trace.
    tweens.Value(0, 1, 0.5f, [&](float v) { seen.push_back(v); }).SetPingPong(2).OnComplete(Note("complete"));
    Tick(0.25f, 10);
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0}));
    EXPECT_EQ(log, std::vector<std::string>{"complete"});
}

TEST_F(TweenTest, EndlessPingPongNeverCompletesUntilCancelled) {
    float value = 0;
    tweens.Value(0, 1, 0.5f, [&](float v) { value = v; }, obj).SetPingPong(-1).OnComplete(Note("complete"));
    // A round trip takes four steps, so 400 steps are 100 whole trips and the extra one lands
    // halfway up the next leg, at 0.5.
    Tick(0.25f, 401);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_TRUE(tweens.IsTweening(obj));
    EXPECT_TRUE(log.empty());
    // An endless tween has no natural end, so a cancel with completions is what runs its callback
    // here.
    tweens.Cancel(obj, true);
    EXPECT_EQ(log, std::vector<std::string>{"complete"});
}

TEST_F(TweenTest, ZeroDelayCallsWaitForTheNextUpdateAndThoseMadeInsideAnUpdateForTheOneAfter) {
    tweens.DelayedCall(0, [&] {
        log.push_back("first");
        tweens.DelayedCall(0, Note("second"));
    });
    EXPECT_TRUE(log.empty());  // never inside the call that asked for it
    // A step of zero length is enough, since the call is due already. The nested call waits for
    // another update; if it ran in the same one, a callback that keeps scheduling itself could
    // hold that update forever.
    Tick(0);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    Tick(0);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TweenTest, DelayedCallsFireOnceTheirTimeHasGatheredInFrameSteps) {
    tweens.DelayedCall(0.5f, Note("fired"));
    // 29 frames come to about 0.483 s, still short of the half second.
    Tick(1.0f / 60.0f, 29);
    EXPECT_TRUE(log.empty());
    Tick(1.0f / 60.0f);  // thirty frames of 1/60 s make half a second despite float sums
    EXPECT_EQ(log, std::vector<std::string>{"fired"});
    // Another whole second checks that a delayed call fires once and does not repeat.
    Tick(1.0f / 60.0f, 60);
    EXPECT_EQ(log.size(), 1u);
}

TEST(TweenTimeScale, IgnoringTweensRunWhilePausedAndTheOthersWait) {
    // Uses an engine of its own and whole frames, because Tick feeds equal steps to both clocks
    // and could not tell paused time from real time.
    engine::Engine e(TestEngineOptions());
    engine::GameObject* screen = e.CreateObject("screen");
    engine::GameObject* panel = e.CreateObject("panel");
    std::vector<std::string> log;
    e.tweens().MoveLocal(screen->transform(), {0, 700, 0}, 0.5f).SetIgnoreTimeScale().OnComplete([&] {
        log.push_back("slide");
    });
    e.tweens().Scale(panel->transform(), {2, 2, 2}, 0.5f);
    e.tweens().DelayedCall(0.25f, [&] { log.push_back("scaled call"); });
    // The null owner ties the call to no object; the last argument makes it count real time like
    // the slide above.
    e.tweens().DelayedCall(0.25f, [&] { log.push_back("real-time call"); }, nullptr, true);
    e.time.timeScale = 0;
    // One real second passes while game time stands still. The real-time call is due at 0.25 s and
    // the slide ends at 0.5 s, which fixes their order in the log.
    RunFrames(e, 60, 1.0f / 60.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"real-time call", "slide"}));
    EXPECT_EQ(screen->transform().localPosition(), engine::Vec3(0, 700, 0));
    EXPECT_EQ(panel->transform().localScale(), engine::Vec3(1, 1, 1));
    e.time.timeScale = 1;
    RunFrames(e, 60, 1.0f / 60.0f);
    EXPECT_EQ(log.back(), "scaled call");
    EXPECT_EQ(panel->transform().localScale(), engine::Vec3(2, 2, 2));
}

TEST_F(TweenTest, CancellingAnObjectStopsOnlyItsTweensAndLeavesValuesWhereTheyAre) {
    engine::GameObject* other = e.CreateObject("other");
    tweens.MoveLocal(obj->transform(), {4, 0, 0}, 1.0f).OnComplete(Note("move"));
    tweens.Value(0, 1, 1.0f, [](float) {}, obj).OnComplete(Note("value"));
    tweens.DelayedCall(0.75f, Note("call"), obj);
    tweens.Scale(other->transform(), {3, 3, 3}, 1.0f).OnComplete(Note("other"));
    // Half of the one-second move to x = 4 puts the object at x = 2, where the cancel has to leave
    // it.
    Tick(0.5f);
    tweens.Cancel(obj, false);
    EXPECT_FALSE(tweens.IsTweening(obj));
    EXPECT_TRUE(tweens.IsTweening(other));
    // These steps pass 0.75 s, when the cancelled call would have been due, and the full second of
    // the other three tweens. Only the tween on the other object may report.
    Tick(0.5f, 2);
    EXPECT_EQ(obj->transform().localPosition(), engine::Vec3(2, 0, 0));
    EXPECT_EQ(log, std::vector<std::string>{"other"});
}

TEST_F(TweenTest, CancellingWithCompletionsRunsEachOnceInCreationOrder) {
    tweens.MoveLocal(obj->transform(), {4, 0, 0}, 1.0f).OnComplete(Note("move"));
    Tick(0.5f);
    tweens.Value(0, 1, 1.0f, [](float) {}, obj).OnComplete(Note("value"));  // not yet updated once
    tweens.DelayedCall(5, Note("call"), obj);
    // The three are at different stages: one half done, one never updated, one with 5 s to wait.
    // All complete now, in the order they were made and not by the time they had left.
    tweens.Cancel(obj, true);
    EXPECT_EQ(log, (std::vector<std::string>{"move", "value", "call"}));
    EXPECT_EQ(obj->transform().localPosition(), engine::Vec3(2, 0, 0));  // a completion is not a jump to the end
    tweens.Cancel(obj, true);
    // Six seconds go past the due time of the 5 s call, so a leftover of it would show as a fourth
    // entry.
    Tick(1.0f, 6);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TweenTest, CancelAllWithAndWithoutCompletions) {
    engine::GameObject* other = e.CreateObject("other");
    tweens.MoveLocal(obj->transform(), {4, 0, 0}, 1.0f).OnComplete(Note("a"));
    tweens.DelayedCall(1, Note("b"));
    // The second entry belongs to no object; CancelAll reaches it too, which a cancel by object
    // would not.
    tweens.CancelAll(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    tweens.Scale(other->transform(), {3, 3, 3}, 1.0f).OnComplete(Note("c"));
    tweens.CancelAll(false);
    // Three seconds outlast the one-second scale tween, so its completion would have been logged
    // by now had it survived.
    Tick(1.0f, 3);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, OneTweenCancelledByItsHandle) {
    engine::TweenHandle a = tweens.DelayedCall(0.5f, Note("a"), obj);
    engine::TweenHandle b = tweens.DelayedCall(0.5f, Note("b"), obj);
    EXPECT_TRUE(a.IsRunning());
    // Cancelling through the handle runs no completion, so "a" stays out of the log. The service's
    // Cancel with true, further down, runs the callback of b although its delay has not passed.
    a.Cancel();
    EXPECT_FALSE(a.IsRunning());
    a.SetDelay(0).OnComplete(Note("late"));  // setting up an ended tween does nothing
    tweens.Cancel(b, true);
    EXPECT_EQ(log, std::vector<std::string>{"b"});
    Tick(1.0f);
    EXPECT_EQ(log, std::vector<std::string>{"b"});
    // A default handle refers to no tween and can still be asked.
    EXPECT_FALSE(engine::TweenHandle().IsRunning());
}

// The screen fader's cross-fade: the fade-out's completion starts a fade-in, which first cancels
// the fader's tweens with their completions.
TEST_F(TweenTest, ACompletionThatCancelsAndRestartsOnTheSameObjectDoesNotMeetItsOwnTween) {
    float alpha = 0;
    int fadeOutCompletions = 0, fadeInCompletions = 0;
    auto fadeIn = [&] {
        // Called from the fade-out's completion, this finds nothing left to cancel. If the
        // finished tween were still listed, its completion would run again from here and count
        // twice.
        tweens.Cancel(obj, true);
        tweens.Value(alpha, 0, 0.5f, [&](float a) { alpha = a; }, obj).OnComplete([&] { ++fadeInCompletions; });
    };
    tweens.Value(alpha, 1, 0.5f, [&](float a) { alpha = a; }, obj).OnComplete([&] {
        ++fadeOutCompletions;
        EXPECT_FALSE(tweens.IsTweening(obj));  // the finished tween has already left
        fadeIn();
    });
    // The second step ends the fade-out and starts the fade-in, which does not advance in that
    // same update; alpha is therefore still 1.
    Tick(0.25f, 2);
    EXPECT_EQ(fadeOutCompletions, 1);
    EXPECT_FLOAT_EQ(alpha, 1);
    EXPECT_TRUE(tweens.IsTweening(obj));
    Tick(0.25f);
    EXPECT_FLOAT_EQ(alpha, 0.5f);  // the fade-in started the frame after
    Tick(0.25f);
    EXPECT_FLOAT_EQ(alpha, 0);
    EXPECT_EQ(fadeOutCompletions, 1);
    EXPECT_EQ(fadeInCompletions, 1);
}

TEST_F(TweenTest, TweensStartedByCompletionsThatACancelRunsSurviveThatCancel) {
    tweens.DelayedCall(5, [&] {
        log.push_back("old");
        tweens.DelayedCall(0, Note("new"), obj);
    }, obj);
    // The cancel runs "old" at once, and that callback adds a tween to the very object being
    // cancelled. Only tweens that existed when the cancel began are ended, so the new one is still
    // there afterwards.
    tweens.Cancel(obj, true);
    EXPECT_TRUE(tweens.IsTweening(obj));
    Tick(0);
    EXPECT_EQ(log, (std::vector<std::string>{"old", "new"}));
}

TEST_F(TweenTest, CancellingFromInsideCallbacksIsSafe) {
    engine::GameObject* other = e.CreateObject("other");
    // Cancels itself from its own update, with its completion.
    tweens.Value(0, 1, 1.0f, [](float) {}, obj)
        .OnUpdate([&](float) { tweens.Cancel(obj, true); })
        .OnComplete(Note("self"));
    // Cancels everything, itself included, when it completes; the tween after it in the same
    // update must neither complete twice nor run on.
    tweens.DelayedCall(0.25f, [&] {
        log.push_back("all");
        tweens.CancelAll(true);
    });
    tweens.Scale(other->transform(), {2, 2, 2}, 1.0f).OnComplete(Note("other"));
    Tick(0.25f);
    // All three entries come from a single update. The scale tween has most of its second still to
    // go and completes only because CancelAll was asked to run completions.
    EXPECT_EQ(log, (std::vector<std::string>{"self", "all", "other"}));
    // Two more seconds pass the natural end of both one-second tweens, so a second completion
    // would show up here.
    Tick(0.25f, 8);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, TweensOfADestroyedObjectEndSilently) {
    engine::GameObject* actor = e.CreateObject("actor");
    tweens.DelayedCall(1, Note("restore"), actor);
    tweens.MoveLocal(actor->transform(), {5, 5, 0}, 1.0f).OnComplete(Note("move"));
    tweens.Value(0, 1, 1.0f, [&](float) { log.push_back("value update"); }, actor).OnComplete(Note("value"));
    // This one has no owner. It shows that the service kept running after the actor's tweens
    // ended.
    tweens.DelayedCall(1, Note("unowned"));
    e.Destroy(actor);
    RunFrames(e, 1);  // the object's memory is reclaimed; the tweens must not touch it again
    EXPECT_FALSE(tweens.IsTweening(actor));
    tweens.Cancel(actor, true);  // no completions for an object that is gone
    // Two seconds cover the full length of every tween above. The log also lacks "value update",
    // so the setter was not called either.
    Tick(0.5f, 4);
    EXPECT_EQ(log, std::vector<std::string>{"unowned"});
}

TEST_F(TweenTest, DestroyingTheOwnerInsideItsOwnUpdateEndsTheTween) {
    // The single step below is the whole duration, so the setter runs in the update that would
    // also complete the tween. The destroyed owner has to be noticed between the two, or
    // "complete" would be logged.
    tweens.Value(0, 1, 0.5f, [&](float) { e.Destroy(obj); }, obj).OnComplete(Note("complete"));
    Tick(0.5f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tweens.Count(), 0u);
}

}  // namespace
