// A steady frame of the real game leaves the heap alone: the base scene with the course loaded
// behind the title screen, updated and drawn as a window draws it, many frames on end.
#include <gtest/gtest.h>

#include "alloc_counter.h"
#include "game_state_reset.h"
#include "platform/app/engine.h"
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

}  // namespace
