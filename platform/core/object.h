#pragma once
// Scene objects, their transforms and components, and handles that know when their target is gone.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class GameObject;
class Component;
class Scene;
class FieldReader;
struct Collider;
struct Contact;

// Shared by an object and every handle to it; flips to false the moment the object is destroyed.
struct ObjectLife {
    bool alive = true;
};

// A handle to a scene object, a component or a transform. It never dangles: once the target is
// destroyed, get() answers nullptr, even before the memory is reclaimed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U>
    Ref(const Ref<U>& other) { Reset(other.get()); }

    void Reset(T* target) {
        ptr_ = target;
        life_ = target ? target->Life() : nullptr;
    }
    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    // True when the handle was given a target that has since been destroyed.
    bool IsDestroyed() const { return life_ && !life_->alive; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<ObjectLife> life_;
};

// 2D affine matrix: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Affine2 operator*(const Affine2& o) const;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 Inverse() const;
};

// Position, rotation (degrees, counter-clockwise about z) and scale, relative to the parent.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    const std::shared_ptr<ObjectLife>& Life() const;

    Vec3 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; Changed(); }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; Changed(); }
    void SetLocalScale(Vec3 s) { localScale_ = s; Changed(); }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;  // world, degrees
    void SetRotation(float worldDegrees);
    // SetPosition of x and y (z stays) and then SetRotation, to the very same values, as one
    // change: physics writes every moving body so after each step.
    void SetWorldPose(Vec2 world, float worldDegrees);
    Vec3 lossyScale() const;

    Vec2 right() const;  // world x axis of this object, unit length
    Vec2 up() const;
    Vec3 forward() const { return {0, 0, 1}; }

    Affine2 LocalMatrix() const;
    Affine2 WorldMatrix() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    // Re-parents this transform; with worldPositionStays the world pose is kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* Find(const std::string& childPath) const;

    // Bumped on every change of the local pose; lets systems notice moves made by game code.
    unsigned changeStamp() const { return changeStamp_; }

    // Watchers are things at or below this transform that rarely move (static colliders). A
    // change to a watched transform, or to one above it, bumps watchedMoves(), so the watchers
    // need looking at only when that number changed, not every step.
    void AddPoseWatchers(int count);
    static uint64_t watchedMoves() { return s_watchedMoves; }
    // The same for things that move with a physics body (bodies and the colliders on them): while
    // bodyMoves() stands still, nothing has moved any of them since physics last looked.
    void AddBodyWatchers(int count);
    static uint64_t bodyMoves() { return s_bodyMoves; }
    int bodyWatchers() const { return bodyWatchers_; }
    // Drawing may show an object at another world pose than its own: physics draws a moving body
    // between its last two steps. The draw pose holds until code moves this transform again.
    void SetDrawPose(Vec2 worldPosition, float worldDegrees);
    void ClearDrawPose() { hasDrawPose_ = false; }
    // The world matrix drawing uses: the nearest draw pose of this object or its parents carries
    // everything below it along. Without one it is the world matrix.
    Affine2 DrawMatrix() const;
    Vec3 drawPosition() const;
    // Whether this transform itself is drawn at a draw pose now.
    bool drawPoseHolds() const { return DrawPoseHolds(); }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    unsigned changeStamp_ = 0;
    bool DrawPoseHolds() const { return hasDrawPose_ && drawStamp_ == changeStamp_; }
    bool hasDrawPose_ = false;
    unsigned drawStamp_ = 0;
    Vec2 drawPosition_{};
    float drawRotation_ = 0;
    int poseWatchers_ = 0;  // at or below this transform
    static inline uint64_t s_watchedMoves = 0;
    int bodyWatchers_ = 0;  // at or below this transform
    static inline uint64_t s_bodyMoves = 0;
    // The local matrix costs a sine and a cosine, and every world pose below asks for it again:
    // it is kept until the local pose changes.
    mutable Affine2 localMatrix_;
    mutable bool localMatrixKept_ = false;
    // The world matrix is asked for by every world pose below and by drawing, many times a frame,
    // while few transforms move. It is kept, worked out in the order it always was (this level's
    // matrix first, then each level above it in turn), so a kept matrix has the same bits as a new
    // one. A transform keeps one only while its parent keeps one too, so a change forgets the kept
    // matrices below it and can stop at the first level that kept none.
    mutable Affine2 worldMatrix_;
    mutable bool worldMatrixKept_ = false;
    void ForgetWorldMatrices() {
        if (!worldMatrixKept_) return;
        worldMatrixKept_ = false;
        for (Transform* child : children_) child->ForgetWorldMatrices();
    }
    // The world z, summed from the root down as position() has always summed it.
    float WorldZ() const { return parent_ ? parent_->WorldZ() + localPosition_.z : localPosition_.z; }

    void Changed() {
        ++changeStamp_;
        localMatrixKept_ = false;
        ForgetWorldMatrices();
        if (poseWatchers_) ++s_watchedMoves;
        if (bodyWatchers_) ++s_bodyMoves;
    }
};

