/*
 * Runs the life of scene objects and the order of work in a frame. Objects come in through Adopt,
 * which links, registers and activates them; RefreshRunning then keeps their components in the
 * hook lists that Frame walks. Destroying marks things dead and takes them out of those lists,
 * while the memory stays until Reclaim at the end of the frame, so a walk in progress doesn't lose
 * what it stands on. LoadScene and the asynchronous requests wait for ProcessSceneWork at the
 * start of a later frame, while LoadSceneNow acts at once.
 */
#include "platform/app/engine.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "platform/audio/system.h"
#include "platform/content/content.h"
#include "platform/content/content_hash.h"
#include "platform/content/json_node.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/core/tween.h"

namespace engine {

// Members are initialised in the order of their declaration, and random is declared before
// options_, so the seed is read before options is moved from.
Engine::Engine(EngineOptions options) : random(options.seed), options_(std::move(options)) {
    // This engine becomes current before its services are built, so they can reach it while they
    // start. The one it displaces is put back by the destructor, so nested engines must end in
    // reverse order.
    previous_ = s_current;
    s_current = this;
    ads = std::make_unique<LoggingAdService>(app);
    walkStack_.reserve(256);
    settings_ = std::make_unique<SettingsStore>(options_.settingsPath);
    assets_ = std::make_unique<Assets>(options_.contentDir);
    tweens_ = std::make_unique<TweenService>();
    physics_ = std::make_unique<PhysicsWorld>(*this);
    renderer_ = std::make_unique<Renderer>(*this, options_);
    audio_ = std::make_unique<AudioSystem>(options_.audio);
    loader_ = std::make_unique<ContentLoader>(*assets_);
    loader_->SetBuildList(&buildList_);
    // Problems with build.json are collected, not thrown: the engine still comes up, and
    // ValidateContent reports them later.
    if (!options_.contentDir.empty()) {
        std::string error;
        if (ContentNode buildNode = assets_->Json("build.json", error)) {
            const nlohmann::json* build = &JsonOf(buildNode);
            if (build->contains("scenes") && (*build)["scenes"].is_array()) {
                const auto& scenes = (*build)["scenes"];
                // A bad entry is reported and left out, so later ones move up: if scenes[1] is a
                // number, the path at scenes[2] gets build index 1.
                for (size_t i = 0; i < scenes.size(); ++i) {
                    if (scenes[i].is_string()) buildList_.push_back(scenes[i].get<std::string>());
                    else contentErrors_.push_back("build.json: scenes[" + std::to_string(i) + "]: expected a scene path, got " + scenes[i].dump());
                }
            } else if (build->contains("scenes")) {
                contentErrors_.push_back("build.json: scenes: expected an array of scene paths");
            }
            if (build->contains("pixelsPerUnit")) {
                // Sizes are divided by it: zero or a negative scale would make every sprite
                // infinite or upside down.
                const auto& ppu = (*build)["pixelsPerUnit"];
                double value = ppu.is_number() ? ppu.get<double>() : 0;
                // A refused value leaves the scale that Assets already has. 64 is taken; 0, -1,
                // 2000000 and the string "64" are reported.
                if (ppu.is_number() && value > 0 && value <= 1e6) assets_->pixelsPerUnit = static_cast<float>(value);
                else contentErrors_.push_back("build.json: pixelsPerUnit: expected a number of pixels per unit above 0, got " + ppu.dump());
            }
            std::string layerError = LayerTable::Configure(buildNode);
            if (!layerError.empty()) contentErrors_.push_back(layerError);
        } else {
            contentErrors_.push_back(error);
        }
    }
}

Engine::~Engine() {
    // Destroy everything while the services still exist, so OnDestroy hooks can use them.
    routines_.StopAllEverywhere();
    // Starting from objects without a parent is enough, since DestroyTree goes down to their
    // children.
    for (auto& obj : objects_)
        if (!obj->IsDestroyed() && !obj->transform().parent()) DestroyTree(*obj);
    routines_.Collect();
    // The objects own their components, so both are freed here, ahead of the services; components_
    // holds plain pointers and has nothing to free.
    objects_.clear();
    components_.clear();
    // The loader was built on *assets_, so it goes before assets_ does.
    loader_.reset();
    tweens_.reset();
    physics_.reset();
    renderer_.reset();
    audio_.reset();
    assets_.reset();
    settings_.reset();
    // Put back last, so destructors run above still find this engine as the current one.
    s_current = previous_;
}

// ---------------------------------------------------------------- objects

GameObject* Engine::CreateObject(const std::string& name, Scene* scene) {
    ObjectTree tree;
    tree.objects.push_back(std::make_unique<GameObject>(name));
    tree.roots.push_back(tree.objects.back().get());
    return Adopt(std::move(tree), scene);
}

// Takes ownership of the tree's objects and returns the first root, or null for an empty tree.
// Without a scene given, it takes the parent's, or the active one when there is no parent, and
// falls back on the keep-alive scene. Hooks run before it returns, so the root handed back may
// already be destroyed.
GameObject* Engine::Adopt(ObjectTree tree, Scene* scene, Transform* parent) {
    if (tree.roots.empty()) return nullptr;
    if (!scene) scene = parent ? parent->gameObject().scene() : active_;
    if (!scene) scene = FindOrMakeKeepAliveScene();
    for (auto& o : tree.objects) {
        o->scene_ = scene;
        objects_.push_back(std::move(o));
    }
    // Link every root first, then create: OnCreate may look for any object of the tree.
    for (GameObject* root : tree.roots) {
        if (parent) {
            root->transform().parent_ = parent;
            // Matrices worked out before the link took no account of this parent.
            root->transform().ForgetWorldMatrices();
            parent->children_.push_back(&root->transform());
            // The parent takes on the watcher counts of the subtree; Destroy takes them off again
            // when it unlinks.
            parent->AddPoseWatchers(root->transform().poseWatchers_);
            parent->AddBodyWatchers(root->transform().bodyWatchers_);
            root->RefreshHierarchyActivity();
        } else {
            scene->roots.push_back(root);
        }
        RegisterTree(*root);
    }
    // A hook of one root may have destroyed a later one, which is still allocated and can be
    // asked.
    for (GameObject* root : tree.roots)
        if (!root->IsDestroyed()) RefreshActivity(*root);
    return tree.roots.front();
}

// Numbers components parent before child: a root with two components and a child with one get 1, 2
// and 3 in a fresh engine. A set engine_ marks a component as registered, so a repeated call picks
// up just the newcomers. The number stays for life, and the hook lists insert and remove by it.
void Engine::RegisterTree(GameObject& object) {
    for (auto& c : object.components_)
        if (!c->engine_) {
            c->engine_ = this;
            c->order_ = ++registered_;
            components_.push_back(c.get());
            RefreshRunning(*c);
        }
    for (Transform* child : object.transform().children()) RegisterTree(child->gameObject());
}

// Brings hooks into line with the object's present activity: OnCreate once, when it is first
// active, then OnEnable or OnDisable on a change. enabledSeen_ remembers which of those two was
// sent last, so a repeated call sends nothing. A component that is disabled on an active object
// gets OnCreate alone.
void Engine::RefreshActivity(GameObject& object) {
    if (object.IsDestroyed() || !object.scene_) return;
    RegisterTree(object);
    bool active = object.activeInHierarchy();
    // Components are told in order; a hook may change activity again, so re-check as we go.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        // Fetched by index on each pass, since a hook may add a component and make the vector
        // reallocate; the component itself stays where it is.
        Component* c = object.components_[i].get();
        if (c->IsDestroyed()) continue;
        active = object.activeInHierarchy();
        if (active && !c->created_) {
            // Set before the hook, so a refresh started from inside OnCreate doesn't create the
            // component again.
            c->created_ = true;
            RefreshRunning(*c);
            c->OnCreate();
            if (c->IsDestroyed() || object.IsDestroyed()) return;
        }
        bool shouldBeEnabled = active && c->enabled_ && c->created_;
        if (shouldBeEnabled && !c->enabledSeen_) {
            c->enabledSeen_ = true;
            c->OnEnable();
        } else if (!shouldBeEnabled && c->enabledSeen_) {
            c->enabledSeen_ = false;
            c->OnDisable();
        }
        // Routines end when the object goes inactive; disabling just the component leaves them
        // running.
        if (!active) routines_.StopAll(c);
        if (object.IsDestroyed()) return;
    }
    // Children are walked from a copy, as a hook may re-parent or destroy one of them. The
    // copies stack up in one kept buffer (indices, not iterators: it may grow under a nested walk).
    size_t first = PushChildren(object);
    // The end is fixed before the walk, as nested levels push above it and cut back to it. With
    // two children at 5 and 6, end is 7; three grandchildren under the first use 7 to 9 and are
    // gone before 6 is read.
    for (size_t i = first, end = walkStack_.size(); i < end; ++i) {
        Transform* child = walkStack_[i];
        if (!child->gameObject().IsDestroyed()) RefreshActivity(child->gameObject());
    }
    walkStack_.resize(first);
}

