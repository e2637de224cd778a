#pragma once
// Class-wide gameplay operations used across the game.
#include <array>
#include <cstddef>
#include <vector>

#include "platform/core/math.h"

class BaseActor;

class GameplayUtils {
public:
    // A uniformly chosen element (its index drawn from the game's random generator), or nullptr
    // when there is nothing to choose from. The element is handed out by address so that "none"
    // stays apart from any value an element may hold.
    template <class T>
    static T* GetRandom(T* items, size_t count) {
        if (!items || count == 0) return nullptr;
        return &items[PickIndex(count)];
    }
    template <class T>
    static T* GetRandom(std::vector<T>& list) { return GetRandom(list.data(), list.size()); }
    template <class T>
    static const T* GetRandom(const std::vector<T>& list) { return GetRandom(list.data(), list.size()); }
    template <class T, size_t N>
    static T* GetRandom(std::array<T, N>& array) { return GetRandom(array.data(), N); }
    template <class T, size_t N>
    static const T* GetRandom(const std::array<T, N>& array) { return GetRandom(array.data(), N); }
    // A missing list reads as an empty one.
    template <class T>
    static T* GetRandom(std::vector<T>* list) { return list ? GetRandom(*list) : nullptr; }
    template <class T>
    static const T* GetRandom(const std::vector<T>* list) { return list ? GetRandom(*list) : nullptr; }

    // The one way the game restarts: from the full-reset key, stage selection and the win screen.
    static void RestartGame(bool clearLaps);
    // Plays the interface click and opens the maker's web page (WEBSITE_ADDRESS).
    static void OpenWebsite();
    static constexpr const char* WEBSITE_ADDRESS = "https://leverblade.example/";

    // The one impulse for lunges, recoils and knockback: `force` along `dir` (made horizontal by
    // `flatten`; z counts in its length) plus `upForce` straight up, after stopping the body when
    // `cancelVel` is set. A zero direction adds no sideways part.
    static void Push(BaseActor* target, engine::Vec3 dir, float force, float upForce, bool flatten, bool cancelVel);

private:
    static size_t PickIndex(size_t count);
};
