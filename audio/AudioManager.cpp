/*
 * Turns the game's sound requests into calls on four audio sources. Effects end in the single-clip
 * PlayOneShot, which scales them by the effects volume and drops them while muted; the ambient
 * loop goes through Play. Music goes through CrossFadeMusic, whose coroutine fades two sources
 * against each other over several frames and then swaps the references, so _bgmSource does not
 * stay the same object. Stored volumes arrive in OnStart, and SaveAudioSettings hands them back to
 * the settings store.
 */
#include "audio/AudioManager.h"

#include "core/Settings.h"
#include <algorithm>
#include <utility>

#include "core/Singleton.h"
#include "platform/content/content.h"
#include "platform/app/engine.h"

REGISTER_COMPONENT(AudioManager);

AudioManager* AudioManager::Instance = nullptr;

void AudioManager::Reflect(engine::FieldReader& r) {
    r("_bgmSource", _bgmSource);
    r("_ambientBgmSource", _ambientBgmSource);
    r("_crossfadeBGM", _crossfadeBGM);
    r("_sfxSource", _sfxSource);
    // OnStart replaces both global volumes with the stored settings.
    r("_globalSfxVolume", _globalSfxVolume);
    r("_globalMusicVolume", _globalMusicVolume);
    r("_titleSfx", _titleSfx);
    r("_gameStartSfx", _gameStartSfx);
    r("_loseSfx", _loseSfx);
    r("_winSfx", _winSfx);
    r("_restartSfx", _restartSfx);
    r("_titleMusic", _titleMusic);
    r("_gameMusic", _gameMusic);
    r("_ambientSound", _ambientSound);
    r("_winMusic", _winMusic);
    r("_loseMusic", _loseMusic);
    r("_clickVolume", _clickVolume);
    r("_uiClickSfx", _uiClickSfx);
    r("_uiTransition", _uiTransition);
    r("_mute", _mute);
}

void AudioManager::OnCreate() {
    // The base scene is loaded again on every restart; the manager from the first load carries on.
    if (!ClaimInstance(Instance, this)) return;
    // Detached first, so the object does not depend on a parent that goes away with its scene.
    transform().SetParent(nullptr, true);
    engine::Current().DontDestroyOnLoad(&gameObject());
}

void AudioManager::OnStart() { RestoreAudioSettings(); }

void AudioManager::OnDestroy() {
    ReleaseInstance(Instance, this);
}

void AudioManager::RestoreAudioSettings() {
    // The sources keep their volumes: the music follows at its next crossfade or slider move.
    _globalSfxVolume = Settings::ReadFloat({SFX_KEY.c_str(), SettingsKeys::Kind::Volume, SettingsKeys::SfxVol.defaultValue});
    _globalMusicVolume = Settings::ReadFloat({MUSIC_KEY.c_str(), SettingsKeys::Kind::Volume, SettingsKeys::MusicVol.defaultValue});
}

void AudioManager::SaveAudioSettings() {
    // A slider at 0.5 gives 0.5 * 0.065 = 0.0325. During a crossfade the coroutine's next step
    // overrides this, fading from the volume it captured at the start.
    if (_bgmSource) _bgmSource->SetVolume(_globalMusicVolume * GLOBAL_MUSIC_VOL_SCALER);
    // Not saved at once: a slider drag would write the file on every step. The store's next save
    // (or its own at exit) takes the values along.
    Settings::WriteFloat({SFX_KEY.c_str(), SettingsKeys::Kind::Volume, SettingsKeys::SfxVol.defaultValue}, _globalSfxVolume, false);
    Settings::WriteFloat({MUSIC_KEY.c_str(), SettingsKeys::Kind::Volume, SettingsKeys::MusicVol.defaultValue}, _globalMusicVolume, false);
}

void AudioManager::ToggleMute() {
    _mute = !_mute;
    for (engine::AudioSource* source : {_bgmSource.get(), _ambientBgmSource.get(), _crossfadeBGM.get(), _sfxSource.get()})
        if (source) source->SetEnabled(!_mute);
}

void AudioManager::PlayOneShot(engine::AudioClip* clip, float volume) {
    // Effects asked for while muted are dropped, not queued for later.
    if (_mute || !clip || !_sfxSource) return;
    _sfxSource->PlayOneShot(clip, _globalSfxVolume * volume);
}

