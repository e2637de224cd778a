#include "platform/audio/clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <memory>

#include "platform/audio/mixer.h"
#include "platform/content/assets.h"

namespace engine {

std::unique_ptr<AudioClip> LoadAudioClip(const std::string& fullPath, std::string& error) {
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(fullPath.c_str(), &format, &buffer, &bytes)) {
        error = SDL_GetError();
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>();
    // The mixer's copy has the same number of frames at its own rate, so the same length.
    int frameBytes = format.channels * (SDL_AUDIO_BITSIZE(format.format) / 8);
    if (frameBytes > 0 && format.freq > 0) clip->length = static_cast<float>(bytes) / (float(frameBytes) * format.freq);
    SDL_FreeWAV(buffer);
    clip->name = std::filesystem::path(fullPath).stem().string();
    clip->path = fullPath;
    return clip;
}

Mix_Chunk* DecodedChunk(const AudioClip& clip) {
    if (clip.chunk || clip.decodeTried) return clip.chunk;
    clip.decodeTried = true;
    if (!AudioMixer::Acquire(false)) return nullptr;
    clip.chunk = Mix_LoadWAV(clip.path.c_str());  // keeps its hold on the mixer until DestroyAudioClip
    if (!clip.chunk) AudioMixer::Release();
    return clip.chunk;
}

void DestroyAudioClip(AudioClip* clip) {
    if (!clip) return;
    if (clip->chunk) {
        Mix_FreeChunk(clip->chunk);
        AudioMixer::Release();
    }
    delete clip;
}

}  // namespace engine