// The caller must cut walkStack_ back to the returned index when its walk is done, or the levels
// above would walk on a stack that keeps growing.
size_t Engine::PushChildren(GameObject& object) {
    size_t first = walkStack_.size();
    const std::vector<Transform*>& children = object.transform().children();
    walkStack_.insert(walkStack_.end(), children.begin(), children.end());
    return first;
}

// running_ records whether the component was last put into the lists or taken out, so a call that
// finds no change stops early. The counter goes up before that test, because a registration counts
// even for a component that isn't running.
void Engine::RefreshRunning(Component& c) {
    ++s_runningChanges;
    bool running = c.engine_ == this && c.life_->alive && c.isActiveAndEnabled();
    if (running == c.running_) return;
    c.running_ = running;
    uint8_t hooks = c.hooks_;
    if (running) {
        // Updates wait for OnStart, so whatever updates goes through it, even with nothing to do
        // there, and joins the update walks only then: the walks need not ask each one.
        if (!c.started_ && (hooks & (kHookStart | kHookUpdate | kHookLateUpdate))) starting_.Insert(&c, c.order_);
        // Fixed updates don't wait for OnStart. FixedSteps comes before the start walk in Frame,
        // so a new component may get OnFixedUpdate first.
        if (hooks & kHookFixedUpdate) fixedUpdating_.Insert(&c, c.order_);
        // One that started earlier and was switched off goes straight back to its updates, without
        // a second OnStart.
        if (c.started_) JoinUpdateWalks(c);
    } else {
        // Remove may be given an order the list doesn't hold: a started component has left
        // starting_, and an idle one isn't in updating_.
        starting_.Remove(c.order_);
        if (hooks & kHookFixedUpdate) fixedUpdating_.Remove(c.order_);
        if (hooks & kHookUpdate) updating_.Remove(c.order_);
        if (hooks & kHookLateUpdate) lateUpdating_.Remove(c.order_);
    }
}