void AudioManager::PlayOneShot(const std::vector<engine::AudioClip*>& clips, float volume) {
    if (clips.empty()) return;
    // The index is used unchecked, so the range must exclude its upper bound; the test above keeps
    // it from being empty.
    int index = engine::Current().random.Range(0, static_cast<int>(clips.size()));
    PlayOneShot(clips[index], volume);
}

void AudioManager::Play(engine::AudioSource* source, engine::AudioClip* clip, float volume) {
    if (!source) return;
    if (!clip) {
        // A null clip pauses the source and leaves its clip and volume as they were.
        source->Pause();
        return;
    }
    source->SetVolume(_globalSfxVolume * volume);
    source->clip = clip;
    source->Play();
}

void AudioManager::PlayAmbient(engine::AudioClip* clip, float volume) {
    if (_mute) return;
    if (!clip) clip = _ambientSound;
    if (!clip) return;
    Play(_ambientBgmSource.get(), clip, volume);
}

void AudioManager::PlayTitle(float volume) {
    PlayOneShot(_titleSfx, volume);
    if (_ambientBgmSource) _ambientBgmSource->Stop();
    CrossFadeMusic(_titleMusic, 1, 1);
}

void AudioManager::PlayGameStart(float volume) {
    PlayOneShot(_gameStartSfx, volume);
    // With the effects volume at 0.5 the loop plays at 0.5 * 0.1 = 0.05.
    PlayAmbient(_ambientSound, 0.1f);
    CrossFadeMusic(_gameMusic, 1, 1);
}

void AudioManager::PlayWin(float volume) {
    PlayOneShot(_winSfx, volume);
    CrossFadeMusic(_winMusic, 1, 1);
}

void AudioManager::PlayLose(float volume) {
    PlayOneShot(_loseSfx, volume);
    CrossFadeMusic(_loseMusic, 1, 1);
}

void AudioManager::PlayRestart(float volume) {
    // A restart cuts every effect still running before its own sounds.
    if (_sfxSource) _sfxSource->Stop();
    PlayOneShot(_restartSfx, volume);
    if (_bgmSource && _bgmSource->isPaused()) _bgmSource->UnPause();
}

void AudioManager::PlayUIClick() { PlayOneShot(_uiClickSfx, _clickVolume); }

void AudioManager::PlayUITransition(float volume) { PlayOneShot(_uiTransition, volume); }

void AudioManager::CrossFadeMusic(engine::AudioClip* music, float volume, float time) {
    engine::AudioClip* current = _bgmSource ? _bgmSource->clip : nullptr;
    // Asking again for the music already on _bgmSource neither restarts nor fades it.
    if (current == music) return;
    engine::StartRoutine(this, HandleCrossFadeMusic(music, volume, time));
}

engine::Routine AudioManager::HandleCrossFadeMusic(engine::AudioClip* music, float volume, float time) {
    float timer = 0;
    // The new music starts silent, so both sources run side by side during the fade.
    Play(_crossfadeBGM.get(), music, 0);
    float startVolume = _bgmSource ? _bgmSource->volume() : 0.0f;
    for (;;) {
        // Tested before the timer moves on: the fade holds full volume for one more frame.
        if (timer >= time) {
            if (_bgmSource) _bgmSource->Stop();
            // The swap makes the new music current for the clip test in CrossFadeMusic and for
            // SaveAudioSettings, and frees the stopped source for the next fade.
            std::swap(_bgmSource, _crossfadeBGM);
            co_return;
        }
        timer += engine::DeltaTime();
        // With time 1 and timer 0.25, the old music is at 75% of startVolume and the new at 25% of
        // its target. The clamp keeps an overshoot such as 1.02 from making the old volume
        // negative.
        float s = std::clamp(timer / time, 0.0f, 1.0f);
        if (_bgmSource) _bgmSource->SetVolume(startVolume * (1 - s));
        if (_crossfadeBGM) _crossfadeBGM->SetVolume(s * volume * _globalMusicVolume * GLOBAL_MUSIC_VOL_SCALER);
        co_await engine::WaitEndOfFrame{};
    }
}
