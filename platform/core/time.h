#pragma once

namespace engine {

// The engine's clock. Game code reads deltaTime(); inside a physics step it is the step length.

struct Time {
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;  // physics step length, seconds of game time
    int maxCatchUpSteps = 5;       // physics steps one frame may run; the rest of the debt is dropped
    float maximumDeltaTime = 0.1f; // a frame longer than this counts as this long (stalls, debugger)

    float unscaledDeltaTime = 0;   // real length of the current frame (capped)
    float frameDeltaTime = 0;      // scaled length of the current frame
    float time = 0;                // scaled time since start
    float unscaledTime = 0;        // real time since start
    float fixedTime = 0;           // scaled time of the physics steps run so far
    long frameCount = 0;
    bool inFixedStep = false;
    float accumulator = 0;

    // Scaled delta of the frame, or the step length while a physics step runs.
    float deltaTime() const { return inFixedStep ? fixedDeltaTime : frameDeltaTime; }
};

}  // namespace engine