// An object's layer, read and written like an int. Writes that change it are counted, so physics
// notices a new layer without comparing every collider's layer every step.
class ObjectLayer {
public:
    // Explicit, so `flag ? object.layer : 3` is plainly an int.
    explicit ObjectLayer(int value = 0) : value_(value) {}
    ObjectLayer(const ObjectLayer&) = default;
    ObjectLayer& operator=(int value) {
        if (value != value_) {
            value_ = value;
            ++s_changes;
        }
        return *this;
    }
    ObjectLayer& operator=(const ObjectLayer& other) { return *this = other.value_; }
    operator int() const { return value_; }
    static uint64_t changes() { return s_changes; }

private:
    int value_;
    static inline uint64_t s_changes = 0;
};

class Engine;

class GameObject {
public:
    explicit GameObject(std::string name = "Object");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::shared_ptr<ObjectLife>& Life() const { return life_; }
    bool IsDestroyed() const { return !life_->alive; }

    std::string name;
    std::string id;  // the name other objects of the same content file reference it by
    ObjectLayer layer{0};

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    // Kept up to date by SetActive and re-parenting: every component loop asks it, every frame.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // Takes ownership of a component made elsewhere (the content loader does this).
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;  // depth-first, self first
    template <class T>
    T* GetComponentInParent() const;  // self first, then up
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    std::shared_ptr<ObjectLife> life_ = std::make_shared<ObjectLife>();
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    // Recomputes activeInHierarchy_ here and below, after this object's activity or parent changed.
    void RefreshHierarchyActivity();
};

// The per-frame hooks a component type has work in, and whether it hears physics notifications.
// The engine's loops and physics visit a component only for the hooks its type overrides; a type
// made where its hooks are unknown is visited for all.
enum ComponentHook : uint8_t {
    kHookStart = 1,
    kHookFixedUpdate = 2,
    kHookUpdate = 4,
    kHookLateUpdate = 8,
    kHookTouches = 16,  // any of the trigger and contact notifications
    kAllHooks = 31,
};

// Which of the physics notifications a component type overrides, one flag each: physics tells an
// object of a touch only when a component of it has the matching one.
enum TouchHook : uint8_t {
    kHearsTriggerEnter = 1,
    kHearsTriggerExit = 2,
    kHearsContactBegin = 4,
    kHearsContactStay = 8,
    kHearsContactEnd = 16,
    kHearsAllTouches = 31,
};

// A behaviour attached to a scene object. The engine calls the hooks; constructors must not touch
// the engine (content is built and checked before anything runs), OnCreate is the place for that.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    const std::shared_ptr<ObjectLife>& Life() const { return life_; }
    bool IsDestroyed() const { return !life_->alive; }

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return gameObject_->transform(); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && created_ && gameObject_->activeInHierarchy(); }

    // The type name used in content files; set when the component is made through the registry.
    const std::string& typeName() const { return typeName_; }

    // The hooks of this component's type that do something (ComponentHook flags).
    uint8_t hooks() const { return hooks_; }
    // The notifications of its type that do something (TouchHook flags); kHookTouches is set in
    // hooks() exactly when one is.
    uint8_t touchHooks() const { return touchHooks_; }
    // The engine that registered it, and its place in that engine's registration order (null
    // and 0 before it is registered).
    Engine* engine() const { return engine_; }
    uint64_t registrationOrder() const { return order_; }

    // Lists the fields that content files may set, by their names in code.
    virtual void Reflect(FieldReader& reader) {}

    // Hooks, in the order an object meets them.
    virtual void OnCreate() {}      // once, when the object is first active after the component is made
    virtual void OnEnable() {}      // each time the component becomes active and enabled
    virtual void OnStart() {}       // once, before the first OnUpdate
    virtual void OnFixedUpdate() {} // every physics step, before the world steps
    virtual void OnUpdate() {}      // every frame
    virtual void OnLateUpdate() {}  // every frame, after all updates, routines and tweens
    virtual void OnDisable() {}     // each time it stops being active and enabled
    virtual void OnDestroy() {}     // once, when destroyed (only if OnCreate ran)

    // Physics notifications, delivered after the step to the collider's and the body's objects.
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnContactBegin(const Contact& contact) {}
    virtual void OnContactStay(const Contact& contact) {}
    virtual void OnContactEnd(const Contact& contact) {}

protected:
    // A component whose OnUpdate has nothing to do until something hands it work (an emitter with
    // no sparks in the air) is passed by while it says so: the engine's update walk visits it
    // again from the call that ends the wait, in that frame if the walk has not passed it yet, as
    // enabling it would. Its other hooks run as ever.
    void SetUpdateIdle(bool idle);
    bool updateIdle() const { return updateIdle_; }

