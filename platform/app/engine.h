#pragma once
// The engine: owns every scene object, runs the frame, and holds the services game code uses.
// One engine is current at a time (tests make their own); Engine::Current() reaches it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/hook_list.h"
#include "platform/content/assets.h"
#include "platform/input/input.h"
#include "platform/input/input_recorder.h"
#include "platform/input/replay_header.h"
#include "platform/core/object.h"
#include "platform/core/profile.h"
#include "platform/core/random.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"

namespace engine {

class PhysicsWorld;
class Renderer;
class AudioSystem;
class TweenService;
class ContentLoader;
struct ObjectTree;

// How a window is drawn. An accelerated renderer goes through the graphics driver; where that
// driver can only draw in software itself, the engine's own software drawing is cheaper to start
// and to run, and draws the same picture as the off-screen target.
enum class RendererChoice {
    Auto,         // software where the graphics driver would be a software one, else accelerated
    Accelerated,
    Software,
};

struct EngineOptions {
    std::string contentDir;         // folder holding build.json
    bool headless = true;           // no window: software drawing into an off-screen surface
    bool audio = false;             // open an audio device (falls back to silence)
    std::string settingsPath;       // empty: settings kept in memory only
    int width = 1280, height = 720; // window or off-screen size in pixels
    RendererChoice renderer = RendererChoice::Auto;  // for a window
    // The off-screen target as a high-density display has it: this many drawn pixels per pixel of
    // its size, which stays the unit of layout, the mouse and touches.
    float offscreenDensity = 1;
    uint32_t seed = 12345u;
};

class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Asked dozens of times a frame (every DeltaTime() among them): read where it is asked.
    static Engine& Current() { return *s_current; }
    static bool HasCurrent() { return s_current != nullptr; }

    const EngineOptions& options() const { return options_; }

    // ---- services ----
    Time time;
    Random random;
    Input input;
    Application app;
    FrameProfile profile;
    std::unique_ptr<AdService> ads;
    SettingsStore& settings() { return *settings_; }
    Assets& assets() { return *assets_; }
    RoutineScheduler& routines() { return routines_; }
    TweenService& tweens() { return *tweens_; }
    PhysicsWorld& physics() { return *physics_; }
    // Components registered so far; it grows whenever one joins, so caches of who has which
    // hooks know when to look again.
    uint64_t componentsRegistered() const { return registered_; }
    Renderer& renderer() { return *renderer_; }
    AudioSystem& audio() { return *audio_; }
    // Everything played since the start, when the program keeps it (it opens this in memory and
    // feeds it every frame): a run worth keeping is written from it as a replay.
    InputRecorder sessionInput;
    // The key bindings in effect when the session began (the program sets them): a replay written
    // from sessionInput carries them, since its keys do what these bindings made them do.
    std::vector<ReplayBinding> sessionBindings;
    // The fingerprint of the gameplay content (platform/content/content_hash.h) that replays
    // carry, worked out on first use; empty when the content cannot be read.
    const std::string& gameplayContentHash();

    // ---- objects ----
    // A new empty object, a root of `scene` (the active scene when null), already active.
    GameObject* CreateObject(const std::string& name = "Object", Scene* scene = nullptr);
    // Destroys an object with its children and components. Handles see it gone at once; the
    // memory is reclaimed at the end of the frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);
    // Builds an object tree from an entity template at a world position (throws ContentError).
    GameObject* Instantiate(const std::string& templatePath, Vec3 position, float rotation = 0,
                            Transform* parent = nullptr);
    // Adopts objects built elsewhere (the content loader) and creates their components. Returns
    // the first root.
    GameObject* Adopt(ObjectTree tree, Scene* scene, Transform* parent = nullptr);
    // Runs OnCreate/OnEnable or OnDisable for components whose object changed activity.
    void RefreshActivity(GameObject& object);
    void SetComponentEnabled(Component& component, bool enabled);
    // Puts a component into the lists of the hooks it runs, or takes it out, after its life, its
    // creation, its enabled flag or its object's activity changed.
    void RefreshRunning(Component& component);
    // Counts, across all engines, the times a component may have begun or stopped running or
    // been enabled, registered, destroyed or moved into or out of an active object: an answer
    // worked out from those (which camera is the main one) holds while the count stays.
    static uint64_t runningChanges() { return s_runningChanges; }
    // Puts a running component back into the update list or takes it out, after its
    // SetUpdateIdle.
    void RefreshUpdateIdle(Component& component);
    // Ends the update idleness of a component at the start of the first frame with a finger on
    // the screen: for one that has work only while fingers are down (a canvas tracking them).
    void WakeOnTouch(Component& component);

