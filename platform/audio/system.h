#pragma once
// Sound output on SDL_mixer; silence, not failure, without a device.
//
// What plays is a list of voices: one clip, once or looping, at a volume, on a mixing channel of
// its own. The list is the truth whether or not sound reaches a speaker: without a device (tests,
// headless runs) every voice is kept and timed all the same, and only the mixer calls are left
// out, so what the game asked for can always be observed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/mixer.h"

namespace engine {

struct AudioClip;

using AudioVoiceId = uint32_t;  // 0 names no voice

struct AudioVoice {
    AudioVoiceId id = 0;
    const AudioClip* clip = nullptr;
    float volume = 1;      // 0..1, as the mixer gets it
    float length = 0;      // seconds, taken from the clip at the start
    float position = 0;    // seconds heard; counted only for voices no mixing channel carries
    bool loop = false;
    bool paused = false;
    bool reserved = false; // on one of the channels kept for the sources' own clips
    int slot = -1;         // mixing channel it occupies; -1 when every reserved one was taken
    bool onMixer = false;  // the mixer really plays it on `slot`
    // Its clip is still being decoded: it goes onto the mixer, from its beginning, with the volume
    // and pause it has then, at the first Update after the samples are ready.
    bool awaitingSamples = false;
    bool fresh = true;     // not yet through an Update: the frame it started in does not count
};

class AudioSystem {
public:
    explicit AudioSystem(bool openDevice);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Once a frame: retires the voices that have ended, and puts onto the mixer those whose
    // samples have become ready. The mixer's own end-of-channel callback runs on the audio
    // thread, so ends are polled here instead.
    void Update();

    // Sound reaches the mixer (a sound card, or the dummy driver when there is none).
    bool playsSound() const { return playsSound_; }

    // Starts `clip` at `volume`. A reserved voice takes a channel kept for sources' own clips; the
    // others share the rest, and when all are busy the oldest of them is cut. A voice that starts
    // paused makes no sound until resumed. A clip whose samples are not decoded yet never holds
    // up the frame: its voice waits for them (see AudioVoice::awaitingSamples). Returns 0 for a
    // null clip.
    AudioVoiceId Start(const AudioClip* clip, float volume, bool loop, bool reserved, bool startPaused = false);
    void SetVolume(AudioVoiceId id, float volume);
    void Pause(AudioVoiceId id);
    void Resume(AudioVoiceId id);
    void Stop(AudioVoiceId id);
    // The voice while it lasts; nullptr once it has ended or was stopped (or for id 0).
    const AudioVoice* Find(AudioVoiceId id) const;
    const std::vector<AudioVoice>& voices() const { return voices_; }

private:
    AudioVoice* FindMutable(AudioVoiceId id);
    int FreeSlot(bool reserved);
    // Plays the voice's clip on its channel when the samples are ready; false while they are not.
    bool TryMix(AudioVoice& v);
    void Retire(size_t index);

    bool playsSound_ = false;
    bool holdsMixer_ = false;
    std::vector<AudioVoice> voices_;
    std::array<AudioVoiceId, AudioMixer::kChannels> slots_{};
    AudioVoiceId nextId_ = 1;
};

}  // namespace engine
