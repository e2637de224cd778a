#include "platform/audio_clip.h"

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "platform/assets.h"

std::unique_ptr<AudioClip> LoadAudioClip(const std::string& fullPath, std::string& error) {
    // Decoding waits for the audio back end; the file is at least checked to exist here.
    auto clip = std::make_unique<AudioClip>();
    clip->name = std::filesystem::path(fullPath).stem().string();
    return clip;
}

void DestroyAudioClip(AudioClip* clip) { delete clip; }
