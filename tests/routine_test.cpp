/*
 * Pins how engine routines, coroutines started on an owning component, move forward with the
 * frames. StartRoutine runs a routine up to its first wait; after that RunFrames moves it on, and
 * a log, flag or counter it writes shows how far it got. A routine's life is tied to the owner's
 * object: deactivating or destroying that object ends it for good, and its handle then reads as
 * done.
 */
#include <gtest/gtest.h>

#include "platform/app/engine.h"
#include "platform/core/routine.h"
#include "test_support.h"

namespace {

struct Owner : engine::Component {};

class RoutineTest : public ::testing::Test {
protected:
    // Must stay above owner_: members are initialised in the order of declaration, and owner_ is
    // made from this engine.
    engine::Engine engine_{TestEngineOptions()};
    Owner* owner_ = engine_.CreateObject("owner")->AddComponent<Owner>();
    std::vector<std::string> log_;
};

// The coroutine keeps only a reference to the log, so the vector must live until the routine's
// last step.
engine::Routine Steps(std::vector<std::string>& log) {
    log.push_back("start");
    co_await engine::WaitNextFrame{};
    log.push_back("next");
    co_await engine::WaitSeconds{0.5f};
    log.push_back("half");
    co_await engine::WaitEndOfFrame{};
    log.push_back("eof");
}

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceThenFollowsTheWaits) {
    engine::RoutineHandle h = engine::StartRoutine(owner_, Steps(log_));
    EXPECT_EQ(log_, std::vector<std::string>{"start"});
    RunFrames(engine_, 1);
    EXPECT_EQ(log_.back(), "next");
    RunFrames(engine_, 29);
    EXPECT_EQ(log_.back(), "next");
    RunFrames(engine_, 1);  // 30 frames of 1/60 s after the wait began
    // Half a second has passed and the end-of-frame wait was met in the same frame.
    EXPECT_EQ(log_, (std::vector<std::string>{"start", "next", "half", "eof"}));
    EXPECT_TRUE(h.Done());
}

TEST_F(RoutineTest, ScaledWaitsStandStillWhilePausedRealtimeOnesDoNot) {
    bool scaled = false, real = false;
    // No captures here: captures live in the lambda object, not in the coroutine. The tests that
    // do capture keep the lambda in a local variable while frames run.
    auto wait = [](bool& flag, bool realtime) -> engine::Routine {
        if (realtime) co_await engine::WaitSecondsRealtime{0.2f};
        else co_await engine::WaitSeconds{0.2f};
        flag = true;
    };
    engine::StartRoutine(owner_, wait(scaled, false));
    engine::StartRoutine(owner_, wait(real, true));
    // Set after both waits have begun. 30 frames then add 0.5 s of real time but no scaled time.
    engine_.time.timeScale = 0;
    RunFrames(engine_, 30);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    engine_.time.timeScale = 1;
    // 13 frames give 0.217 s; 12 would give just 0.2 s, where rounding could decide.
    RunFrames(engine_, 13);
    EXPECT_TRUE(scaled);
}

engine::Routine Child(std::vector<std::string>& log) {
    log.push_back("child-start");
    co_await engine::WaitNextFrame{};
    co_await engine::WaitNextFrame{};
    log.push_back("child-end");
}

engine::Routine Parent(std::vector<std::string>& log) {
    // The child begins within the parent's first step, and the parent goes on in the same frame in
    // which the child ends.
    co_await Child(log);
    log.push_back("parent-after-child");
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
    engine::StartRoutine(owner_, Parent(log_));
    RunFrames(engine_, 1);
    EXPECT_EQ(log_, std::vector<std::string>{"child-start"});
    RunFrames(engine_, 1);
    EXPECT_EQ(log_, (std::vector<std::string>{"child-start", "child-end", "parent-after-child"}));
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrameAndAHandleCanBeAwaited) {
    int counter = 0;
    bool first = false, second = false;
    auto until = [&]() -> engine::Routine {
        co_await engine::WaitUntil{[&] { return counter >= 3; }};
        first = true;
    };
    engine::RoutineHandle h = engine::StartRoutine(owner_, until());
    auto waiter = [&]() -> engine::Routine {
        co_await engine::WaitUntil{[&] { return h.Done(); }};
        second = true;
    };
    engine::StartRoutine(owner_, waiter());
    // The counter grows after each frame, so these three frames see 0, 1 and 2. The fourth is the
    // first to see 3.
    for (int i = 0; i < 3; ++i) {
        RunFrames(engine_, 1);
        ++counter;
    }
    EXPECT_FALSE(first);
    RunFrames(engine_, 1);
    EXPECT_TRUE(first);
    RunFrames(engine_, 1);
    EXPECT_TRUE(second);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerStopsItsRoutines) {
    int reached = 0;
    auto forever = [&]() -> engine::Routine {
        for (;;) {
            co_await engine::WaitNextFrame{};
            ++reached;
        }
    };
    engine::StartRoutine(owner_, forever());
    RunFrames(engine_, 2);
    EXPECT_EQ(reached, 2);
    // No frame runs between the two calls, so a check made once per frame would miss the change.
    owner_->gameObject().SetActive(false);
    owner_->gameObject().SetActive(true);
    RunFrames(engine_, 3);
    EXPECT_EQ(reached, 2);  // stopped for good, not paused

    engine::RoutineHandle h = engine::StartRoutine(owner_, forever());
    RunFrames(engine_, 1);
    engine_.Destroy(&owner_->gameObject());
    RunFrames(engine_, 3);
    EXPECT_EQ(reached, 3);
    EXPECT_TRUE(h.Done());
    EXPECT_EQ(engine_.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineMayStopItselfOrDestroyItsOwnObject) {
    engine::RoutineHandle self;
    auto stopper = [&]() -> engine::Routine {
        // StartRoutine runs up to this wait before it returns, while self is still unset. The wait
        // lets the assignment happen before Stop is called.
        co_await engine::WaitNextFrame{};
        self.Stop();
        co_await engine::WaitNextFrame{};
        log_.push_back("never");
    };
    self = engine::StartRoutine(owner_, stopper());
    auto destroyer = [&]() -> engine::Routine {
        co_await engine::WaitNextFrame{};
        engine_.Destroy(&owner_->gameObject());
        log_.push_back("after-destroy");  // the rest of this step still runs
        co_await engine::WaitNextFrame{};
        log_.push_back("never");
    };
    engine::StartRoutine(owner_, destroyer());
    RunFrames(engine_, 4);
    EXPECT_EQ(log_, std::vector<std::string>{"after-destroy"});
}

TEST_F(RoutineTest, RoutinesOfAnInactiveObjectNeverStart) {
    owner_->gameObject().SetActive(false);
    bool ran = false;
    auto r = [&]() -> engine::Routine {
        ran = true;
        // Makes the lambda a coroutine; without it the body would run at the call r().
        co_return;
    };
    engine::RoutineHandle h = engine::StartRoutine(owner_, r());
    EXPECT_FALSE(ran);
    EXPECT_TRUE(h.Done());
}

}  // namespace
