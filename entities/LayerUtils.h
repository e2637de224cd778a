#pragma once
// The layer masks that physics queries are made against.
#include <cstdint>

// A layer's mask, looked up by the layer's name the first time it is read and kept from then on.
// The lookup waits for that first read because the project's layer table is configured from the
// build file when the engine starts, after static initialisation.
class NamedLayerMask {
public:
    explicit NamedLayerMask(const char* layerName) : layerName_(layerName) {}
    operator uint32_t() const { return value(); }
    uint32_t value() const;
    const char* layerName() const { return layerName_; }

private:
    const char* layerName_;
    mutable uint32_t mask_ = 0;
    mutable bool resolved_ = false;
};

class LayerUtils {
public:
    // Every ground, ledge, wall and sight cast is made against this one.
    static const NamedLayerMask DEFAULT_MASK;
    static const NamedLayerMask PLAYER_MASK;
    static const NamedLayerMask ENEMY_MASK;
};
