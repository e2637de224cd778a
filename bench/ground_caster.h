#pragma once
// What an actor's ground test does every step, for benchmarks of many actors.
#include <cstdint>

#include "platform/app/engine.h"
#include "platform/core/layers.h"
#include "platform/physics/physics.h"

struct GroundCaster : engine::Component {
    engine::RigidBody* body = nullptr;
    uint32_t mask = engine::LayerTable::MaskOf("Default");
    bool grounded = false;
    void OnFixedUpdate() override {
        engine::RaycastHit hit = engine::Current().physics().CircleCast(body->position() + engine::Vec2{0, 0.5f}, 0.25f,
                                                                        {0, -1}, 0.65f, mask);
        grounded = static_cast<bool>(hit);
    }
};
