#pragma once
// --profile: where the frames of a run spend their time, and how often they touch the heap.
// The first frames load scenes and warm caches, so they are left out.
#include <cstdint>
#include "platform/content/json.h"

#include "platform/core/profile.h"

class ProfileTotals {
public:
    static constexpr long kWarmUpFrames = 120;

    // Call at the start and the end of every frame of the loop.
    void BeginFrame(long frame);
    void EndFrame(const engine::FrameProfile& phases, double drawSeconds);

    engine::Json Report() const;

private:
    bool counting_ = false;
    double frameStart_ = 0;
    uint64_t allocationsStart_ = 0;
    long frames_ = 0;
    double frame_ = 0, update_ = 0, fixedSteps_ = 0, box2dStep_ = 0, lateUpdate_ = 0, draw_ = 0;
    uint64_t allocations_ = 0;
};