// Idleness keeps a component out of updating_ alone; its late updates go on.
void Engine::JoinUpdateWalks(Component& c) {
    if ((c.hooks_ & kHookUpdate) && !c.updateIdle_) updating_.Insert(&c, c.order_);
    if (c.hooks_ & kHookLateUpdate) lateUpdating_.Insert(&c, c.order_);
}

// For a component that isn't running or hasn't started, the flag by itself is enough, as
// JoinUpdateWalks reads it when the time comes.
void Engine::RefreshUpdateIdle(Component& c) {
    if (c.engine_ != this || !c.running_ || !c.started_ || !(c.hooks_ & kHookUpdate)) return;
    if (c.updateIdle_) updating_.Remove(c.order_);
    else updating_.Insert(&c, c.order_);
}

// One request gives one wake, since Frame empties the list at the first touch; a component that
// goes idle again must ask again. The list holds handles, so one destroyed while waiting is passed
// over.
void Engine::WakeOnTouch(Component& c) { touchWaiters_.push_back(&c); }

// Sends the hook but doesn't write the flag. Enabling a component before its OnCreate sends
// nothing here; RefreshActivity sends OnEnable once it has been created.
void Engine::SetComponentEnabled(Component& c, bool enabled) {
    bool shouldBeEnabled = enabled && c.created_ && c.gameObject().activeInHierarchy();
    if (shouldBeEnabled && !c.enabledSeen_) {
        c.enabledSeen_ = true;
        c.OnEnable();
    } else if (!shouldBeEnabled && c.enabledSeen_) {
        c.enabledSeen_ = false;
        c.OnDisable();
    }
}

