/*
 * Adds up the time and heap allocations of a run's frames between BeginFrame and EndFrame, and
 * Report turns the sums into averages per frame.
 */
#include "app/profile_report.h"

#include "platform/core/heap_count.h"

void ProfileTotals::BeginFrame(long frame) {
    // Frames count from 0, so 0 to 119 are skipped and 120 is the first one measured. EndFrame
    // relies on this flag.
    counting_ = frame >= kWarmUpFrames;
    if (!counting_) return;
    allocationsStart_ = engine::HeapAllocations();
    frameStart_ = engine::ProfileClock();
}

void ProfileTotals::EndFrame(const engine::FrameProfile& phases, double drawSeconds) {
    if (!counting_) return;
    frame_ += engine::ProfileClock() - frameStart_;
    allocations_ += engine::HeapAllocations() - allocationsStart_;
    update_ += phases.update;
    fixedSteps_ += phases.fixedSteps;
    box2dStep_ += phases.box2dStep;
    lateUpdate_ += phases.lateUpdate;
    draw_ += drawSeconds;
    ++frames_;
}

engine::Json ProfileTotals::Report() const {
    // With no measured frame the sums are 0, and dividing by 1 reports 0 instead of NaN. Otherwise
    // 0.5 s over 100 frames gives 5000 microseconds.
    double n = frames_ > 0 ? static_cast<double>(frames_) : 1.0;
    auto micros = [&](double seconds) { return seconds * 1e6 / n; };
    return {{"frames", frames_},
            {"frame", micros(frame_)},
            {"update", micros(update_)},
            {"fixedSteps", micros(fixedSteps_)},
            {"box2dStep", micros(box2dStep_)},
            {"lateUpdate", micros(lateUpdate_)},
            {"draw", micros(draw_)},
            // -1 where allocations are not counted (under the address sanitizer).
            {"allocationsPerFrame", engine::HeapAllocationsCounted() ? static_cast<double>(allocations_) / n : -1.0}};
}
