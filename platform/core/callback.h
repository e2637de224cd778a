#pragma once
// A callable kept inline: what a tween or a delayed call runs later. Unlike std::function, whose
// own room holds little more than a pointer and only trivially copied captures, it keeps a
// capture of up to kInline bytes of any kind (a handle to an object, a std::function passed on,
// a few values) without touching the heap, so starting a fade or a delayed call allocates nothing.
// Larger captures go to the heap, as std::function's would. Move-only: a callback has one owner.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
public:
    // Room for the largest capture made in play: a widget's fade-out keeps a handle to the
    // widget, its opacity setter and the caller's own completion.
    static constexpr std::size_t kInline = 96;

    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, Callback> && std::is_invocable_r_v<R, D&, Args...>>>
    Callback(F&& f) {
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || IsStdFunction<D>::value) {
            if (!f) return;  // an empty function or a null pointer makes an empty callback
        }
        if constexpr (sizeof(D) <= kInline && alignof(D) <= alignof(std::max_align_t) &&
                      std::is_nothrow_move_constructible_v<D>) {
            ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
            ops_ = &InlineOps<D>::kOps;
        } else {
            *reinterpret_cast<D**>(storage_) = new D(std::forward<F>(f));
            ops_ = &HeapOps<D>::kOps;
        }
    }
    Callback(Callback&& other) noexcept { TakeFrom(other); }
    Callback& operator=(Callback&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    Callback& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;
    ~Callback() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    R operator()(Args... args) const { return ops_->call(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...); }

private:
    struct Ops {
        R (*call)(void* storage, Args&&... args);
        void (*move)(void* from, void* to);  // constructs at `to`, destroys at `from`
        void (*destroy)(void* storage);
    };

    template <class T>
    struct IsStdFunction : std::false_type {};
    template <class S>
    struct IsStdFunction<std::function<S>> : std::true_type {};

    template <class D>
    struct InlineOps {
        static R Call(void* s, Args&&... args) { return (*static_cast<D*>(s))(std::forward<Args>(args)...); }
        static void Move(void* from, void* to) {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        }
        static void Destroy(void* s) { static_cast<D*>(s)->~D(); }
        static constexpr Ops kOps{&Call, &Move, &Destroy};
    };
    template <class D>
    struct HeapOps {
        static R Call(void* s, Args&&... args) { return (**static_cast<D**>(s))(std::forward<Args>(args)...); }
        static void Move(void* from, void* to) { *static_cast<D**>(to) = *static_cast<D**>(from); }
        static void Destroy(void* s) { delete *static_cast<D**>(s); }
        static constexpr Ops kOps{&Call, &Move, &Destroy};
    };

    void TakeFrom(Callback& other) {
        if (!other.ops_) return;
        other.ops_->move(other.storage_, storage_);
        ops_ = other.ops_;
        other.ops_ = nullptr;
    }
    void Reset() {
        if (!ops_) return;
        const Ops* ops = ops_;
        ops_ = nullptr;
        ops->destroy(storage_);
    }

    alignas(std::max_align_t) unsigned char storage_[kInline];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
