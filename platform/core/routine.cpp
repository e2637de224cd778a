/*
 * Runs coroutines across frames by polling a list of shared state entries. Each co_await on a wait
 * type records in the entry what is awaited and which coroutine to continue, then suspends; the
 * two frame passes look for waits that are over and resume them. Stopping only marks an entry as
 * done, and Collect later destroys the coroutine frame and recycles the entry. Collect must
 * therefore run outside the passes, which hold references into the list.
 */
#include "platform/core/routine.h"

#include <algorithm>
#include <exception>

#include "platform/app/engine.h"
#include "platform/core/log.h"

namespace engine {

namespace {
long CurrentFrame() { return Engine::HasCurrent() ? Engine::Current().time.frameCount : 0; }

// `h` is the coroutine that waits, which may be a nested child, so the scheduler later resumes
// that one directly and not the root.
void SetWait(RoutineState* state, std::coroutine_handle<> h, WaitKind kind, float seconds = 0) {
    if (!state) return;
    state->current = h;
    state->wait = kind;
    state->remaining = seconds;
    state->waitFrame = CurrentFrame();
}
}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    // A child hands control back to the routine that awaited it; the outermost one just stops.
    if (auto parent = h.promise().continuation) return parent;
    if (RoutineState* s = h.promise().state) {
        s->done = true;
        s->wait = WaitKind::None;
    }
    // With no parent to continue, control returns to whoever called resume(), which is
    // RoutineScheduler::Resume.
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // Game code raises nothing; a throw here is a bug we want to hear about, not a silent stop.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine threw: ") + e.what());
    } catch (...) {
        Log::Error("routine threw");
    }
    // Returning from here would lead to the final suspend, and a waiting parent would carry on as
    // if the child had finished normally.
    std::terminate();
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    SetWait(state, Handle::from_promise(*this), WaitKind::Seconds, w.seconds);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitSecondsRealtime w) {
    SetWait(state, Handle::from_promise(*this), WaitKind::SecondsRealtime, w.seconds);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitNextFrame) {
    SetWait(state, Handle::from_promise(*this), WaitKind::NextFrame);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitEndOfFrame) {
    SetWait(state, Handle::from_promise(*this), WaitKind::EndOfFrame);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    SetWait(state, Handle::from_promise(*this), WaitKind::Until);
    if (state) state->condition = std::move(w.condition);
    return {};
}

std::coroutine_handle<> Routine::promise_type::ChildAwaiter::await_suspend(
    std::coroutine_handle<promise_type> parent) noexcept {
    auto& childPromise = child.promise();
    // Parent and child share one entry, so a wait inside the child, at whatever depth, suspends
    // the whole chain.
    childPromise.state = parent.promise().state;
    childPromise.continuation = parent;
    return child;  // run the child now, inside this resume
}

bool RoutineHandle::Done() const { return !state_ || state_->done; }

void RoutineHandle::Stop() {
    if (!state_ || state_->done) return;
    // Only marks the entry. A routine that stops itself still runs on to its next suspension and
    // is not resumed after that.
    state_->stopRequested = true;
    state_->done = true;
}

// ---------------------------------------------------------------- scheduler

RoutineScheduler::RoutineScheduler() {
    states_.reserve(64);
    spare_.reserve(64);
}

RoutineScheduler::~RoutineScheduler() { StopAllEverywhere(); Collect(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    std::shared_ptr<RoutineState> state;
    if (spare_.empty()) {
        state = std::make_shared<RoutineState>();
    } else {
        state = std::move(spare_.back());
        spare_.pop_back();
    }
    state->root = std::move(routine);
    state->owner.Reset(owner);
    // The promise keeps a raw pointer. It stays valid when states_ grows, because the vector moves
    // the shared pointers and not the entries.
    state->root.handle_.promise().state = state.get();
    state->current = state->root.handle_;
    states_.push_back(state);
    // Routines of an inactive object do not start at all.
    if (owner && !owner->gameObject().activeInHierarchy()) {
        // The body has not run at all, since a routine starts suspended; Collect frees its frame.
        state->done = true;
        return RoutineHandle(state);
    }
    Resume(*state);
    return RoutineHandle(state);
}

void RoutineScheduler::Resume(RoutineState& s) {
    if (s.done || s.stopRequested) return;
    // The old wait is cleared before resuming because the body writes its next wait into the same
    // fields; clearing afterwards would erase it.
    s.wait = WaitKind::None;
    s.condition = nullptr;
    s.running = true;
    std::coroutine_handle<> h = s.current;
    h.resume();
    s.running = false;
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& s : states_)
        if (!s->done && s->owner.get() == owner) {
            s->stopRequested = true;
            s->done = true;
        }
}

