#include "platform/audio/system.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/clip.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"

namespace engine {

namespace {
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

AudioSystem::AudioSystem(bool openDevice) {
    // Room for a voice on every channel and as many silent ones (voices are kept while they would
    // play, also without a device), so a sound started in play does not grow the list.
    voices_.reserve(2 * AudioMixer::kChannels);
    // Without a device nothing is opened here, and nothing is decoded: no voice reaches a mixer.
    if (!openDevice) return;
    holdsMixer_ = AudioMixer::Acquire(true);
    if (!holdsMixer_) return;
    playsSound_ = AudioMixer::ClaimChannels();
    if (!playsSound_) Log::Warning("Another audio system already plays; this one stays silent");
}

AudioSystem::~AudioSystem() {
    while (!voices_.empty()) Retire(voices_.size() - 1);
    if (playsSound_) AudioMixer::ReleaseChannels();
    if (holdsMixer_) AudioMixer::Release();
}

void AudioSystem::Update() {
    // Voices no channel carries are timed by the frame, in real time as sound would be: a paused
    // game does not stop a clip that is already sounding.
    float dt = Engine::HasCurrent() ? Engine::Current().time.unscaledDeltaTime : 0.0f;
    for (size_t i = voices_.size(); i-- > 0;) {
        AudioVoice& v = voices_[i];
        bool ended = false;
        if (v.awaitingSamples) {
            v.awaitingSamples = !TryMix(v);
            // Its frame-timed life, should it get no channel after all, begins now.
            if (v.awaitingSamples || v.onMixer) continue;
            v.fresh = true;
        }
        if (v.onMixer) {
            ended = !Mix_Playing(v.slot);
        } else {
            if (!v.paused && !v.fresh) v.position += dt;
            ended = !v.loop && v.position >= v.length;
        }
        v.fresh = false;
        if (ended) Retire(i);
    }
}

int AudioSystem::FreeSlot(bool reserved) {
    int begin = reserved ? 0 : AudioMixer::kReservedChannels;
    int end = reserved ? AudioMixer::kReservedChannels : AudioMixer::kChannels;
    for (int s = begin; s < end; ++s)
        if (slots_[s] == 0) return s;
    if (reserved) return -1;
    // Every shared channel is busy: the oldest effect gives way, as it has had its moment.
    auto oldest = std::min_element(voices_.begin(), voices_.end(), [](const AudioVoice& a, const AudioVoice& b) {
        if (a.reserved != b.reserved) return !a.reserved;
        return a.id < b.id;
    });
    if (oldest == voices_.end() || oldest->reserved) return -1;
    int slot = oldest->slot;
    Retire(static_cast<size_t>(oldest - voices_.begin()));
    return slot;
}

AudioVoiceId AudioSystem::Start(const AudioClip* clip, float volume, bool loop, bool reserved, bool startPaused) {
    if (!clip) return 0;
    AudioVoice v;
    v.id = nextId_++;
    v.clip = clip;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.length = clip->length;
    v.loop = loop;
    v.paused = startPaused;
    v.reserved = reserved;
    v.slot = FreeSlot(reserved);
    if (v.slot < 0) {
        Log::Warning("Every reserved sound channel is taken; \"" + clip->name + "\" stays silent");
    } else {
        slots_[v.slot] = v.id;
        if (playsSound_) v.awaitingSamples = !TryMix(v);
    }
    voices_.push_back(v);
    return v.id;
}

bool AudioSystem::TryMix(AudioVoice& v) {
    bool waiting = false;
    Mix_Chunk* chunk = ReadyChunk(*v.clip, waiting);
    if (waiting) return false;
    // A clip that cannot be decoded leaves the voice timed by the frames, as without a device.
    if (!chunk) return true;
    // Silent first, so a voice meant to start paused cannot slip a few samples out.
    Mix_Volume(v.slot, v.paused ? 0 : MixerVolume(v.volume));
    v.onMixer = Mix_PlayChannel(v.slot, chunk, v.loop ? -1 : 0) == v.slot;
    if (v.onMixer && v.paused) {
        Mix_Pause(v.slot);
        Mix_Volume(v.slot, MixerVolume(v.volume));
    }
    return true;
}

AudioVoice* AudioSystem::FindMutable(AudioVoiceId id) {
    if (id == 0) return nullptr;
    for (AudioVoice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioVoice* AudioSystem::Find(AudioVoiceId id) const {
    return const_cast<AudioSystem*>(this)->FindMutable(id);
}

void AudioSystem::SetVolume(AudioVoiceId id, float volume) {
    AudioVoice* v = FindMutable(id);
    if (!v) return;
    v->volume = std::clamp(volume, 0.0f, 1.0f);
    if (v->onMixer) Mix_Volume(v->slot, MixerVolume(v->volume));
}

void AudioSystem::Pause(AudioVoiceId id) {
    AudioVoice* v = FindMutable(id);
    if (!v || v->paused) return;
    v->paused = true;
    if (v->onMixer) Mix_Pause(v->slot);
}

void AudioSystem::Resume(AudioVoiceId id) {
    AudioVoice* v = FindMutable(id);
    if (!v || !v->paused) return;
    v->paused = false;
    if (v->onMixer) Mix_Resume(v->slot);
}

void AudioSystem::Stop(AudioVoiceId id) {
    for (size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].id == id) {
            Retire(i);
            return;
        }
}

void AudioSystem::Retire(size_t index) {
    AudioVoice& v = voices_[index];
    if (v.onMixer) Mix_HaltChannel(v.slot);
    if (v.slot >= 0 && slots_[v.slot] == v.id) slots_[v.slot] = 0;
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace engine
