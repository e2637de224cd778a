#pragma once
// Where a frame's time goes, for --profile and the benchmarks. The engine fills in the phases it
// runs when `enabled`; the program loop adds the frame as a whole and the drawing.
#include <chrono>

namespace engine {

struct FrameProfile {
    bool enabled = false;
    // Seconds spent in each phase of the last frame.
    double update = 0;      // scene work, first frames, updates, routines and tweens
    double fixedSteps = 0;  // the physics steps with their fixed updates and notifications
    double box2dStep = 0;   // inside the physics engine's own step, part of fixedSteps
    double lateUpdate = 0;  // late updates, end-of-frame routines, sound, clean-up

    void Clear() { update = fixedSteps = box2dStep = lateUpdate = 0; }
};

// A monotonic clock reading in seconds; never allocates.
inline double ProfileClock() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