    // ---- scenes ----
    void SetBuildList(std::vector<std::string> scenePaths) { buildList_ = std::move(scenePaths); }
    const std::vector<std::string>& buildList() const { return buildList_; }
    int BuildIndexOf(const std::string& pathOrName) const;
    // Replaces every loaded scene (except kept-alive objects) by this one, at the next frame.
    void LoadScene(int buildIndex);
    // Loads a scene now, replacing all others; used at boot and by tests.
    void LoadSceneNow(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAdditiveAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAdditiveAsync(const std::string& pathOrName);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    Scene* activeScene() const { return active_; }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    // Subscribes to the scene-loaded notification; the token unsubscribes.
    int AddSceneLoadedListener(std::function<void(Scene&, SceneLoadMode)> listener);
    void RemoveSceneLoadedListener(int token);

    // ---- the frame ----
    // One frame of `realDelta` seconds: scene work, physics steps, updates, routines, tweens,
    // late updates, end-of-frame routines. Drawing is the back end's, after this returns.
    void Frame(float realDelta);
    // Physics steps of one frame, exposed for tests.
    void FixedSteps();

    // Checks every scene of the build list and every template they name; throws ContentError.
    void ValidateContent();
    const std::vector<Component*>& allComponents() const { return components_; }

private:
    struct PendingLoad {
        int buildIndex;
        SceneLoadMode mode;
        std::shared_ptr<AsyncOperation> op;
    };
    struct PendingUnload {
        Scene* scene;
        std::shared_ptr<AsyncOperation> op;
    };

    void CreateComponents(GameObject& object);
    // Puts a running component that has started into the update and late update lists it belongs in.
    void JoinUpdateWalks(Component& component);
    void RegisterTree(GameObject& object);
    void CreateTree(GameObject& object);
    void DestroyTree(GameObject& object);
    // Appends the object's children to walkStack_; answers where they start.
    size_t PushChildren(GameObject& object);
    void DestroyComponent(Component& component);
    void ProcessSceneWork();
    void DoLoad(int buildIndex, SceneLoadMode mode);
    void DoUnload(Scene* scene);
    void Reclaim();
    Scene* FindOrMakeKeepAliveScene();

    EngineOptions options_;
    std::string gameplayContentHash_;
    bool gameplayContentHashed_ = false;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<Assets> assets_;
    RoutineScheduler routines_;
    std::unique_ptr<TweenService> tweens_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<ContentLoader> loader_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // in creation order; dead entries removed at Reclaim
    // The children RefreshActivity and DestroyTree are walking, one run per level of the walk,
    // kept from walk to walk so showing or hiding a tree allocates nothing once it has room.
    std::vector<Transform*> walkStack_;
    uint64_t registered_ = 0;               // components registered so far: the next one's order
    // Running components by hook; `starting_` holds those whose OnStart is still to come.
    HookList starting_, fixedUpdating_, updating_, lateUpdating_;
    std::vector<Ref<Component>> touchWaiters_;  // WakeOnTouch
    bool reclaimDue_ = false;

    std::vector<std::string> buildList_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* keepAlive_ = nullptr;
    std::vector<PendingLoad> pendingLoads_;
    std::vector<PendingUnload> pendingUnloads_;
    int pendingSingleLoad_ = -1;
    std::vector<std::pair<int, std::function<void(Scene&, SceneLoadMode)>>> sceneLoadedListeners_;
    int nextListenerToken_ = 1;
    std::vector<std::string> contentErrors_;  // problems with build.json itself
    Engine* previous_ = nullptr;
    static inline uint64_t s_runningChanges = 0;
    static inline Engine* s_current = nullptr;
};

// Shorthands for the current engine.
inline Engine& Current() { return Engine::Current(); }
inline float DeltaTime() { return Engine::Current().time.deltaTime(); }

}  // namespace engine