// OnDisable comes while the component still counts as alive. Then alive goes false, so
// RefreshRunning takes it out of the hook lists before OnDestroy runs. A component that never had
// OnCreate gets no OnDestroy.
void Engine::DestroyComponent(Component& c) {
    if (c.IsDestroyed()) return;
    routines_.StopAll(&c);
    if (c.enabledSeen_) {
        c.enabledSeen_ = false;
        c.OnDisable();
    }
    bool created = c.created_;
    c.life_->alive = false;
    RefreshRunning(c);
    if (created) c.OnDestroy();
    reclaimDue_ = true;
}

// Marks the subtree dead but leaves its links standing. Destroy unlinks just the top object, as
// everything below goes with it.
void Engine::DestroyTree(GameObject& object) {
    if (object.IsDestroyed()) return;
    // Children first, as they were; then this object's components; then the object.
    size_t first = PushChildren(object);
    for (size_t i = first, end = walkStack_.size(); i < end; ++i) DestroyTree(walkStack_[i]->gameObject());
    walkStack_.resize(first);
    for (auto& c : object.components_) DestroyComponent(*c);
    object.life_->alive = false;
    reclaimDue_ = true;
}

void Engine::Destroy(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    DestroyTree(*object);
    // Unlink from the parent or the scene now, so nothing walks into it.
    if (Transform* p = object->transform().parent()) {
        auto& siblings = p->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object->transform()), siblings.end());
        // Takes the subtree's counts off the parent: one with 2 pose watchers adds -2.
        p->AddPoseWatchers(-object->transform().poseWatchers_);
        p->AddBodyWatchers(-object->transform().bodyWatchers_);
        object->transform().parent_ = nullptr;
        object->transform().ForgetWorldMatrices();
        object->RefreshHierarchyActivity();
    } else if (object->scene_) {
        auto& roots = object->scene_->roots;
        roots.erase(std::remove(roots.begin(), roots.end(), object), roots.end());
    }
}

void Engine::Destroy(Component* component) {
    if (component) DestroyComponent(*component);
}

// Made on first need, then kept as long as the engine: DoUnload refuses it, and a single load
// passes over it.
Scene* Engine::FindOrMakeKeepAliveScene() {
    if (keepAlive_) return keepAlive_;
    auto scene = std::make_unique<Scene>();
    scene->name = "KeepAlive";
    scene->isLoaded = true;
    keepAlive_ = scene.get();
    scenes_.push_back(std::move(scene));
    return keepAlive_;
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    // Only roots move; a child is kept with its root.
    if (object->transform().parent()) object->transform().SetParent(nullptr, true);
    Scene* keep = FindOrMakeKeepAliveScene();
    if (object->scene_ == keep) return;
    if (object->scene_) {
        auto& roots = object->scene_->roots;
        roots.erase(std::remove(roots.begin(), roots.end(), object), roots.end());
    }
    keep->roots.push_back(object);
    // The whole subtree changes scene, not just its root: a child left with the old scene would
    // point at freed memory once DoUnload erases it.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->scene_ = keep;
        for (Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
    }
}

// A template that fails to load throws before Adopt is reached, so no half-built object joins the
// scene.
GameObject* Engine::Instantiate(const std::string& templatePath, Vec3 position, float rotation, Transform* parent) {
    ObjectTree tree = loader_->LoadTemplate(templatePath);
    GameObject* root = tree.roots.front();
    // Placed before the components are created, so OnCreate sees the final pose.
    if (parent) {
        // The pose is given in world terms and stored relative to the parent: asking for rotation
        // 120 under a parent at 90 stores 30.
        root->transform().SetLocalPosition(parent->InverseTransformPoint(position));
        root->transform().SetLocalRotation(rotation - parent->rotation());
    } else {
        root->transform().SetLocalPosition(position);
        root->transform().SetLocalRotation(rotation);
    }
    return Adopt(std::move(tree), parent ? parent->gameObject().scene() : active_, parent);
}

// ---------------------------------------------------------------- scenes

int Engine::BuildIndexOf(const std::string& pathOrName) const {
    // Matches the full path or the file name without folder and extension, so "Level1" finds
    // "scenes/Level1.json". The first match wins; where two folders hold the same name, the full
    // path picks the second.
    for (size_t i = 0; i < buildList_.size(); ++i) {
        const std::string& p = buildList_[i];
        if (p == pathOrName) return static_cast<int>(i);
        std::string stem = std::filesystem::path(p).stem().string();
        if (stem == pathOrName) return static_cast<int>(i);
    }
    return -1;
}

