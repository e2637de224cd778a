#include "platform/audio/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>

#include "platform/core/log.h"

namespace engine {

namespace {
int g_holds = 0;
bool g_dummy = false;
bool g_dummyHintSet = false;
bool g_channelsClaimed = false;
int g_bytesPerSecond = 0;

// The card gets a buffer short enough for effects to feel instant. Nobody hears the dummy driver,
// and closing it waits out two buffers, so it gets a tiny one, also when SDL_AUDIODRIVER chose it
// (tests, CI), where the card's buffer made every close take some 70 ms.
bool OpenOnCurrentDriver(int bufferFrames) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::string(driver) == "dummy") bufferFrames = std::min(bufferFrames, 256);
    if (Mix_OpenAudio(AudioMixer::kFrequency, MIX_DEFAULT_FORMAT, 2, bufferFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

bool Open(bool wantDevice) {
    if (wantDevice) {
        if (OpenOnCurrentDriver(1024)) {
            // SDL_AUDIODRIVER may have chosen the dummy driver already (CI, tests).
            const char* driver = SDL_GetCurrentAudioDriver();
            g_dummy = driver && std::string(driver) == "dummy";
            return true;
        }
        Log::Warning(std::string("No sound device (") + SDL_GetError() + "); the game plays silently");
    }
    // The dummy driver is forced even over SDL_AUDIODRIVER: its only job is to give the mixer a
    // format, never to make a sound.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    g_dummyHintSet = true;
    if (!OpenOnCurrentDriver(256)) {
        Log::Error(std::string("The audio mixer cannot open even without a device: ") + SDL_GetError());
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        g_dummyHintSet = false;
        return false;
    }
    g_dummy = true;
    return true;
}

void Close() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // A later owner may want the card again.
    if (g_dummyHintSet) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    g_dummyHintSet = false;
    g_dummy = false;
    g_bytesPerSecond = 0;
}
}  // namespace

namespace AudioMixer {

bool Acquire(bool wantDevice) {
    if (g_holds > 0) {
        if (wantDevice && g_dummy)
            Log::Info("The audio mixer is already open without a device; sound stays silent");
        ++g_holds;
        return true;
    }
    if (!Open(wantDevice)) return false;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    g_bytesPerSecond = frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kReservedChannels);
    g_holds = 1;
    return true;
}

void Release() {
    if (g_holds <= 0) return;
    if (--g_holds == 0) Close();
}

bool isOpen() { return g_holds > 0; }
bool isDummy() { return g_holds > 0 && g_dummy; }
int bytesPerSecond() { return g_bytesPerSecond; }

bool ClaimChannels() {
    if (g_channelsClaimed || g_holds == 0) return false;
    g_channelsClaimed = true;
    return true;
}

void ReleaseChannels() { g_channelsClaimed = false; }

bool channelsClaimed() { return g_channelsClaimed; }

}  // namespace AudioMixer

}  // namespace engine