private:
    friend class Engine;
    friend class GameObject;
    friend class ComponentRegistry;
    template <class T, class... Args>
    friend std::unique_ptr<T> NewComponent(Args&&... args);
    std::shared_ptr<ObjectLife> life_ = std::make_shared<ObjectLife>();
    GameObject* gameObject_ = nullptr;
    std::string typeName_;
    bool enabled_ = true;
    bool created_ = false;     // OnCreate has run
    bool started_ = false;     // OnStart has run
    bool enabledSeen_ = false; // OnEnable has run more recently than OnDisable
    bool running_ = false;     // in the engine's lists of its hooks: alive, created, active and enabled
    bool updateIdle_ = false;  // out of the update list while running (SetUpdateIdle)
    uint8_t hooks_ = kAllHooks;
    uint8_t touchHooks_ = kHearsAllTouches;
    Engine* engine_ = nullptr; // the engine that registered it
    uint64_t order_ = 0;       // its place in the engine's registration order
};

// A type keeps Component's empty hook when naming the hook gives Component's own member. A hook
// that the type declared protected or private cannot be named here: that too is its own.
template <class T> concept KeepsEmptyStart = requires { requires std::is_same_v<decltype(&T::OnStart), void (Component::*)()>; };
template <class T> concept KeepsEmptyFixedUpdate = requires { requires std::is_same_v<decltype(&T::OnFixedUpdate), void (Component::*)()>; };
template <class T> concept KeepsEmptyUpdate = requires { requires std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>; };
template <class T> concept KeepsEmptyLateUpdate = requires { requires std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>; };

template <class T> concept KeepsEmptyTriggerEnter = requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>; };
template <class T> concept KeepsEmptyTriggerExit = requires { requires std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>; };
template <class T> concept KeepsEmptyContactBegin = requires { requires std::is_same_v<decltype(&T::OnContactBegin), void (Component::*)(const Contact&)>; };
template <class T> concept KeepsEmptyContactStay = requires { requires std::is_same_v<decltype(&T::OnContactStay), void (Component::*)(const Contact&)>; };
template <class T> concept KeepsEmptyContactEnd = requires { requires std::is_same_v<decltype(&T::OnContactEnd), void (Component::*)(const Contact&)>; };

template <class T>
constexpr uint8_t TouchHooksOf() {
    static_assert(std::is_base_of_v<Component, T>);
    uint8_t hooks = 0;
    if constexpr (!KeepsEmptyTriggerEnter<T>) hooks |= kHearsTriggerEnter;
    if constexpr (!KeepsEmptyTriggerExit<T>) hooks |= kHearsTriggerExit;
    if constexpr (!KeepsEmptyContactBegin<T>) hooks |= kHearsContactBegin;
    if constexpr (!KeepsEmptyContactStay<T>) hooks |= kHearsContactStay;
    if constexpr (!KeepsEmptyContactEnd<T>) hooks |= kHearsContactEnd;
    return hooks;
}

template <class T>
constexpr uint8_t HooksOf() {
    static_assert(std::is_base_of_v<Component, T>);
    uint8_t hooks = 0;
    if constexpr (!KeepsEmptyStart<T>) hooks |= kHookStart;
    if constexpr (!KeepsEmptyFixedUpdate<T>) hooks |= kHookFixedUpdate;
    if constexpr (!KeepsEmptyUpdate<T>) hooks |= kHookUpdate;
    if constexpr (!KeepsEmptyLateUpdate<T>) hooks |= kHookLateUpdate;
    if constexpr (TouchHooksOf<T>() != 0) hooks |= kHookTouches;
    return hooks;
}

// Makes a component that knows which hooks its type has.
template <class T, class... Args>
std::unique_ptr<T> NewComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->hooks_ = HooksOf<T>();
    component->touchHooks_ = TouchHooksOf<T>();
    return component;
}

inline const std::shared_ptr<ObjectLife>& Transform::Life() const { return owner_->Life(); }

// ---- templates ----

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto component = NewComponent<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
}

// dynamic_cast<T*>, quicker for the components that are not a T. A search for a component asks
// every component it passes, and dynamic_cast compares the type names of each one's bases with
// strcmp before it can say no: game code searches every frame (a widget for its canvas, a hit for
// its actor), and those refusals were a good part of a frame. Whether a type is a T never changes,
// so each thread remembers the last answer for a few of the types it met, found by the address of
// their type_info; a type that is a T still goes through dynamic_cast, which finds it at once.
template <class T>
T* CastComponent(Component* component) {
    struct Seen {
        const std::type_info* type = nullptr;
        bool isT = false;
    };
    static thread_local Seen seen[32];
    const std::type_info* type = &typeid(*component);
    Seen& s = seen[(reinterpret_cast<uintptr_t>(type) >> 3) % 32];
    if (s.type != type) s = {type, dynamic_cast<T*>(component) != nullptr};
    return s.isT ? dynamic_cast<T*>(component) : nullptr;
}

// The type is asked first: it is known from the component's own memory, while whether it is
// still alive lies in a block of its own, one more read from far away for each component passed.
template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = CastComponent<T>(c.get()); t && c->life_->alive) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (auto* t = CastComponent<T>(c.get()); t && c->life_->alive) out.push_back(t);
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents(out);
    for (Transform* child : transform_.children())
        child->gameObject().GetComponentsInChildren(out, includeInactive);
}

}  // namespace engine
