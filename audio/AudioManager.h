#pragma once
// Everything the game sounds goes through here: music on two sources that take turns with a
// crossfade, an ambient loop, and one-shot effects, all at the two volumes the player sets.
#include "core/SettingsKeys.h"
#include <string>
#include <vector>

#include "platform/audio/source.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine { struct AudioClip; }

class AudioManager : public engine::Component {
public:
    // The one live manager; cleared when it is destroyed.
    static AudioManager* Instance;
    // Music sits under the effects: a music slider at 1 plays at this share of full volume.
    static constexpr float GLOBAL_MUSIC_VOL_SCALER = 0.065f;

    // The two music sources swap roles after every crossfade: _bgmSource always plays the
    // current music, _crossfadeBGM is the idle one that receives the next.
    engine::Ref<engine::AudioSource> _bgmSource;
    engine::Ref<engine::AudioSource> _ambientBgmSource;
    engine::Ref<engine::AudioSource> _crossfadeBGM;
    engine::Ref<engine::AudioSource> _sfxSource;

    float _globalSfxVolume = 1;
    float _globalMusicVolume = 1;

    engine::AudioClip* _titleSfx = nullptr;
    engine::AudioClip* _gameStartSfx = nullptr;
    engine::AudioClip* _loseSfx = nullptr;
    engine::AudioClip* _winSfx = nullptr;
    engine::AudioClip* _restartSfx = nullptr;
    engine::AudioClip* _titleMusic = nullptr;
    engine::AudioClip* _gameMusic = nullptr;
    engine::AudioClip* _ambientSound = nullptr;
    engine::AudioClip* _winMusic = nullptr;
    engine::AudioClip* _loseMusic = nullptr;

    float _clickVolume = 0.2f;
    std::vector<engine::AudioClip*> _uiClickSfx;
    std::vector<engine::AudioClip*> _uiTransition;

    bool _mute = false;

    std::string SFX_KEY = SettingsKeys::SfxVol.name;
    std::string MUSIC_KEY = SettingsKeys::MusicVol.name;

    void ToggleMute();
    void PlayOneShot(engine::AudioClip* clip, float volume);
    void PlayOneShot(const std::vector<engine::AudioClip*>& clips, float volume);
    void PlayAmbient(engine::AudioClip* clip, float volume);
    void Play(engine::AudioSource* source, engine::AudioClip* clip, float volume);

    void PlayTitle(float volume);
    void PlayGameStart(float volume);
    void PlayWin(float volume);
    void PlayLose(float volume);
    void PlayRestart(float volume);
    void PlayUIClick();
    void PlayUITransition(float volume);

    void CrossFadeMusic(engine::AudioClip* music, float volume, float time);
    engine::Routine HandleCrossFadeMusic(engine::AudioClip* music, float volume, float time);

    void RestoreAudioSettings();
    void SaveAudioSettings();

    void Reflect(engine::FieldReader& reader) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};
