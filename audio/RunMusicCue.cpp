/*
 * Listens for the game-started event from creation to destruction and passes it to the audio
 * manager.
 */
#include "audio/RunMusicCue.h"

#include "audio/AudioManager.h"
#include "core/EventManager.h"
#include "platform/content/content.h"

REGISTER_COMPONENT(RunMusicCue);

void RunMusicCue::Reflect(engine::FieldReader& r) { r("_volume", _volume); }

void RunMusicCue::OnCreate() { EventManager::onGameStarted.Register(this, &RunMusicCue::OnGameStarted); }

void RunMusicCue::OnDestroy() { EventManager::onGameStarted.Unregister(this, &RunMusicCue::OnGameStarted); }

void RunMusicCue::OnGameStarted() {
    // Volume 0 silences only the start effect; music and ambience get their own levels.
    if (AudioManager* audio = AudioManager::Instance) audio->PlayGameStart(_volume);
}
