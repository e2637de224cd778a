/*
 * Runs the game's top level: each frame it advances a state machine from loading through title,
 * play and ending to restart, then lets the registered entities update. OnStart begins the first
 * scene load, and later transitions use the same SwapScene routine, which unloads the old area
 * before loading the next; OnSceneLoaded records what is loaded for the following swap. StartGame
 * and EndGame move the state together with the screens and sounds, and the last functions keep the
 * timer options in members and in the stored settings alike.
 */
#include "core/Main.h"

#include "audio/AudioManager.h"
#include "camera/CameraController.h"
#include "core/EventManager.h"
#include "core/Settings.h"
#include "core/Singleton.h"
#include "entities/BaseEntity.h"
#include "entities/GameplayUtils.h"
#include "entities/PlayerActor.h"
#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "player/PlayerController.h"
#include "ui/BaseUI.h"
#include "ui/Fader.h"
#include "ui/TextUI.h"
#include "world/AchievementManager.h"

REGISTER_COMPONENT(Main);

void Main::Reflect(engine::FieldReader& r) {
    r("_titleScreen", _titleScreen);
    r("_startLabel", _startLabel);
    r("_gameHUD", _gameHUD);
    r("_winScreen", _winScreen);
    r("_gameStartSfcVolume", _gameStartSfcVolume);
    r("_gameStartSfx", _gameStartSfx);
    r("_winSfxVolume", _winSfxVolume);
    r("_winSfx", _winSfx);
    r("_startingScene", _startingScene);
    r("_transitionFadeTime", _transitionFadeTime);
    r("_camController", _camController);
    r("_initWaitTimer", _initWaitTimer);
}

void Main::OnCreate() {
    // A second Main stops here: it adds no scene listener and does not ask to be kept across
    // loads. Its token stays 0, so OnDestroy has no listener to remove.
    if (!ClaimInstance(Instance, this)) return;
    engine::Current().DontDestroyOnLoad(&gameObject());
    sceneLoadedToken_ = engine::Current().AddSceneLoadedListener([this](engine::Scene& s, engine::SceneLoadMode m) { OnSceneLoaded(s, m); });
    if (BaseUI* hud = _gameHUD.get()) hud->Hide(true);
}

