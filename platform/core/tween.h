#pragma once
// The tweening service: moves, scales and turns transforms, runs a float through a setter, and
// makes delayed calls, all advanced once per frame by the engine.
//
//   Current().tweens().Scale(model->transform(), {1.25f, 1.25f, 1}, 0.25f).SetEase(Ease::Punch);
//   Current().tweens().Value(alpha, 1, 0.5f, [this](float a) { SetAlpha(a); }, &gameObject())
//       .SetDelay(0.5f).OnComplete([this] { Done(); });
//
// Timing. A tween joins at the first update after it was made (so a zero delay still waits for
// that update, and one made inside a callback starts at the next frame). Delays and durations
// count scaled time unless the tween ignores the time scale; time left over when a delay runs
// out carries into the tween. A zero delay or zero duration is served even while the time scale
// is 0; anything longer stands still then.
//
// Ownership. A transform tween belongs to the transform's object; value tweens and delayed calls
// may name an owner. Tweens run whether their object is active or not (a fade may be what
// activates it). A tween whose owner is destroyed ends silently: no further updates, no
// completion. Cancelling an object's tweens leaves those of its children alone.
//
// Callbacks may start, cancel or query tweens and destroy objects. A finishing tween leaves the
// running set before its completion runs, so the completion can start a new tween on the same
// object without finding the old one. Cancelling with completions runs the completion actions
// only; the tweened values stay where they are. Cancels reach the tweens that existed when they
// were called, not those started by the completions they run.
#include <cstdint>
#include <vector>

#include "platform/core/callback.h"
#include "platform/core/ease.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {

class TweenService;

// Names one tween and sets it up. Every setter answers the handle again so they chain; once the
// tween has ended (finished, cancelled or lost its owner) they do nothing. A handle is valid
// for the life of the engine that made it.
class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& SetEase(Ease ease);
    // Seconds before the tween starts; has no effect once it has started.
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetIgnoreTimeScale(bool ignore = true);
    // Goes to the target and back `roundTrips` times, then completes at its start; -1 forever.
    TweenHandle& SetPingPong(int roundTrips = -1);
    // An explicit start instead of the value the target has when the tween starts. The float
    // form sets every axis (a uniform scale, a rotation, a value).
    TweenHandle& SetFrom(Vec3 from);
    TweenHandle& SetFrom(float from);
    // When the delay is over, before the first change.
    TweenHandle& OnStart(Callback<void()> action);
    // After every change: a value tween passes its value, the others their eased progress
    // (0 at the start, 1 at the target).
    TweenHandle& OnUpdate(Callback<void(float)> action);
    TweenHandle& OnComplete(Callback<void()> action);

    void Cancel(bool runCompletion = false);
    // True until the tween has ended; a tween still in its delay is running.
    bool IsRunning() const;
    uint32_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }

private:
    friend class TweenService;
    TweenHandle(TweenService* service, uint32_t id) : service_(service), id_(id) {}
    TweenService* service_ = nullptr;
    uint32_t id_ = 0;
};

class TweenService {
public:
    TweenService();
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    TweenHandle MoveLocal(Transform& target, Vec3 to, float time);
    TweenHandle Move(Transform& target, Vec3 worldTo, float time);  // world position
    TweenHandle Scale(Transform& target, Vec3 to, float time);      // local scale
    TweenHandle Rotate(Transform& target, float toDegrees, float time);  // local rotation
    TweenHandle Value(float from, float to, float time, Callback<void(float)> setter,
                      GameObject* owner = nullptr);
    TweenHandle DelayedCall(float seconds, Callback<void()> action, GameObject* owner = nullptr,
                            bool ignoreTimeScale = false);

    void Cancel(GameObject* owner, bool runCompletions = false);
    void Cancel(const TweenHandle& handle, bool runCompletion = false);
    void CancelAll(bool runCompletions = false);
    // Whether any tween or delayed call of this object has not ended yet.
    bool IsTweening(const GameObject* owner) const;
    bool IsRunning(uint32_t id) const;
    // Tweens that have not ended.
    size_t Count() const;

    // Called by the engine once per frame, after routines and before late updates.
    void Update(float scaledDelta, float unscaledDelta);

private:
    friend class TweenHandle;

    enum class Kind : uint8_t { MoveLocal, MoveWorld, ScaleLocal, RotateLocal, Value, Call };

    struct Tween {
        uint32_t id = 0;
        Kind kind = Kind::Call;
        Transform* target = nullptr;        // transform tweens; lives as long as the owner
        const GameObject* ownerKey = nullptr;  // matched by Cancel and IsTweening
        Ref<GameObject> owner;
        bool hasOwner = false;
        Vec3 from{}, to{};
        bool fromSet = false;
        float duration = 0;
        float delay = 0;
        float elapsed = 0;  // time into the current leg
        Ease ease = Ease::Linear;
        int pingPong = 0;   // round trips left; -1 forever
        bool backward = false;
        bool ignoreTimeScale = false;
        bool started = false;
        bool ended = false;
        Callback<void(float)> setter;
        Callback<void()> onStart;
        Callback<void(float)> onUpdate;
        Callback<void()> onComplete;
    };

    TweenHandle Add(Kind kind, Transform* target, GameObject* owner, Vec3 to, float time);
    Tween* Find(uint32_t id);
    const Tween* Find(uint32_t id) const;
    static bool Gone(const Tween& t) { return t.ended || (t.hasOwner && !t.owner); }
    void Step(Tween& t, float dt);
    static Vec3 ReadStart(const Tween& t);
    static void Apply(Tween& t, float progress);
    // Ends `t` and, when asked, runs its completion. `t` may not be touched afterwards: the
    // completion may add tweens and move the storage.
    static void End(Tween& t, bool runCompletion);
    template <class Match>
    void CancelWhere(Match match, bool runCompletions);

    // Ordered by id in both. Tweens made since the last update wait in `added_`, so the running
    // set never grows while the update walks it.
    std::vector<Tween> running_;
    std::vector<Tween> added_;
    uint32_t nextId_ = 1;
};

}  // namespace engine
