#include "platform/audio/clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <memory>

#include "platform/audio/decoder.h"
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
    DecodeAhead(*clip);
    return clip;
}

namespace {
// What the decoder made becomes the clip's; a clip that would not decode lets its hold go.
void Adopt(const AudioClip& clip, Mix_Chunk* chunk) {
    clip.decoding = false;
    clip.decodeTried = true;
    clip.chunk = chunk;  // keeps its hold on the mixer until DestroyAudioClip
    if (!chunk) AudioMixer::Release();
}
}  // namespace

void DecodeAhead(const AudioClip& clip) {
    // Only for a mixer that sounds: a mixer opened by nothing else but a decode plays nowhere.
    if (clip.chunk || clip.decodeTried || clip.decoding || !AudioMixer::channelsClaimed()) return;
    if (!AudioMixer::Acquire(false)) return;
    clip.decoding = true;
    ClipDecoder::Queue(&clip, clip.path, clip.length > kDecodedOnTheSpotSeconds);
}

Mix_Chunk* ReadyChunk(const AudioClip& clip, bool& waiting) {
    waiting = false;
    if (clip.chunk || (clip.decodeTried && !clip.decoding)) return clip.chunk;
    if (!clip.decoding) {
        // Loaded before any mixer played: decoded on the side all the same.
        if (!AudioMixer::Acquire(false)) {
            clip.decodeTried = true;
            return nullptr;
        }
        clip.decoding = true;
        ClipDecoder::Queue(&clip, clip.path, clip.length > kDecodedOnTheSpotSeconds);
    }
    Mix_Chunk* chunk = nullptr;
    if (ClipDecoder::Collect(&clip, chunk)) {
        Adopt(clip, chunk);
        return clip.chunk;
    }
    if (clip.length <= kDecodedOnTheSpotSeconds) {
        Adopt(clip, ClipDecoder::Wait(&clip));
        return clip.chunk;
    }
    ClipDecoder::Hurry(&clip);
    waiting = true;
    return nullptr;
}

Mix_Chunk* DecodedChunk(const AudioClip& clip) {
    if (clip.decoding) Adopt(clip, ClipDecoder::Wait(&clip));
    if (clip.chunk || clip.decodeTried) return clip.chunk;
    clip.decodeTried = true;
    if (!AudioMixer::Acquire(false)) return nullptr;
    clip.chunk = Mix_LoadWAV(clip.path.c_str());  // keeps its hold on the mixer until DestroyAudioClip
    if (!clip.chunk) AudioMixer::Release();
    return clip.chunk;
}

void DestroyAudioClip(AudioClip* clip) {
    if (!clip) return;
    if (clip->decoding) {
        ClipDecoder::Forget(clip);
        AudioMixer::Release();
    }
    if (clip->chunk) {
        Mix_FreeChunk(clip->chunk);
        AudioMixer::Release();
    }
    delete clip;
}

}  // namespace engine