// Holds one index, so a second call before the next frame replaces the first. A negative index
// counts as no request; one past the end makes that frame throw from DoLoad.
void Engine::LoadScene(int buildIndex) { pendingSingleLoad_ = buildIndex; }

void Engine::LoadSceneNow(int buildIndex) { DoLoad(buildIndex, SceneLoadMode::Single); }

std::shared_ptr<AsyncOperation> Engine::LoadSceneAdditiveAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    pendingLoads_.push_back({buildIndex, SceneLoadMode::Additive, op});
    return op;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAdditiveAsync(const std::string& pathOrName) {
    int index = BuildIndexOf(pathOrName);
    if (index < 0) {
        Log::Error("No scene named '" + pathOrName + "' in the build list");
        auto op = std::make_shared<AsyncOperation>();
        return op;  // never done: the caller waits, as it would for a scene that cannot be found
    }
    return LoadSceneAdditiveAsync(index);
}

// A scene that is null or already unloaded still ends as done: DoUnload finds no match and
// returns, and the operation is completed all the same.
std::shared_ptr<AsyncOperation> Engine::UnloadSceneAsync(Scene* scene) {
    auto op = std::make_shared<AsyncOperation>();
    pendingUnloads_.push_back({scene, op});
    return op;
}

int Engine::AddSceneLoadedListener(std::function<void(Scene&, SceneLoadMode)> listener) {
    // Tokens count up and aren't used again, so removing with an old one can't hit a newer
    // listener.
    int token = nextListenerToken_++;
    sceneLoadedListeners_.push_back({token, std::move(listener)});
    return token;
}

void Engine::RemoveSceneLoadedListener(int token) {
    auto& l = sceneLoadedListeners_;
    l.erase(std::remove_if(l.begin(), l.end(), [&](auto& p) { return p.first == token; }), l.end());
}

void Engine::DoUnload(Scene* scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
    if (it == scenes_.end() || scene == keepAlive_) return;
    // Copied, because Destroy erases each root from scene->roots as the loop goes.
    std::vector<GameObject*> roots = scene->roots;
    for (GameObject* r : roots) Destroy(r);
    scene->isLoaded = false;
    if (active_ == scene) active_ = nullptr;
    scenes_.erase(it);
    // The earliest loaded of the remaining scenes becomes active; the keep-alive scene is passed
    // over, so there may be none.
    if (!active_)
        for (auto& s : scenes_)
            if (s.get() != keepAlive_) { active_ = s.get(); break; }
}

void Engine::DoLoad(int buildIndex, SceneLoadMode mode) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size()))
        throw ContentError("build.json: scenes[" + std::to_string(buildIndex) + "]: no scene with this build index");
    const std::string& path = buildList_[buildIndex];
    // Build first: a broken file must not leave the old scenes half torn down.
    ObjectTree tree = loader_->LoadSceneFile(path);
    if (mode == SceneLoadMode::Single) {
        // Gathered first, since DoUnload erases from scenes_.
        std::vector<Scene*> old;
        for (auto& s : scenes_)
            if (s.get() != keepAlive_) old.push_back(s.get());
        for (Scene* s : old) DoUnload(s);
    }
    auto scene = std::make_unique<Scene>();
    scene->buildIndex = buildIndex;
    scene->path = path;
    scene->name = std::filesystem::path(path).stem().string();
    Scene* raw = scene.get();
    scenes_.push_back(std::move(scene));
    // Set before Adopt, so objects that OnCreate makes without naming a scene land in the new one.
    // An additive load leaves the active scene alone unless there is none.
    if (mode == SceneLoadMode::Single || !active_) active_ = raw;
    raw->isLoaded = true;
    Adopt(std::move(tree), raw);
    // Listeners hear of the scene after its active objects had OnCreate and before their OnStart.
    // The walk uses a copy, as a listener may add or remove others: one added now waits for the
    // next load, and one removed is caught by the check against the live list.
    auto listeners = sceneLoadedListeners_;
    for (auto& [token, fn] : listeners) {
        // Captured by name: clang refuses lambdas that capture a structured binding.
        const auto& id = token;
        bool stillThere = std::any_of(sceneLoadedListeners_.begin(), sceneLoadedListeners_.end(),
                                      [&](auto& p) { return p.first == id; });
        if (stillThere) fn(*raw, mode);
    }
}

