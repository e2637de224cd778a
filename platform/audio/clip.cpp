#include "platform/audio/clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <memory>

#include "platform/content/assets.h"
#include "platform/audio/mixer.h"

namespace engine {

namespace {
// Without any mixer the file is still read through, so a broken sound is reported when the
// content loads rather than going quiet later.
std::unique_ptr<AudioClip> CheckWithoutMixer(const std::string& fullPath, std::string& error) {
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(fullPath.c_str(), &format, &buffer, &bytes)) {
        error = SDL_GetError();
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>();
    int frameBytes = format.channels * (SDL_AUDIO_BITSIZE(format.format) / 8);
    if (frameBytes > 0 && format.freq > 0) clip->length = static_cast<float>(bytes) / (float(frameBytes) * format.freq);
    SDL_FreeWAV(buffer);
    return clip;
}
}  // namespace

std::unique_ptr<AudioClip> LoadAudioClip(const std::string& fullPath, std::string& error) {
    std::unique_ptr<AudioClip> clip;
    if (!AudioMixer::Acquire(false)) {
        clip = CheckWithoutMixer(fullPath, error);
    } else {
        Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
        if (!chunk) {
            error = Mix_GetError();
            AudioMixer::Release();
            return nullptr;
        }
        clip = std::make_unique<AudioClip>();
        clip->chunk = chunk;  // keeps its hold on the mixer until DestroyAudioClip
        int rate = AudioMixer::bytesPerSecond();
        if (rate > 0) clip->length = static_cast<float>(chunk->alen) / static_cast<float>(rate);
    }
    if (clip) clip->name = std::filesystem::path(fullPath).stem().string();
    return clip;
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