void Main::OnDestroy() {
    if (sceneLoadedToken_) engine::Current().RemoveSceneLoadedListener(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
    ReleaseInstance(Instance, this);
}

void Main::OnStart() {
    if (CameraController* cam = _camController.get())
        if (PlayerController* pc = PlayerController::Instance) cam->_followTarget = pc->_playerActor;
    // s_sceneToLoad is static, so a value set before this object existed still counts; 0 means no
    // scene was asked for, and _startingScene is used.
    if (s_sceneToLoad != 0) engine::StartRoutine(this, HandleSceneTransition(s_sceneToLoad));
    else engine::StartRoutine(this, HandleSceneTransition(_startingScene.ScenePath()));
    if (AudioManager* audio = AudioManager::Instance) audio->PlayTitle(1);
    if (Fader* fader = Fader::Instance) fader->FadeIn(1, 0, nullptr);
    RestoreSettings();
}

namespace {
// Any key starts the run, but not the keys that only switch fullscreen (F11, Alt+Enter's Alt and
// the other modifiers) nor Escape, which on the title does nothing.
bool StartsRun(const engine::Input& in) {
    if (in.GetMouseButtonDown(0)) return true;
    for (int code : in.pressedThisFrame()) {
        // Both ends of the range count as modifiers. A skipped key does not end the search, so Alt
        // and Space pressed in the same frame still start the run.
        bool modifier = code >= 300 && code <= 313;
        if (!modifier && code != engine::KeyCode::F11 && code != engine::KeyCode::Escape) return true;
    }
    return false;
}

// The registry may grow or shrink while we walk it, so its length is read again at every step.
// An entity whose type has nothing to do in the pass is passed by without a call, or a look at it.
template <class Fn>
void WalkEntities(EntityPass pass, Fn call) {
    auto& all = BaseEntity::s_allEntities;
    for (size_t i = 0; i < all.size(); ++i)
        if (all.passes(i) & pass) call(all[i]);
}
}  // namespace

void Main::OnUpdate() {
    engine::Engine& e = engine::Current();
    // Title and Complete clear this, so entities get no update there. The frame that starts a run
    // skips the pass too, and the first update comes one frame later.
    bool entityPass = true;
    switch (_state) {
        case GameState::Loading:
            // Input is not looked at until the timer runs out: from 1.0 s at 60 frames a second,
            // the title is reached after about 60 frames.
            _initWaitTimer -= engine::DeltaTime();
            if (_initWaitTimer <= 0) _state = GameState::Title;
            break;
        case GameState::Title:
            entityPass = false;
            if (StartsRun(e.input)) {
                e.ads->ShowNativeAd();
                StartGame();
            }
            break;
        case GameState::Game:
            // Both clocks advance only in this state. _playtime belongs to this Main, while
            // _totalLapTime is static and keeps adding up across instances.
            _playtime += engine::DeltaTime();
            _totalLapTime += engine::DeltaTime();
            break;
        case GameState::Ending:
            break;
        case GameState::Complete:
            entityPass = false;
            // A click, or the pad's A for a player who has only the pad.
            if (e.input.GetMouseButtonDown(0) || e.input.GetKeyDown(engine::KeyCode::Joystick(0, 0))) {
                // Leaving Complete at once keeps a further click during the fade from asking for a
                // second restart.
                _state = GameState::Restarting;
                if (Fader* fader = Fader::Instance) fader->FadeOut(1, 0.5f, [] { GameplayUtils::RestartGame(false); });
            }
            break;
        case GameState::Restarting:
            break;
    }
    if (entityPass) WalkEntities(kUpdatePass, [](BaseEntity* b) { b->TriggerUpdate(); });
}

// Unlike the update pass, this one and the late pass run in every state, the title and the win
// screen included.
void Main::OnFixedUpdate() { WalkEntities(kFixedUpdatePass, [](BaseEntity* b) { b->TriggerFixedUpdate(); }); }

void Main::OnLateUpdate() { WalkEntities(kLateUpdatePass, [](BaseEntity* b) { b->TriggerLateUpdate(); }); }

void Main::StartGame() {
    if (BaseUI* title = _titleScreen.get()) title->Hide(false);
    if (BaseUI* hud = _gameHUD.get()) hud->Show(false);
    if (TextUI* label = _startLabel.get()) label->FadeOut(0.5f, 0, nullptr);
    _state = GameState::Game;
    if (PlayerController* pc = PlayerController::Instance) pc->_allowControl = true;
    if (AudioManager* audio = AudioManager::Instance) audio->PlayOneShot(_gameStartSfx, _gameStartSfcVolume);
    // Sent last, so listeners find the state already at Game and the player's control already
    // allowed.
    EventManager::onGameStarted.Dispatch();
}

void Main::EndGame() {
    SplitSegment();  // the last segment ends with the run
    // Must follow SplitSegment, which does nothing outside Game: set earlier, the last segment
    // would be lost. It also stops the clock, so the time tested below is final.
    _state = GameState::Ending;
    if (BaseUI* hud = _gameHUD.get()) hud->Hide(false);
    if (AchievementManager* ach = AchievementManager::Instance) {
        // The limits are in seconds and each is tested on its own, so a fast run also earns the
        // slower tiers: 200 s unlocks those for 600, 300, 240 and 210, but not 180.
        if (_playtime <= 600) ach->UnlockAchievement(AchievementId::TIME_SUB_10);
        if (_playtime <= 300) ach->UnlockAchievement(AchievementId::TIME_SUB_5);
        if (_playtime <= 240) ach->UnlockAchievement(AchievementId::TIME_SUB_4);
        if (_playtime <= 210) ach->UnlockAchievement(AchievementId::TIME_SUB_3_30);
        if (_playtime <= 180) ach->UnlockAchievement(AchievementId::TIME_SUB_3);  // the fastest runs of all
    }
    // Shared by both paths below: the fader calls it as part of its cross-fade, and without a
    // fader it runs at once.
    auto showWin = [this] {
        if (engine::GameObject* win = _winScreen.get()) win->SetActive(true);
        if (AudioManager* audio = AudioManager::Instance) {
            audio->PlayOneShot(_winSfx, _winSfxVolume);
            audio->CrossFadeMusic(nullptr, 1, 1);
        }
    };
    if (Fader* fader = Fader::Instance) fader->CrossFade(1, 0, 1, showWin, 0, nullptr);
    else showWin();
}

void Main::CompleteGame() {
    engine::Current().ads->ShowNativeAd();
    _state = GameState::Complete;
    _lapCount += 1;
}

// ---------------------------------------------------------------- scene transitions

void Main::TransitionToScene(int sceneIndex) {
    // Raised before the fade, so the flag covers the fade-out as well as the load; OnSceneLoaded
    // lowers it.
    _isLoading = true;
    auto go = [this, sceneIndex] { engine::StartRoutine(this, HandleSceneTransition(sceneIndex)); };
    if (Fader* fader = Fader::Instance) fader->FadeOut(_transitionFadeTime, 0, go);
    else go();
}

void Main::TransitionToScene(const std::string& scene, int entryPointId) {
    _entryPointId = entryPointId;
    _isLoading = true;
    // The name is captured by value because the caller's string may be gone by the time the fade
    // has ended.
    auto go = [this, scene] { engine::StartRoutine(this, HandleSceneTransition(scene)); };
    if (Fader* fader = Fader::Instance) fader->FadeOut(_transitionFadeTime, 0, go);
    else go();
}

// Unlike TransitionToScene, this starts without a fade-out and leaves _isLoading and _entryPointId
// as they are.
void Main::LoadScene(const std::string& scene) { engine::StartRoutine(this, HandleSceneTransition(scene)); }

engine::Routine Main::HandleSceneTransition(int sceneIndex) { return SwapScene(sceneIndex, {}); }

// The -1 tells SwapScene to load by name; an index of 0 or more would win over the name.
engine::Routine Main::HandleSceneTransition(std::string sceneName) { return SwapScene(-1, std::move(sceneName)); }

// The name is taken by value so that the routine owns it across its waits, which last over many
// frames.
engine::Routine Main::SwapScene(int sceneIndex, std::string sceneName) {
    engine::Engine& e = engine::Current();
    // Read before the load, because OnSceneLoaded changes the index. On the first load it is still
    // 0, so no fade-in is started below and the one from OnStart stands.
    bool swapping = _loadedSceneIndex != 0;
    if (_loadedSceneIndex != 0 && _loadedScene) {
        std::shared_ptr<engine::AsyncOperation> unload = e.UnloadSceneAsync(_loadedScene);
        while (!unload->isDone) co_await engine::WaitNextFrame{};
    }
    // Sent once the old area has finished unloading and before the new one is requested, so
    // listeners run between the two.
    EventManager::onSceneChanged.Dispatch();
    std::shared_ptr<engine::AsyncOperation> load =
        sceneIndex >= 0 ? e.LoadSceneAdditiveAsync(sceneIndex) : e.LoadSceneAdditiveAsync(sceneName);
    while (!load->isDone) co_await engine::WaitNextFrame{};
    // The fade-out before a swap covered the screen; nothing else would uncover it.
    if (swapping)
        if (Fader* fader = Fader::Instance) fader->FadeIn(_transitionFadeTime, 0, nullptr);
}

// The latest scene reported here becomes the one the next SwapScene unloads, whichever call loaded
// it. A build index of 0 counts there as nothing to unload.
void Main::OnSceneLoaded(engine::Scene& scene, engine::SceneLoadMode) {
    _loadedScene = &scene;
    _loadedSceneIndex = scene.buildIndex;
    _isLoading = false;
    // A run that sets a record is kept with the hash of the content it was played on. Working it
    // out walks and reads the whole content folder: done once here, while an area loads, and not
    // in the frame the run is won.
    engine::Current().gameplayContentHash();
}

// ---------------------------------------------------------------- stored options

void Main::RestoreSettings() {
    _showMilliseconds = Settings::ReadBool(SettingsKeys::Milliseconds);
    _showLapCounter = Settings::ReadBool(SettingsKeys::LapCounter);
    _showBestTime = Settings::ReadBool(SettingsKeys::BestTimeSetting);
    // In seconds; GetBestTime shows 0 or less as no record.
    _bestTime = Settings::ReadFloat(SettingsKeys::BestTimeValue);
    _showSplits = Settings::ReadBool(SettingsKeys::Splits);
    _splits.RestoreBest();
}

void Main::SaveShowMilliseconds(bool show) {
    // The member is set as well as the store, so the time texts follow the choice at once without
    // another RestoreSettings.
    _showMilliseconds = show;
    Settings::WriteBool(SettingsKeys::Milliseconds, show, /*save=*/true);
}

void Main::SaveShowBestTimeSetting(bool show) {
    _showBestTime = show;
    Settings::WriteBool(SettingsKeys::BestTimeSetting, show, /*save=*/true);
}

void Main::SaveShowLaps(bool show) {
    _showLapCounter = show;
    Settings::WriteBool(SettingsKeys::LapCounter, show, /*save=*/true);
}

void Main::SaveShowSplits(bool show) {
    _showSplits = show;
    Settings::WriteBool(SettingsKeys::Splits, show, /*save=*/true);
}

void Main::ResetStoredSettings() {
    // The copies in memory go along with the stored values: with _bestTime at 0, SaveBestTime
    // accepts the next time as a record. The show flags keep their current values until
    // RestoreSettings runs again.
    _bestTime = 0;
    _splits.ClearBest();
    engine::Current().settings().DeleteAll();
    engine::Current().settings().Save();
}
