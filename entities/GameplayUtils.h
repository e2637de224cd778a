#pragma once
// Class-wide gameplay operations used across the game.
#include <array>
#include <cstddef>
#include <vector>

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

private:
    static size_t PickIndex(size_t count);
};
