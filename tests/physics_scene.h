/*
 * Builds single-object bodies and colliders in the caller's engine and records the notifications
 * they get. Each maker places its object, adds the components and returns the collider or body
 * that tests steer and compare. A test then adds a probe to that object, advances the simulation
 * with StepPhysics and reads the totals between calls.
 */
#pragma once
// Small physics scenes built in code, and a probe that counts what physics tells an object.
#include <vector>

#include "platform/app/engine.h"
#include "platform/physics/physics.h"

// Totals run from when the probe is added and are not reset, so a later phase is judged against an
// earlier reading.
struct PhysicsProbe : engine::Component {
    int enters = 0, exits = 0, begins = 0, stays = 0, ends = 0;
    // Not owned: an entry must not be followed once its collider is destroyed.
    std::vector<engine::Collider*> entered;
    std::vector<engine::Contact> beginContacts, stayContacts, endContacts;
    void OnTriggerEnter(engine::Collider& other) override { ++enters; entered.push_back(&other); }
    void OnTriggerExit(engine::Collider&) override { ++exits; }
    void OnContactBegin(const engine::Contact& c) override { ++begins; beginContacts.push_back(c); }
    void OnContactStay(const engine::Contact& c) override { ++stays; stayContacts.push_back(c); }
    void OnContactEnd(const engine::Contact& c) override { ++ends; endContacts.push_back(c); }
};

// A static box: `center` and `size` in world units.
inline engine::BoxCollider* MakeStaticBox(engine::Engine& e, engine::Vec2 center, engine::Vec2 size, int layer = 0, const char* name = "ground") {
    engine::GameObject* g = e.CreateObject(name);
    g->layer = layer;
    g->transform().SetPosition(center);
    // With no RigidBody on the object the collider is static.
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
}

inline engine::RigidBody* MakeDynamicBox(engine::Engine& e, engine::Vec2 center, engine::Vec2 size = {1, 1}, int layer = 0, const char* name = "box") {
    engine::GameObject* g = e.CreateObject(name);
    g->layer = layer;
    g->transform().SetPosition(center);
    auto* rb = g->AddComponent<engine::RigidBody>();
    g->AddComponent<engine::BoxCollider>()->SetSize(size);
    return rb;
}

inline engine::RigidBody* MakeBall(engine::Engine& e, engine::Vec2 center, float radius, const char* name = "ball") {
    engine::GameObject* g = e.CreateObject(name);
    g->transform().SetPosition(center);
    auto* rb = g->AddComponent<engine::RigidBody>();
    g->AddComponent<engine::CircleCollider>()->SetRadius(radius);
    return rb;
}

// Physics steps only, of the engine's fixed length.
inline void StepPhysics(engine::Engine& e, int steps) {
    for (int i = 0; i < steps; ++i) e.physics().Step(e.time.fixedDeltaTime);
}
