// A steady frame of the real game leaves the heap alone: the base scene with the course loaded
// behind the title screen, updated and drawn as a window draws it, many frames on end; and the
// frames of real play on the course, walking, levering, touching terrain and triggers, with the
// clock's label rewritten every second; and the same play drawn, with the clock's milliseconds
// rewriting its label every frame; and that play in a window, its events read and its picture shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "alloc_counter.h"
#include "core/Main.h"
#include "game_state_reset.h"
#include "platform/app/engine.h"
#include "platform/input/event_pump.h"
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

// What a stretch of real play is to count: its updates alone, or with their drawing too, or a
// window's whole frame: its events read, updated and drawn.
enum class Counted { Updates, UpdatesAndDrawing, WindowFrame };

// Plays the committed good run from the title into the first stage, between its greeting and the
// dragon's first words (play with no story event in it), drawing every frame as a window would,
// and fails on each counted frame that touches the heap (at most five are named).
void ExpectPlayAllocatesNothing(Counted counted, bool clockChangesEveryFrame) {
    ResetProcessWideState();
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(script.LoadFile(std::string(LEVERBLADE_SOURCE_CONTENT_DIR) + "/../tests/runs/good.txt", error)) << error;
    engine::EngineOptions options = TestEngineOptions(LEVERBLADE_SOURCE_CONTENT_DIR);
    options.headless = counted != Counted::WindowFrame;
    engine::Engine e(options);
    if (counted == Counted::WindowFrame && e.renderer().headless()) GTEST_SKIP() << "no window here";
    std::unique_ptr<engine::EventPump> pump;
    if (counted == Counted::WindowFrame) pump = std::make_unique<engine::EventPump>(e);
    e.LoadSceneNow(0);
    constexpr long kFirstCounted = 410, kLastCounted = 880;
    int allocatingFrames = 0;
    for (long frame = 0; frame <= kLastCounted && allocatingFrames < 5; ++frame) {
        if (clockChangesEveryFrame && Main::Instance) {
            Main::Instance->_showMilliseconds = true;
            Main::Instance->_showLapCounter = true;
        }
        long before = HeapAllocations();
        e.input.BeginFrame();
        if (pump) pump->Poll();
        script.Apply(frame, e.input);
        long updateStart = HeapAllocations();
        e.Frame(script.FrameTime(frame, 1.0f / 60.0f));
        long updating = HeapAllocations() - updateStart;
        e.renderer().Render();
        long made = counted == Counted::Updates ? updating : HeapAllocations() - (pump ? before : updateStart);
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

// The same play in a window (SDL's dummy video driver where no other is chosen): reading the
// window's events and presenting its picture add no allocation of the game's or the engine's.
// The clock shows milliseconds, so every digit is in the atlas before the counted frames.
TEST(SteadyFrame, PlayInAWindowAllocatesNothing) {
    if (HeapAllocations() < 0) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ExpectPlayAllocatesNothing(Counted::WindowFrame, /*clockChangesEveryFrame=*/true);
}

}  // namespace
