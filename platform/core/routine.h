#pragma once
// Routines: work spread over several frames, written as C++20 coroutines.
//
//   Routine Blink(SpriteRenderer* s) {
//       for (int i = 0; i < 3; ++i) { s->visible = !s->visible; co_await WaitSeconds{0.2f}; }
//   }
//   component->StartRoutine(Blink(sprite));
//
// A routine runs at once up to its first wait, then resumes inside the engine's frame. It belongs
// to the component that started it and stops, without running further, when that component's
// object is deactivated or destroyed. A routine may co_await another Routine, which then runs as
// a part of it.
#include <coroutine>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/object.h"

namespace engine {

struct RoutineState;

enum class WaitKind { None, Seconds, SecondsRealtime, NextFrame, EndOfFrame, Until };

struct WaitSeconds { float seconds; };          // scaled game time; stands still while paused
struct WaitSecondsRealtime { float seconds; };  // ignores the time scale
struct WaitNextFrame {};
struct WaitEndOfFrame {};
struct WaitUntil { std::function<bool()> condition; };

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineState* state = nullptr;        // the scheduler entry of the outermost routine
        std::coroutine_handle<> continuation; // the routine that awaits this one, if any

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from a pool of blocks kept for reuse (routine_frames.cpp), so starting a
        // routine in play does not touch the heap once as many of its size have run at once.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitSecondsRealtime w);
        std::suspend_always await_transform(WaitNextFrame w);
        std::suspend_always await_transform(WaitEndOfFrame w);
        std::suspend_always await_transform(WaitUntil w);
        // The awaited Routine is a temporary of the co_await expression, so it lives in this
        // routine's frame until the child has finished.
        struct ChildAwaiter {
            std::coroutine_handle<promise_type> child;
            bool await_ready() noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
            void await_resume() noexcept {}
        };
        ChildAwaiter await_transform(Routine&& child);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Reset(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    ~Routine() { Reset(); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    friend class RoutineScheduler;
    friend struct promise_type;
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() { if (handle_) { handle_.destroy(); handle_ = {}; } }
    Handle handle_;
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return ChildAwaiter{child.handle_};
}

// Lets the starter of a routine ask whether it has ended (finished or stopped) and stop it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool Done() const;
    void Stop();
    explicit operator bool() const { return static_cast<bool>(state_); }

private:
    std::shared_ptr<RoutineState> state_;
};

// Starts a routine owned by `owner` on the current engine (runs it to its first wait).
RoutineHandle StartRoutine(Component* owner, Routine routine);
// Stops every routine that `owner` started.
void StopAllRoutines(Component* owner);

struct RoutineState {
    Routine root;
    Ref<Component> owner;
    std::coroutine_handle<> current;  // innermost suspended coroutine
    WaitKind wait = WaitKind::None;
    float remaining = 0;
    std::function<bool()> condition;
    long waitFrame = 0;  // frame in which the wait began; timed waits count from the next frame
    bool done = false;
    bool stopRequested = false;
    bool running = false;
};

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    // Starts a routine owned by `owner` and runs it to its first wait.
    RoutineHandle Start(Component* owner, Routine routine);
    void StopAll(const Component* owner);
    void StopAllEverywhere();

    // Frame phases, called by the engine.
    void ResumeFrameWaits(long frame, float scaledDelta, float unscaledDelta);
    void ResumeEndOfFrame(long frame);
    void Collect();  // frees ended routines; only between phases

    size_t RunningCount() const;

private:
    void Resume(RoutineState& state);
    std::vector<std::shared_ptr<RoutineState>> states_;
    // Entries of ended routines that no handle holds any more, ready for the next start.
    std::vector<std::shared_ptr<RoutineState>> spare_;
};

}  // namespace engine
