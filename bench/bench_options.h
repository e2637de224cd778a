#pragma once
// The engine the benchmarks run: headless, silent and small, so what they time is the game's own work.
#include "platform/app/engine.h"

inline engine::EngineOptions BenchOptions() {
    engine::EngineOptions o;
    o.headless = true;
    o.audio = false;
    o.width = 320;
    o.height = 180;
    return o;
}
