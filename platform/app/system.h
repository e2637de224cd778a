#pragma once
// The process-wide side of the platform layer: starting and stopping it, and its clock.
#include <cstdint>
#include <string>

namespace engine::System {

// Starts the event system a window needs; false (and `error`) when it cannot.
bool Start(std::string& error);
void Stop();
// Whether a window would be seen. With no display SDL falls back to a driver that draws nowhere;
// only a driver asked for by name (SDL_VIDEODRIVER) may be one of those.
bool DisplayFound();
// A high-resolution clock: Ticks() counts TicksPerSecond() a second.
uint64_t Ticks();
uint64_t TicksPerSecond();
void SleepMilliseconds(uint32_t ms);

}  // namespace engine::System