void Engine::ProcessSceneWork() {
    if (pendingSingleLoad_ >= 0) {
        int index = pendingSingleLoad_;
        // Cleared before the load, so a LoadScene called by a hook of the new scene is kept for
        // the next frame, and a load that throws isn't tried again.
        pendingSingleLoad_ = -1;
        // Waiting requests are dropped with the scenes they were meant for, and their operations
        // stay not done.
        pendingLoads_.clear();
        pendingUnloads_.clear();
        DoLoad(index, SceneLoadMode::Single);
        return;
    }
    // Asynchronous work completes one request per frame, in the order it was asked for.
    if (!pendingUnloads_.empty()) {
        // Unloads go ahead of loads: with one unload and two loads waiting, the loads take the two
        // frames after this one. The request is copied out and erased first, as hooks run by
        // DoUnload may queue more and move the vector.
        PendingUnload u = pendingUnloads_.front();
        pendingUnloads_.erase(pendingUnloads_.begin());
        DoUnload(u.scene);
        u.op->progress = 1;
        u.op->isDone = true;
        return;
    }
    if (!pendingLoads_.empty()) {
        PendingLoad l = pendingLoads_.front();
        pendingLoads_.erase(pendingLoads_.begin());
        DoLoad(l.buildIndex, l.mode);
        l.op->progress = 1;
        l.op->isDone = true;
    }
}

// ---------------------------------------------------------------- the frame

void Engine::FixedSteps() {
    // Scaled time is saved up and spent in whole steps: with a step of 0.02 and 0.05 in hand, two
    // steps run and 0.01 stays for the next frame.
    time.accumulator += time.frameDeltaTime;
    int steps = 0;
    // The small margin lets a step run when rounding left the sum just short of it. timeScale is
    // asked on each pass, so a hook that pauses the game also stops the remaining steps.
    while (time.accumulator + 1e-6f >= time.fixedDeltaTime && time.timeScale > 0) {
        if (steps == time.maxCatchUpSteps) {
            time.accumulator = 0;  // too far behind: drop the debt rather than spiral
            break;
        }
        time.accumulator -= time.fixedDeltaTime;
        time.inFixedStep = true;
        // The hooks go before the physics step, so what they set on bodies counts in this very
        // step. fixedTime moves on after both.
        fixedUpdating_.Walk([](Component* c) { c->OnFixedUpdate(); });
        physics_->Step(time.fixedDeltaTime);
        time.fixedTime += time.fixedDeltaTime;
        time.inFixedStep = false;
        ++steps;
    }
}

void Engine::Frame(float realDelta) {
    // A long stall counts as maximumDeltaTime at most and a negative delta as 0, for unscaled time
    // too.
    float dt = std::clamp(realDelta, 0.0f, time.maximumDeltaTime);
    time.unscaledDeltaTime = dt;
    time.frameDeltaTime = dt * time.timeScale;
    time.time += time.frameDeltaTime;
    time.unscaledTime += dt;
    ++time.frameCount;
    // Done ahead of the update walk, so a woken component updates in this same frame.
    if (!touchWaiters_.empty() && input.touchCount() > 0) {
        for (const Ref<Component>& waiter : touchWaiters_)
            if (Component* c = waiter.get()) c->SetUpdateIdle(false);
        touchWaiters_.clear();
    }

    double phaseStart = profile.enabled ? ProfileClock() : 0;
    if (profile.enabled) profile.Clear();
    ProcessSceneWork();
    double fixedStart = profile.enabled ? ProfileClock() : 0;
    FixedSteps();
    double updateStart = profile.enabled ? ProfileClock() : 0;
    if (profile.enabled) {
        profile.fixedSteps = updateStart - fixedStart;
        // Update time is measured in two stretches, with the rest added before the late updates.
        // Scene work of 2 ms, steps of 3 ms and updates of 4 ms give fixedSteps 3 and update 6.
        profile.update = fixedStart - phaseStart;
    }
    // Frames come faster than steps: what is drawn (and what the camera follows) sits between
    // the last two steps, so nothing stands still for a frame while the rest moves on.
    physics_->UpdateDrawPoses(time.accumulator / time.fixedDeltaTime);

    // First frames: every component that is running and has not started does so now.
    // One that began to run after this walk passed it starts next frame.
    starting_.Walk([this](Component* c) {
        // All three changes come before OnStart. If the hook disables its own component,
        // RefreshRunning can take it out of the update lists, and enabling it later won't start it
        // twice. Its first OnUpdate follows in this frame.
        c->started_ = true;
        starting_.Remove(c->order_);
        JoinUpdateWalks(*c);
        c->OnStart();
    });
    updating_.Walk([](Component* c) { c->OnUpdate(); });
    routines_.ResumeFrameWaits(time.frameCount, time.frameDeltaTime, time.unscaledDeltaTime);
    tweens_->Update(time.frameDeltaTime, time.unscaledDeltaTime);
    double lateStart = profile.enabled ? ProfileClock() : 0;
    if (profile.enabled) profile.update += lateStart - updateStart;
    // Late updates follow routines and tweens, so they see where those have moved things this
    // frame.
    lateUpdating_.Walk([](Component* c) { c->OnLateUpdate(); });
    routines_.ResumeEndOfFrame(time.frameCount);
    audio_->Update();
    routines_.Collect();
    // Frees memory, so it must stay behind the walks above, which may still hold pointers to what
    // died.
    Reclaim();
    // Looked at after the hooks have run, so settings changed together in a frame can go out in
    // one save.
    if (settings_->saveRequested()) settings_->SaveInBackground();
    settings_->ReportBackgroundFailures();
    if (profile.enabled) profile.lateUpdate = ProfileClock() - lateStart;
}

