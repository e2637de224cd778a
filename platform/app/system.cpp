/*
 * Wraps SDL's event system, clock and delay, and probes for a display by starting video just long
 * enough to read which driver SDL picked.
 */
#include "platform/app/system.h"

#include <SDL.h>

#include <cstdlib>

namespace engine::System {

bool Start(std::string& error) {
    if (SDL_Init(SDL_INIT_EVENTS) == 0) return true;
    error = SDL_GetError();
    return false;
}

void Stop() { SDL_Quit(); }
uint64_t Ticks() { return SDL_GetPerformanceCounter(); }
uint64_t TicksPerSecond() { return SDL_GetPerformanceFrequency(); }
void SleepMilliseconds(uint32_t ms) { SDL_Delay(ms); }

bool DisplayFound() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // An empty variable counts as unset; any other value is accepted without starting video.
    if (asked && *asked) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // Must be read before the quit below, after which SDL may report no driver.
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return name != "offscreen" && name != "dummy";
}

}  // namespace engine::System
