// A steady frame of the real game leaves the heap alone: the base scene with the course loaded
// behind the title screen, updated and drawn as a window draws it, many frames on end; and the
// frames of real play on the course, walking, levering, touching terrain and triggers, with the
// clock's label rewritten every second; and the same play drawn, with the clock's milliseconds
// rewriting its label every frame.
#include <gtest/gtest.h>

#include <string>

#include "alloc_counter.h"
#include "core/Main.h"
#include "game_state_reset.h"
#include "platform/app/engine.h"
#include "platform/input/script_input.h"
#include "platform/render/render.h"
#include "test_support.h"

namespace {

TEST(SteadyFrame, TheTitleOverTheCourseAllocatesNothing) {
    if (HeapAllocations() < 0) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    ResetProcessWideState();
    engine::Engine e(TestEngineOptions(LEVERBLADE_SOURCE_CONTENT_DIR));
    e.LoadSceneNow(0);
    long frame = 0;
    for (; frame < 200; ++frame) {  // the course loads, the title fades in, caches warm up
        e.input.BeginFrame();
        e.Frame(1.0f / 60.0f);
        e.renderer().Render();
    }
    int allocatingFrames = 0;
    for (; frame < 500 && allocatingFrames < 5; ++frame) {
        e.input.BeginFrame();
        long before = HeapAllocations();
        e.Frame(1.0f / 60.0f);
        e.renderer().Render();
        long made = HeapAllocations() - before;
        if (made != 0) {
            ADD_FAILURE() << "frame " << frame << " made " << made << " heap allocations";
            ++allocatingFrames;
        }
    }
}

// What a stretch of real play is to count: its updates alone, or with their drawing too.
enum class Counted { Updates, UpdatesAndDrawing };

// Plays the committed good run from the title into the first stage, between its greeting and the
// dragon's first words (play with no story event in it), drawing every frame as a window would,
// and fails on each counted frame that touches the heap (at most five are named).
void ExpectPlayAllocatesNothing(Counted counted, bool clockChangesEveryFrame) {
    ResetProcessWideState();
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(script.LoadFile(std::string(LEVERBLADE_SOURCE_CONTENT_DIR) + "/../tests/runs/good.txt", error)) << error;
    engine::Engine e(TestEngineOptions(LEVERBLADE_SOURCE_CONTENT_DIR));
    e.LoadSceneNow(0);
    constexpr long kFirstCounted = 410, kLastCounted = 880;
    int allocatingFrames = 0;
    for (long frame = 0; frame <= kLastCounted && allocatingFrames < 5; ++frame) {
        if (clockChangesEveryFrame && Main::Instance) {
            Main::Instance->_showMilliseconds = true;
            Main::Instance->_showLapCounter = true;
        }
        e.input.BeginFrame();
        script.Apply(frame, e.input);
        long before = HeapAllocations();
        e.Frame(script.FrameTime(frame, 1.0f / 60.0f));
        long updating = HeapAllocations() - before;
        e.renderer().Render();
        long made = counted == Counted::Updates ? updating : HeapAllocations() - before;
        if (frame >= kFirstCounted && made != 0) {
            ADD_FAILURE() << (counted == Counted::Updates ? "frame " : "drawn frame ") << frame
                          << " of the good run made " << made << " heap allocations";
            ++allocatingFrames;
        }
    }
}

// The frames' updates on their own: walking, levering, touching terrain and triggers, and the
// clock's label rewritten every second.
TEST(SteadyFrame, PlayOnTheCourseAllocatesNothing) {
    if (HeapAllocations() < 0) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    ExpectPlayAllocatesNothing(Counted::Updates, /*clockChangesEveryFrame=*/false);
}

// The same play counted with its drawing, the clock showing milliseconds and the lap counter, so
// its label changes every frame: once every glyph it shows has been drawn into the atlas (the
// digits, within the first second), a changed label costs no allocation.
TEST(SteadyFrame, PlayDrawnWithAClockChangingEveryFrameAllocatesNothing) {
    if (HeapAllocations() < 0) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    ExpectPlayAllocatesNothing(Counted::UpdatesAndDrawing, /*clockChangesEveryFrame=*/true);
}

}  // namespace
