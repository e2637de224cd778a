/*
 * Runs timed changes of transforms and plain values, and delayed calls, from one update per frame.
 * New tweens wait in `added_` until the next Update moves them to `running_`, steps each one and
 * drops those that have ended. Handles hold only the service and an id, so every use looks the
 * tween up again. Both lists stay in id order, which the lookup by binary search relies on.
 * Callbacks may add or cancel tweens at any point, so the code checks whether a tween is gone
 * after each one.
 */
#include "platform/core/tween.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
// Frame times are summed in floats; a wait that is this close to done counts as done, so that
// thirty frames of 1/60 s make half a second.
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

// ---------------------------------------------------------------- handle

TweenHandle& TweenHandle::SetEase(Ease ease) {
    // As in the other setters, a handle whose tween is gone, or that has no service, changes
    // nothing and can still be chained.
    if (auto* t = service_ ? service_->Find(id_) : nullptr) t->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Once the tween has started, its delay is used up and a new one is ignored.
    if (auto* t = service_ ? service_->Find(id_) : nullptr)
        if (!t->started) t->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
    if (auto* t = service_ ? service_->Find(id_) : nullptr) t->ignoreTimeScale = ignore;
    return *this;
}

TweenHandle& TweenHandle::SetPingPong(int roundTrips) {
    // Any negative count becomes -1, which Step does not count down, so the tween goes back and
    // forth until it is cancelled.
    if (auto* t = service_ ? service_->Find(id_) : nullptr) t->pingPong = roundTrips < 0 ? -1 : roundTrips;
    return *this;
}

TweenHandle& TweenHandle::SetFrom(Vec3 from) {
    if (auto* t = service_ ? service_->Find(id_) : nullptr) {
        t->from = from;
        // With this set, Step keeps `from` instead of reading the target's state at the start.
        t->fromSet = true;
    }
    return *this;
}

TweenHandle& TweenHandle::SetFrom(float from) { return SetFrom(Vec3{from, from, from}); }

