/*
 * Keeps the sounds of one object as voice ids in the audio system: a main voice and a list of
 * one-shots with their volume scales. Two separate flags silence the source, paused_ from Pause
 * and held_ from the component being disabled, and voices are resumed here when neither is set. An
 * id can outlive its voice, so the one-shot list is pruned through the system's Find before it is
 * used. Without a current engine the calls to the system are skipped.
 */
#include "platform/audio/source.h"

#include <algorithm>

#include "platform/content/content.h"
#include "platform/app/engine.h"

namespace engine {

REGISTER_COMPONENT(AudioSource);

namespace {
AudioSystem* System() { return Engine::HasCurrent() ? &Engine::Current().audio() : nullptr; }
}  // namespace

void AudioSource::Reflect(FieldReader& r) {
    r("clip", clip);
    r("volume", volume_);
    r("loop", loop);
    r("playOnCreate", playOnCreate);
}

void AudioSource::OnCreate() {
    // Room for a burst of one-shots (a sword's clangs, coins picked up together), so playing one
    // in play does not grow the list.
    shots_.reserve(8);
    // Still held here: OnEnable, which comes next, lets the clip sound.
    if (playOnCreate) Play();
}

void AudioSource::OnEnable() {
    held_ = false;
    // A pause outlasts disabling: a source that is paused, disabled and enabled again stays silent
    // until UnPause or Play.
    if (!paused_) ForEachVoice(&AudioSystem::Resume);
}

void AudioSource::OnDisable() {
    held_ = true;
    ForEachVoice(&AudioSystem::Pause);
}

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioSystem* audio = System();
    if (!audio) return;
    audio->SetVolume(voice_, volume_);
    Prune();
    // A one-shot keeps its own scale: at volume 0.5, one started with scale 0.4 is set to 0.2.
    for (const Shot& s : shots_) audio->SetVolume(s.id, volume_ * s.volumeScale);
}

void AudioSource::Play() {
    AudioSystem* audio = System();
    if (!audio) return;
    audio->Stop(voice_);
    voice_ = 0;
    if (paused_) {
        // Playing lifts a pause from the whole source.
        paused_ = false;
        // voice_ is already 0 here, so this resumes just the one-shots.
        if (!held_) ForEachVoice(&AudioSystem::Resume);
    }
    voice_ = audio->Start(clip, volume_, loop, /*reserved=*/true, /*startPaused=*/held_);
}

void AudioSource::Pause() {
    // Ended one-shots must go first, or they would count as something to pause: paused_ would be
    // set on a silent source and later one-shots dropped.
    Prune();
    if (paused_ || (!MainVoice() && shots_.empty())) return;
    paused_ = true;
    ForEachVoice(&AudioSystem::Pause);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (!held_) ForEachVoice(&AudioSystem::Resume);
}

void AudioSource::Stop() {
    paused_ = false;
    ForEachVoice(&AudioSystem::Stop);
    voice_ = 0;
    shots_.clear();
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    AudioSystem* audio = System();
    if (!oneShot || !audio || held_ || paused_) return;
    Prune();
    AudioVoiceId id = audio->Start(oneShot, volume_ * volumeScale, /*loop=*/false, /*reserved=*/false);
    if (id) shots_.push_back({id, volumeScale});
}

bool AudioSource::isPlaying() const { return MainVoice() && !paused_ && !held_; }

const AudioClip* AudioSource::playingClip() const {
    const AudioVoice* v = MainVoice();
    return v ? v->clip : nullptr;
}

std::vector<AudioVoice> AudioSource::OneShots() const {
    std::vector<AudioVoice> out;
    AudioSystem* audio = System();
    if (!audio) return out;
    Prune();
    for (const Shot& s : shots_)
        if (const AudioVoice* v = audio->Find(s.id)) out.push_back(*v);
    return out;
}

const AudioVoice* AudioSource::MainVoice() const {
    AudioSystem* audio = System();
    return audio ? audio->Find(voice_) : nullptr;
}

void AudioSource::ForEachVoice(void (AudioSystem::*action)(AudioVoiceId)) {
    AudioSystem* audio = System();
    if (!audio) return;
    (audio->*action)(voice_);
    Prune();
    for (const Shot& s : shots_) (audio->*action)(s.id);
}

void AudioSource::Prune() const {
    AudioSystem* audio = System();
    if (!audio) return;
    shots_.erase(std::remove_if(shots_.begin(), shots_.end(), [&](const Shot& s) { return !audio->Find(s.id); }),
                 shots_.end());
}

}  // namespace engine
