/*
 * Runs the end of a stage from a single touch. The touch handler pays out the one-time effects,
 * raises the shared _stageComplete flag and starts a routine, which then steers the dragon,
 * player, fader and blacksmith through timed waits. On the last stage the routine stops at
 * Main::EndGame; otherwise it moves to the next stage and lowers the flag as it finishes.
 * Singletons are looked up again after a wait and tested for null, so a missing one only skips its
 * own step.
 */
#include "world/SwordTrigger.h"

#include "audio/AudioManager.h"
#include "camera/CameraController.h"
#include "characters/DialogUI.h"
#include "core/Main.h"
#include "core/StageManager.h"
#include "entities/PlayerActor.h"
#include "platform/content/content.h"
#include "player/PlayerController.h"
#include "player/Sword.h"
#include "ui/Fader.h"
#include "world/AchievementManager.h"
#include "world/BlackSmith.h"
#include "world/Dragon.h"
#include "world/TutorialTrigger.h"

REGISTER_COMPONENT(SwordTrigger);

void SwordTrigger::Reflect(engine::FieldReader& r) {
    // Loaded before the check, which tests the value just read; UNDEFINED passes, so an end may
    // name no achievement.
    r("_achievementId", _achievementId);
    // An id that is no achievement could never be earned: say so when the file loads.
    if (_achievementId != AchievementId::UNDEFINED && AchievementName(_achievementId).empty())
        r.context().Error((r.path().empty() ? std::string() : r.path() + ".") + "_achievementId",
                          "no such achievement: " + std::to_string(static_cast<int>(_achievementId)));
    r("_tutorial", _tutorial);
    r("_fadeTime", _fadeTime);
    r("_eyeScale", _eyeScale);
    r("_headSprite", _headSprite);
    r("_sfxVolume", _sfxVolume);
    r("_sfx", _sfx);
    r("_dialog", _dialog);
    r("_dialogVolume", _dialogVolume);
    r("_dialogSfx", _dialogSfx);
    r("_blackSmithDialog", _blackSmithDialog);
    r("_blackSmithDialogVolume", _blackSmithDialogVolume);
    r("_blackSmithDialogSfx", _blackSmithDialogSfx);
}

void SwordTrigger::OnTriggerEnter(engine::Collider&) {
    StageManager* stages = StageManager::Instance;
    // Another stage's sequence still running is not queued behind: the touch is simply ignored.
    if (_activated || (stages && stages->_stageComplete)) return;
    if (TutorialTrigger* tutorial = _tutorial.get()) tutorial->Complete();
    if (AchievementManager* ach = AchievementManager::Instance) ach->UnlockAchievement(_achievementId);
    if (AudioManager* audio = AudioManager::Instance) audio->PlayOneShot(_sfx, _sfxVolume);
    // Set before the routine starts, so touching the same end again neither repeats the rewards
    // nor starts a second sequence.
    _activated = true;
    // The last stage's segment ends with the run itself, when the dragon has woken.
    if (Main* main = Main::Instance; main && !(stages && stages->isLastStage())) main->SplitSegment();
    // Holds off every other SwordTrigger until the routine lowers it; with the default _fadeTime
    // of 0.5 that takes 0.5 + 2 + 2 + 0.5 + 0.5 = 5.5 seconds.
    if (stages) stages->_stageComplete = true;
    engine::StartRoutine(this, DoEndSequence());
}

namespace {
// Accepts null, so callers can pass PlayerController::Instance unchecked.
PlayerActor* Actor(PlayerController* pc) { return pc ? pc->_playerActor.get() : nullptr; }
void Play(engine::AudioClip* clip, float volume) {
    if (AudioManager* audio = AudioManager::Instance) audio->PlayOneShot(clip, volume);
}
}  // namespace

engine::Routine SwordTrigger::DoEndSequence() {
    co_await engine::WaitSeconds{0.5f};

    if (Dragon* dragon = Dragon::Instance) {
        dragon->ShowDialog(_dialog);
        dragon->SetEyeScale(_eyeScale);
        dragon->SetHeadSprite(_headSprite);
    }
    Play(_dialogSfx, _dialogVolume);
    // Control goes half a second after the touch, along with the dragon's line, and not at the
    // touch itself.
    if (PlayerController* pc = PlayerController::Instance) pc->_allowControl = false;
    co_await engine::WaitSeconds{2.0f};

    StageManager* stages = StageManager::Instance;
    if (stages && stages->isLastStage()) {
        if (CameraController* cam = CameraController::Instance) cam->Shake(2.0f, 0.25f, false);
        if (Dragon* dragon = Dragon::Instance)
            if (AudioManager* audio = AudioManager::Instance) audio->PlayOneShot(dragon->_wakeSfx, dragon->_wakeSfxVolume);
        co_await engine::WaitSeconds{1.0f};
        if (Main* main = Main::Instance) main->EndGame();
        co_return;  // the run is over: the controls stay off and the stage stays complete
    }

    if (Dragon* dragon = Dragon::Instance) {
        dragon->StartFire();
        if (DialogUI* bubble = dragon->_dialogUI.get()) bubble->Hide();
    }
    if (PlayerActor* actor = Actor(PlayerController::Instance)) actor->TriggerKill();
    co_await engine::WaitSeconds{2.0f};

    if (Fader* fader = Fader::Instance) fader->FadeOut(_fadeTime, 0, nullptr);
    // Lets the fade run its full length before the respawn and stage change below.
    co_await engine::WaitSeconds{_fadeTime};

    if (PlayerController* pc = PlayerController::Instance) {
        pc->RespawnPlayer();
        if (Sword* sword = pc->_sword.get()) sword->Grow();
    }
    // The last stage has already returned above, so this only steps on from an earlier one.
    if ((stages = StageManager::Instance)) stages->SetStage(stages->_activeStage + 1);
    if (Dragon* dragon = Dragon::Instance) {
        dragon->StopFire();
        dragon->MoveHeadToSleepPosition();
    }
    co_await engine::WaitSeconds{_fadeTime};

    if (Fader* fader = Fader::Instance) fader->FadeIn(_fadeTime, 0, nullptr);
    PlayerController* pc = PlayerController::Instance;
    if (PlayerActor* actor = Actor(pc)) actor->TriggerRevive();
    // Undoes the lock set when the dragon spoke; an early return added before this point must
    // restore both control and _stageComplete, or later ends stay ignored.
    if (pc) pc->_allowControl = true;
    if ((stages = StageManager::Instance)) stages->_stageComplete = false;
    if (BlackSmith* smith = BlackSmith::Instance) smith->ShowGrowthLine(_blackSmithDialog);
    Play(_blackSmithDialogSfx, _blackSmithDialogVolume);
}
