#pragma once
// Everything the game sounds goes through here: music on two sources that take turns with a
// crossfade, an ambient loop, and one-shot effects, all at the two volumes the player sets.
#include <string>
#include <vector>

#include "platform/audio/source.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

struct AudioClip;

class AudioManager : public Component {
public:
    // The one live manager; cleared when it is destroyed.
    static AudioManager* Instance;
    // Music sits under the effects: a music slider at 1 plays at this share of full volume.
    static constexpr float GLOBAL_MUSIC_VOL_SCALER = 0.065f;

    // The two music sources swap roles after every crossfade: _bgmSource always plays the
    // current music, _crossfadeBGM is the idle one that receives the next.
    Ref<AudioSource> _bgmSource;
    Ref<AudioSource> _ambientBgmSource;
    Ref<AudioSource> _crossfadeBGM;
    Ref<AudioSource> _sfxSource;

    float _globalSfxVolume = 1;
    float _globalMusicVolume = 1;

    AudioClip* _titleSfx = nullptr;
    AudioClip* _gameStartSfx = nullptr;
    AudioClip* _loseSfx = nullptr;
    AudioClip* _winSfx = nullptr;
    AudioClip* _restartSfx = nullptr;
    AudioClip* _titleMusic = nullptr;
    AudioClip* _gameMusic = nullptr;
    AudioClip* _ambientSound = nullptr;
    AudioClip* _winMusic = nullptr;
    AudioClip* _loseMusic = nullptr;

    float _clickVolume = 0.2f;
    std::vector<AudioClip*> _uiClickSfx;
    std::vector<AudioClip*> _uiTransition;

    bool _mute = false;

    std::string SFX_KEY = "SfxVol";
    std::string MUSIC_KEY = "MusicVol";

    void ToggleMute();
    void PlayOneShot(AudioClip* clip, float volume);
    void PlayOneShot(const std::vector<AudioClip*>& clips, float volume);
    void PlayAmbient(AudioClip* clip, float volume);
    void Play(AudioSource* source, AudioClip* clip, float volume);

    void PlayTitle(float volume);
    void PlayGameStart(float volume);
    void PlayWin(float volume);
    void PlayLose(float volume);
    void PlayRestart(float volume);
    void PlayUIClick();
    void PlayUITransition(float volume);

    void CrossFadeMusic(AudioClip* music, float volume, float time);
    Routine HandleCrossFadeMusic(AudioClip* music, float volume, float time);

    void RestoreAudioSettings();
    void SaveAudioSettings();

    void Reflect(FieldReader& reader) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};
