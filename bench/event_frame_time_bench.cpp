// The time of the frames where something happens, with sound: the committed good run played
// in-process on the dummy sound driver, every frame timed and named by what happened in it (the
// title and its music, the course's music and ambience at the run's start, the first time each
// effect sounds, checkpoints, the win). A window has about 16.7 ms for a frame; these must stay
// well inside it. The first two seconds are paced at 60 Hz as a window shows them, since that is
// the time sounds have to be made ready in before the run begins; the rest plays as fast as it can.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "event_frames.h"

namespace {

using Clock = std::chrono::steady_clock;

struct TimedFrame {
    long frame;
    double ms;
    std::string events;
};

void BM_EventFrameTimesWithSound(benchmark::State& state) {
    // Never a speaker near a benchmark: the dummy driver mixes in real time, unheard.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    constexpr long kPacedFrames = 120;
    constexpr double kBudgetMs = 8.0;  // half a 60 Hz frame: the room the drawing needs
    for (auto _ : state) {
        std::string error;
        GoodRunReplay run(error, /*withSound=*/true);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::vector<TimedFrame> timed;
        timed.reserve(static_cast<size_t>(run.lastFrame() + 600));
        GameMoment before = GameMoment::Read();
        while (run.frame() <= run.lastFrame() + 300) {
            long frame = run.frame();
            Clock::time_point start = Clock::now();
            run.Next();
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            GameMoment after = GameMoment::Read();
            timed.push_back({frame, ms, after.EventsSince(before)});
            before = after;
            if (frame < kPacedFrames) std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
        }
        std::vector<TimedFrame> slowest = timed;
        std::stable_sort(slowest.begin(), slowest.end(), [](const TimedFrame& a, const TimedFrame& b) { return a.ms > b.ms; });
        long over = std::count_if(timed.begin(), timed.end(), [](const TimedFrame& f) { return f.ms > kBudgetMs; });
        state.counters["worst_frame_ms"] = slowest.front().ms;
        state.counters["worst_frame"] = static_cast<double>(slowest.front().frame);
        state.counters["frames_over_8ms"] = static_cast<double>(over);
        std::fprintf(stderr, "\n== the good run with sound: %zu frames, %ld over %.0f ms; the slowest\n", timed.size(), over, kBudgetMs);
        for (size_t i = 0; i < slowest.size() && i < 15; ++i)
            std::fprintf(stderr, "   frame %6ld: %7.2f ms  %s\n", slowest[i].frame, slowest[i].ms, slowest[i].events.c_str());
    }
}
BENCHMARK(BM_EventFrameTimesWithSound)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
