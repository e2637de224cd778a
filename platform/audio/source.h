#pragma once
// Plays clips at its object: one clip of its own (the music, a loop) and any number of one-shots
// on top of it.
//
// Disabling the component, or deactivating its object, holds everything it plays silent where it
// is; enabling it again resumes exactly that. A clip started while the source is disabled waits
// the same way and sounds once the source is enabled. One-shots asked for while the source is
// disabled or paused are dropped, never saved up for later.
#include <vector>

#include "platform/audio/system.h"
#include "platform/core/object.h"

namespace engine {

struct AudioClip;

class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;   // what Play() starts; changing it leaves a playing clip alone
    bool loop = false;           // read by Play()
    bool playOnCreate = false;   // Play() when created; a content setting (code that adds the
                                 // component is past that moment and calls Play itself)

    float volume() const { return volume_; }
    // 0..1; applies at once to the clip playing and to the one-shots, which sound at their own
    // scale of it.
    void SetVolume(float volume);

    // Starts `clip` from its beginning, replacing the clip that played; one-shots go on.
    void Play();
    // Pause and UnPause hold and release everything the source plays, one-shots included.
    void Pause();
    void UnPause();
    // Ends the clip and every one-shot; `clip` stays set.
    void Stop();
    // Plays `oneShot` once at volume() x volumeScale, overlapping whatever already plays.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);

    // The clip is under way and audible: started, not ended or stopped, not paused, not held.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // The clip that Play() last started, while it lasts.
    const AudioClip* playingClip() const;
    // The one-shots still sounding, oldest first.
    std::vector<AudioVoice> OneShots() const;

    void Reflect(FieldReader& reader) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    const AudioVoice* MainVoice() const;
    void ForEachVoice(void (AudioSystem::*action)(AudioVoiceId));
    void Prune() const;

    float volume_ = 1;
    AudioVoiceId voice_ = 0;
    struct Shot {
        AudioVoiceId id;
        float volumeScale;
    };
    mutable std::vector<Shot> shots_;  // ended ones are dropped whenever the list is read
    bool paused_ = false;
    bool held_ = true;  // not active and enabled: nothing may sound
};

}  // namespace engine
