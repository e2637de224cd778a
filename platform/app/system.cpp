#include "platform/app/system.h"

#include <SDL.h>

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

}  // namespace engine::System