void RoutineScheduler::StopAllEverywhere() {
    for (auto& s : states_) {
        s->stopRequested = true;
        s->done = true;
    }
}

void RoutineScheduler::ResumeFrameWaits(long frame, float scaledDelta, float unscaledDelta) {
    // Index loop: routines started while we resume are appended and handled next frame.
    size_t count = states_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *states_[i];
        if (s.done) continue;
        // Tested before the wait itself, so a routine ends here even with time left, and
        // reactivating the object later does not revive it.
        if (s.owner.IsDestroyed() || (s.owner && !s.owner->gameObject().activeInHierarchy())) {
            s.done = true;
            s.stopRequested = true;
            continue;
        }
        if (s.waitFrame >= frame) continue;  // a wait begun this frame counts from the next one
        bool ready = false;
        switch (s.wait) {
            case WaitKind::Seconds:
                s.remaining -= scaledDelta;
                // The tolerance absorbs float rounding: a 0.2 s wait begun in frame 10 with steps
                // of 0.05 s ends in frame 14, even if a tiny remainder is left.
                ready = s.remaining <= 1e-5f;
                break;
            case WaitKind::SecondsRealtime:
                s.remaining -= unscaledDelta;
                ready = s.remaining <= 1e-5f;
                break;
            case WaitKind::NextFrame: ready = true; break;
            // An empty condition counts as met; calling an empty std::function would throw.
            case WaitKind::Until: ready = !s.condition || s.condition(); break;
            case WaitKind::EndOfFrame:
            case WaitKind::None: break;
        }
        if (ready) Resume(s);
    }
}

void RoutineScheduler::ResumeEndOfFrame(long frame) {
    size_t count = states_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *states_[i];
        // waitFrame plays no part here, so an end-of-frame wait begun earlier in this frame ends
        // in this same frame. A routine that waits for the end of frame again is not visited twice
        // in one pass.
        if (s.done || s.wait != WaitKind::EndOfFrame) continue;
        if (s.owner.IsDestroyed() || (s.owner && !s.owner->gameObject().activeInHierarchy())) {
            s.done = true;
            s.stopRequested = true;
            continue;
        }
        Resume(s);
    }
}

// Compacts in place and keeps the order: with live, ended, live, the third entry moves to slot 1
// and the list shrinks to 2.
void RoutineScheduler::Collect() {
    // Frames are destroyed only here, never while one of them runs.
    size_t kept = 0;
    for (size_t i = 0; i < states_.size(); ++i) {
        if (!states_[i]->done || states_[i]->running) {
            if (kept != i) states_[kept] = std::move(states_[i]);
            ++kept;
            continue;
        }
        // Destroys the frame along with any child routine held in it, even if a handle still
        // refers to the entry; that handle then just reports Done.
        states_[i]->root = Routine();
        // An entry no handle sees any more starts the next routine.
        if (states_[i].use_count() == 1) {
            *states_[i] = RoutineState{};
            spare_.push_back(std::move(states_[i]));
        }
    }
    states_.resize(kept);
}

// Includes suspended routines, not just one that is executing now.
size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(states_.begin(), states_.end(), [](auto& s) { return !s->done; }));
}

RoutineHandle StartRoutine(Component* owner, Routine routine) {
    return Engine::Current().routines().Start(owner, std::move(routine));
}

void StopAllRoutines(Component* owner) { Engine::Current().routines().StopAll(owner); }

}  // namespace engine