const std::string& Engine::gameplayContentHash() {
    if (!gameplayContentHashed_) {
        // The flag, not the string, says that the work was done: a failure leaves the hash empty
        // and isn't tried again on later calls.
        gameplayContentHashed_ = true;
        std::string error;
        if (!GameplayContentHash(options_.contentDir, gameplayContentHash_, error)) gameplayContentHash_.clear();
    }
    return gameplayContentHash_;
}

void Engine::Reclaim() {
    if (!reclaimDue_) return;
    reclaimDue_ = false;
    // The plain pointers go first, as the test reads each component and needs it still allocated.
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [](Component* c) { return !c->life_->alive; }),
                      components_.end());
    // Dead components of living objects go first, then dead objects with what they still hold.
    for (auto& obj : objects_) {
        auto& comps = obj->components_;
        comps.erase(std::remove_if(comps.begin(), comps.end(), [](auto& c) { return !c->life_->alive; }),
                    comps.end());
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->IsDestroyed(); }),
                   objects_.end());
}

// ---------------------------------------------------------------- content checks

void Engine::ValidateContent() {
    // Starts from what the constructor found and adds to it, so one run reports the problems
    // together, one to a line.
    std::vector<std::string> errors = contentErrors_;
    if (buildList_.empty()) errors.push_back("build.json: scenes: the build list is empty or missing");
    // A set, so a template named by several scenes is checked once.
    std::set<std::string> templates;
    for (const std::string& path : buildList_) {
        try {
            loader_->CheckSceneFile(path);  // read and reflected; nothing is decoded, nothing runs
        } catch (const ContentError& e) {
            errors.push_back(e.what());
        }
        // Done even when the check above failed, so a scene with one bad entry still has its
        // templates looked at.
        std::string error;
        if (ContentNode docNode = assets_->Json(path, error)) {
            const nlohmann::json* doc = &JsonOf(docNode);
            // Templates named anywhere in the scene are checked too.
            std::vector<const nlohmann::json*> stack{doc};
            while (!stack.empty()) {
                const nlohmann::json* j = stack.back();
                stack.pop_back();
                if (j->is_object()) {
                    for (auto& [key, value] : j->items()) {
                        // rfind from position 0 tests the start of the string:
                        // "templates/coin.json" counts, "old/templates/coin.json" doesn't.
                        if (value.is_string() && value.get<std::string>().rfind("templates/", 0) == 0)
                            templates.insert(value.get<std::string>());
                        stack.push_back(&value);
                    }
                } else if (j->is_array()) {
                    for (auto& value : *j) stack.push_back(&value);
                }
            }
        }
    }
    for (const std::string& t : templates) {
        try {
            loader_->CheckTemplate(t);
        } catch (const ContentError& e) {
            errors.push_back(e.what());
        }
    }
    if (!errors.empty()) {
        std::string all;
        for (auto& e : errors) all += (all.empty() ? "" : "\n") + e;
        throw ContentError(all);
    }
}

}  // namespace engine
