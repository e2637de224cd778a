#pragma once
// The root controller: the game state machine, the entity passes, the run's start and end, the
// scene transitions and the stored timer options. One live instance, kept across scene loads.
#include <memory>
#include <string>

#include "core/GameState.h"
#include "core/RunSplits.h"
#include "core/SceneField.h"
#include "core/SettingsKeys.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

class BaseUI;
class TextUI;
class CameraController;
namespace engine { struct AudioClip; }

class Main : public engine::Component {
public:
    static inline Main* Instance = nullptr;

    bool _isLoading = false;
    engine::Ref<BaseUI> _titleScreen;
    engine::Ref<TextUI> _startLabel;
    engine::Ref<BaseUI> _gameHUD;
    engine::Ref<engine::GameObject> _winScreen;
    float _gameStartSfcVolume = 0.5f;
    engine::AudioClip* _gameStartSfx = nullptr;
    float _winSfxVolume = 0.5f;
    engine::AudioClip* _winSfx = nullptr;
    static inline int s_sceneToLoad = 0;
    SceneField _startingScene;
    int _loadedSceneIndex = 0;
    engine::Scene* _loadedScene = nullptr;
    float _transitionFadeTime = 0.5f;
    int _entryPointId = 0;
    engine::Ref<CameraController> _camController;
    GameState _state = GameState::Loading;
    float _initWaitTimer = 1.0f;
    double _playtime = 0;  // a float would drift by minutes over a ten-hour run
    bool _showMilliseconds = false;
    bool _showBestTime = false;
    float _bestTime = 0;
    bool _showLapCounter = false;
    bool _showSplits = true;
    RunSplits _splits;
    static inline int _lapCount = 0;
    static inline double _totalLapTime = 0;

    static constexpr const char* MILLISECONDS_KEY = SettingsKeys::Milliseconds.name;
    static constexpr const char* BEST_TIME_SETTING_KEY = SettingsKeys::BestTimeSetting.name;
    static constexpr const char* BEST_TIME_VALUE_KEY = SettingsKeys::BestTimeValue.name;
    static constexpr const char* LAP_COUNTER_KEY = SettingsKeys::LapCounter.name;

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    void StartGame();
    void EndGame();
    void CompleteGame();

    // Scene transitions.
    void TransitionToScene(int sceneIndex);
    void TransitionToScene(const std::string& scene, int entryPointId);
    void LoadScene(const std::string& scene);
    engine::Routine HandleSceneTransition(int sceneIndex);
    engine::Routine HandleSceneTransition(std::string sceneName);
    void OnSceneLoaded(engine::Scene& scene, engine::SceneLoadMode mode);

    // The run clock and the records (core/MainTimer.cpp).
    std::string GetPlaytime() const;
    // The same text written into `out`, reusing its memory.
    void WritePlaytime(std::string& out) const;
    // Everything GetPlaytime's text depends on, as shown: equal keys give equal texts, so the HUD
    // formats the time again only when the key changes.
    struct PlaytimeKey {
        bool winScreen = false, milliseconds = false, lapCounter = false;
        int resetStage = 0, lapCount = 0;
        double playtime = 0, totalLapTime = 0;  // exact with milliseconds, whole seconds without
        bool operator==(const PlaytimeKey&) const = default;
    };
    PlaytimeKey GetPlaytimeKey() const;
    std::string GetBestTime() const;
    std::string GetTimeString(double time) const;
    std::string GetLapCounter() const;
    void WriteLapCounter(std::string& out) const;
    bool SaveBestTime();
    // Ends the run's current segment: at a stage's end trigger, and at the run's end.
    void SplitSegment();

    // Stored options.
    void RestoreSettings();
    void SaveShowMilliseconds(bool show);
    void SaveShowBestTimeSetting(bool show);
    void SaveShowLaps(bool show);
    void SaveShowSplits(bool show);
    void ResetStoredSettings();

private:
    engine::Routine SwapScene(int sceneIndex, std::string sceneName);
    int sceneLoadedToken_ = 0;
    // Parts of the time label, kept between writes so they need no new memory.
    mutable std::string _practiceText, _lapText;
};
