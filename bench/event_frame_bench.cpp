// Frames where something happens: the committed good run replayed in-process (checkpoints,
// pickups, enemies' deaths, speech bubbles, the dragon room and the stage after it), and a stretch
// of it with the pause screen opened and closed twice. Counts the heap allocations of every frame
// of play (loading a scene may allocate; playing should not), names the worst frames with what
// happened in them, and the call stacks that allocated, each once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "core/Main.h"
#include "event_frames.h"
#include "platform/core/heap_trace.h"
#include "platform/input/keycodes.h"

namespace {

// A frame of play: the area is loaded and the game is not between scenes.
bool Playing() {
    Main* main = Main::Instance;
    return main && !main->_isLoading && main->_state != GameState::Loading && main->_state != GameState::Restarting;
}

struct CountedFrame {
    long frame;
    long allocations;
    std::string events;
};

struct Tally {
    long frames = 0, allocatingFrames = 0, allocations = 0, worst = 0;
    void Add(long made) {
        ++frames;
        allocatingFrames += made > 0;
        allocations += made;
        worst = std::max(worst, made);
    }
    double mean() const { return frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0; }
};

void PrintReport(const char* title, const std::vector<CountedFrame>& counted, const engine::HeapTrace& trace) {
    Tally all, events;
    std::map<std::string, Tally> byKind;
    for (const CountedFrame& f : counted) {
        all.Add(f.allocations);
        if (f.events.empty()) continue;
        events.Add(f.allocations);
        size_t from = 0;
        while (from < f.events.size()) {
            size_t to = f.events.find(' ', from);
            if (to == std::string::npos) to = f.events.size();
            byKind[f.events.substr(from, to - from)].Add(f.allocations);
            from = to + 1;
        }
    }
    std::fprintf(stderr, "\n== %s: %ld frames of play, %ld allocated, %ld allocations; %ld event frames, %.2f a frame, worst %ld\n",
                 title, all.frames, all.allocatingFrames, all.allocations, events.frames, events.mean(), events.worst);
    for (const auto& [kind, t] : byKind)
        std::fprintf(stderr, "   %-13s %4ld frames, %.2f allocations a frame, worst %ld\n", kind.c_str(), t.frames, t.mean(), t.worst);
    std::vector<CountedFrame> worst = counted;
    std::stable_sort(worst.begin(), worst.end(), [](const CountedFrame& a, const CountedFrame& b) { return a.allocations > b.allocations; });
    std::fprintf(stderr, "-- worst frames\n");
    for (size_t i = 0; i < worst.size() && i < 40 && worst[i].allocations > 0; ++i)
        std::fprintf(stderr, "   frame %6ld: %4ld  %s\n", worst[i].frame, worst[i].allocations, worst[i].events.c_str());
    std::fprintf(stderr, "-- what allocated, by the function that asked (\"first at\" is the frame), with its busiest stack\n%s",
                 trace.Report(60).c_str());
}

void SetCounters(benchmark::State& state, const std::vector<CountedFrame>& counted, const char* prefix) {
    Tally all, events;
    for (const CountedFrame& f : counted) {
        all.Add(f.allocations);
        if (!f.events.empty()) events.Add(f.allocations);
    }
    std::string p = prefix;
    state.counters[p + "allocs_per_frame"] = all.mean();
    state.counters[p + "allocating_frames"] = static_cast<double>(all.allocatingFrames);
    state.counters[p + "allocs_per_event_frame"] = events.mean();
    state.counters[p + "worst_frame_allocs"] = static_cast<double>(all.worst);
}

// The whole good run, title to win screen.
void BM_EventFrameAllocations(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        GoodRunReplay run(error);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        static engine::HeapTrace trace;  // large: kept out of the stack
        trace.Clear();
        std::vector<CountedFrame> counted;
        counted.reserve(static_cast<size_t>(run.lastFrame() + 600));
        // LEVERBLADE_TRACE_FRAME=n traces frame n alone, to name what one frame allocated.
        const char* only = std::getenv("LEVERBLADE_TRACE_FRAME");
        long onlyFrame = only ? std::atol(only) : -1;
        GameMoment before = GameMoment::Read();
        while (run.frame() <= run.lastFrame() + 300) {
            bool playing = Playing();
            long frame = run.frame();
            trace.SetLabel(frame);
            // What loading allocates is not looked for, nor what this benchmark does between frames.
            if (playing && (onlyFrame < 0 || frame == onlyFrame)) trace.Start();
            long made = run.Next();
            trace.Stop();
            GameMoment after = GameMoment::Read();
            if (playing && Playing()) counted.push_back({frame, made, after.EventsSince(before)});
            before = after;
        }
        SetCounters(state, counted, "");
        PrintReport("the good run", counted, trace);
    }
}
BENCHMARK(BM_EventFrameAllocations)->Unit(benchmark::kMillisecond)->Iterations(1);

// The pause screen opened and closed twice in the first stage: the first time may warm what the
// screen draws from, the second should find it ready.
void BM_PauseFrameAllocations(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        GoodRunReplay run(error);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        constexpr long kFirstOpen = 600;
        constexpr long kTaps[] = {kFirstOpen, 660, 720, 780};
        while (run.frame() < kFirstOpen) run.Next();
        static engine::HeapTrace trace;
        trace.Clear();
        std::vector<CountedFrame> counted;
        counted.reserve(400);
        GameMoment before = GameMoment::Read();
        while (run.frame() < 840) {
            long frame = run.frame();
            if (std::find(std::begin(kTaps), std::end(kTaps), frame) != std::end(kTaps)) run.Tap(engine::KeyCode::Escape);
            trace.SetLabel(frame);
            trace.Start();
            long made = run.Next();
            trace.Stop();
            GameMoment after = GameMoment::Read();
            counted.push_back({frame, made, after.EventsSince(before)});
            before = after;
        }
        SetCounters(state, counted, "");
        PrintReport("pause opened and closed twice", counted, trace);
    }
}
BENCHMARK(BM_PauseFrameAllocations)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