TweenHandle& TweenHandle::OnStart(Callback<void()> action) {
    if (auto* t = service_ ? service_->Find(id_) : nullptr) t->onStart = std::move(action);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(Callback<void(float)> action) {
    if (auto* t = service_ ? service_->Find(id_) : nullptr) t->onUpdate = std::move(action);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(Callback<void()> action) {
    if (auto* t = service_ ? service_->Find(id_) : nullptr) t->onComplete = std::move(action);
    return *this;
}

void TweenHandle::Cancel(bool runCompletion) {
    if (service_) service_->Cancel(*this, runCompletion);
}

bool TweenHandle::IsRunning() const { return service_ && service_->IsRunning(id_); }

// ---------------------------------------------------------------- making tweens

// Room for the busiest moments seen (a screen's every widget fading at once), so starting tweens
// in play does not grow the lists.
TweenService::TweenService() {
    running_.reserve(128);
    added_.reserve(64);
}

TweenHandle TweenService::Add(Kind kind, Transform* target, GameObject* owner, Vec3 to, float time) {
    Tween t;
    // Ids only go up and tweens are appended, which keeps the lists sorted for FindIn.
    t.id = nextId_++;
    t.kind = kind;
    t.target = target;
    t.to = to;
    t.duration = std::max(0.0f, time);
    if (owner) {
        t.ownerKey = owner;
        t.owner.Reset(owner);
        t.hasOwner = true;
    }
    added_.push_back(std::move(t));
    // The handle takes the id, not a pointer, because the next push_back may move the tween.
    return TweenHandle(this, added_.back().id);
}

TweenHandle TweenService::MoveLocal(Transform& target, Vec3 to, float time) {
    return Add(Kind::MoveLocal, &target, &target.gameObject(), to, time);
}

TweenHandle TweenService::Move(Transform& target, Vec3 worldTo, float time) {
    return Add(Kind::MoveWorld, &target, &target.gameObject(), worldTo, time);
}

TweenHandle TweenService::Scale(Transform& target, Vec3 to, float time) {
    return Add(Kind::ScaleLocal, &target, &target.gameObject(), to, time);
}

TweenHandle TweenService::Rotate(Transform& target, float toDegrees, float time) {
    return Add(Kind::RotateLocal, &target, &target.gameObject(), {toDegrees, toDegrees, toDegrees}, time);
}

TweenHandle TweenService::Value(float from, float to, float time, Callback<void(float)> setter,
                                GameObject* owner) {
    TweenHandle h = Add(Kind::Value, nullptr, owner, {to, to, to}, time);
    // Add has just appended this tween, so it is the last one in the list.
    Tween& t = added_.back();
    t.from = {from, from, from};
    t.fromSet = true;
    t.setter = std::move(setter);
    return h;
}

TweenHandle TweenService::DelayedCall(float seconds, Callback<void()> action, GameObject* owner,
                                      bool ignoreTimeScale) {
    TweenHandle h = Add(Kind::Call, nullptr, owner, {}, 0);
    Tween& t = added_.back();
    t.delay = std::max(0.0f, seconds);
    t.ignoreTimeScale = ignoreTimeScale;
    // The action is the tween's completion, so cancelling with completion runs it early, and
    // setting OnComplete on the handle replaces it.
    t.onComplete = std::move(action);
    return h;
}

// ---------------------------------------------------------------- lookups

namespace {
template <class Vec>
auto FindIn(Vec& tweens, uint32_t id) -> decltype(&tweens[0]) {
    auto it = std::lower_bound(tweens.begin(), tweens.end(), id, [](const auto& t, uint32_t v) { return t.id < v; });
    return (it != tweens.end() && it->id == id) ? &*it : nullptr;
}
}  // namespace

TweenService::Tween* TweenService::Find(uint32_t id) {
    if (id == 0) return nullptr;
    // The pointer found here holds only until its list grows or shrinks, so callers use it at
    // once.
    Tween* t = FindIn(added_, id);
    if (!t) t = FindIn(running_, id);
    return (t && !Gone(*t)) ? t : nullptr;
}

const TweenService::Tween* TweenService::Find(uint32_t id) const {
    return const_cast<TweenService*>(this)->Find(id);
}

bool TweenService::IsRunning(uint32_t id) const { return Find(id) != nullptr; }

// Tweens still waiting out their delay count as well.
bool TweenService::IsTweening(const GameObject* owner) const {
    if (!owner) return false;
    for (const auto* list : {&running_, &added_})
        for (const Tween& t : *list)
            if (t.ownerKey == owner && !Gone(t)) return true;
    return false;
}

size_t TweenService::Count() const {
    size_t n = 0;
    for (const auto* list : {&running_, &added_})
        for (const Tween& t : *list)
            if (!Gone(t)) ++n;
    return n;
}

// ---------------------------------------------------------------- cancelling

void TweenService::End(Tween& t, bool runCompletion) {
    // Marked as ended before the action runs, so a cancel from inside the action cannot run it
    // again. The action is moved to a local first because it may add tweens, and a growing
    // `added_` would move the tween that holds it.
    t.ended = true;
    if (!runCompletion || !t.onComplete) return;
    Callback<void()> action = std::move(t.onComplete);
    t.onComplete = nullptr;
    action();
}

template <class Match>
void TweenService::CancelWhere(Match match, bool runCompletions) {
    // Tweens made by the completions are left alone: if the newest id is 7, one added during the
    // walk gets 8 and is skipped. Otherwise a completion that starts its own tween again would
    // keep the walk going forever.
    const uint32_t last = nextId_ - 1;
    // By index and re-read after every completion: a completion may add tweens, which moves
    // `added_`. Ids grow from `running_` into `added_`, so this walks in creation order.
    for (auto* list : {&running_, &added_}) {
        for (size_t i = 0; i < list->size(); ++i) {
            Tween& t = (*list)[i];
            if (t.id > last || t.ended || !match(t)) continue;
            // A tween whose owner is gone has already ended, silently.
            End(t, runCompletions && !(t.hasOwner && !t.owner));
        }
    }
}

void TweenService::Cancel(GameObject* owner, bool runCompletions) {
    if (!owner) return;
    CancelWhere([owner](const Tween& t) { return t.ownerKey == owner; }, runCompletions);
}

void TweenService::Cancel(const TweenHandle& handle, bool runCompletion) {
    // Ids are counted per service, so a handle of another service could match the wrong tween
    // here.
    if (handle.service_ != this) return;
    if (Tween* t = Find(handle.id_)) End(*t, runCompletion);
}

void TweenService::CancelAll(bool runCompletions) {
    CancelWhere([](const Tween&) { return true; }, runCompletions);
}

// ---------------------------------------------------------------- the update

Vec3 TweenService::ReadStart(const Tween& t) {
    switch (t.kind) {
        case Kind::MoveLocal: return t.target->localPosition();
        case Kind::MoveWorld: return t.target->position();
        case Kind::ScaleLocal: return t.target->localScale();
        case Kind::RotateLocal: {
            float r = t.target->localRotation();
            // An angle is stored in all three components; Apply reads only x.
            return {r, r, r};
        }
        case Kind::Value:
        case Kind::Call: break;
    }
    return t.from;
}

void TweenService::Apply(Tween& t, float progress) {
    switch (t.kind) {
        case Kind::MoveLocal: t.target->SetLocalPosition(Lerp(t.from, t.to, progress)); break;
        case Kind::MoveWorld: t.target->SetPosition(Lerp(t.from, t.to, progress)); break;
        case Kind::ScaleLocal: t.target->SetLocalScale(Lerp(t.from, t.to, progress)); break;
        case Kind::RotateLocal: t.target->SetLocalRotation(Lerp(t.from.x, t.to.x, progress)); break;
        case Kind::Value:
            if (t.setter) t.setter(Lerp(t.from.x, t.to.x, progress));
            break;
        case Kind::Call: break;
    }
}

void TweenService::Step(Tween& t, float dt) {
    if (!t.started) {
        t.delay -= dt;
        if (t.delay > kTimeEpsilon) return;
        // Time beyond the delay goes to the motion: with 0.01 s of delay left and a frame of 0.03
        // s, the tween starts 0.02 s in.
        dt = std::max(0.0f, -t.delay);
        t.delay = 0;
        t.started = true;
        // Read after the delay, so the motion begins where the target is by then, not where it was
        // when the tween was made.
        if (!t.fromSet) t.from = ReadStart(t);
        if (t.onStart) {
            t.onStart();
            if (Gone(t)) return;
        }
    }
    // A delayed call has nothing to animate and completes in the step that uses up its delay.
    if (t.kind == Kind::Call) {
        End(t, true);
        return;
    }

    t.elapsed += dt;
    // A duration of zero is done at once, so the division below is not reached with zero.
    bool legDone = t.elapsed >= t.duration - kTimeEpsilon;
    float ratio = legDone ? 1.0f : t.elapsed / t.duration;
    // The way back runs the same curve in reverse: a quarter into it, the easing is taken at 0.75.
    float progress = EaseValue(t.ease, t.backward ? 1.0f - ratio : ratio);
    Apply(t, progress);
    if (Gone(t)) return;
    if (t.onUpdate) {
        // Value tweens report the current value, all others the eased progress.
        t.onUpdate(t.kind == Kind::Value ? Lerp(t.from.x, t.to.x, progress) : progress);
        if (Gone(t)) return;
    }
    if (!legDone) return;

    if (t.pingPong != 0) {
        // The overshoot carries into the next leg: 0.52 s of a 0.5 s leg leaves 0.02 s. The clamp
        // covers a leg that counted as done slightly early.
        t.elapsed = std::max(0.0f, t.elapsed - t.duration);
        t.backward = !t.backward;
        if (t.backward) return;  // reached the target: come back
        // A round trip is counted on the return to the start. With 2, the tween goes out and back
        // twice and ends at `from`.
        if (t.pingPong > 0) --t.pingPong;
        if (t.pingPong != 0) return;
    }
    End(t, true);
}

// A tween made by a callback during this update takes its first step in the next one.
void TweenService::Update(float scaledDelta, float unscaledDelta) {
    // Tweens made since the last update join now.
    for (Tween& t : added_)
        if (!Gone(t)) running_.push_back(std::move(t));
    added_.clear();

    // Callbacks add to `added_` only, so `running_` keeps its size and its elements stay put.
    for (size_t i = 0; i < running_.size(); ++i) {
        Tween& t = running_[i];
        if (Gone(t)) continue;
        Step(t, t.ignoreTimeScale ? unscaledDelta : scaledDelta);
    }
    // Ended tweens, also those cancelled since the last update, let go of their actions here.
    running_.erase(std::remove_if(running_.begin(), running_.end(), [](const Tween& t) { return Gone(t); }),
                   running_.end());
}

}  // namespace engine
