#pragma once
// Small physics scenes built in code, and a probe that counts what physics tells an object.
#include <vector>

#include "platform/app/engine.h"
#include "platform/physics/physics.h"

struct PhysicsProbe : Component {
    int enters = 0, exits = 0, begins = 0, stays = 0, ends = 0;
    std::vector<Collider*> entered;
    std::vector<Contact> beginContacts, stayContacts, endContacts;
    void OnTriggerEnter(Collider& other) override { ++enters; entered.push_back(&other); }
    void OnTriggerExit(Collider&) override { ++exits; }
    void OnContactBegin(const Contact& c) override { ++begins; beginContacts.push_back(c); }
    void OnContactStay(const Contact& c) override { ++stays; stayContacts.push_back(c); }
    void OnContactEnd(const Contact& c) override { ++ends; endContacts.push_back(c); }
};

// A static box: `center` and `size` in world units.
inline BoxCollider* MakeStaticBox(Engine& e, Vec2 center, Vec2 size, int layer = 0, const char* name = "ground") {
    GameObject* g = e.CreateObject(name);
    g->layer = layer;
    g->transform().SetPosition(center);
    auto* box = g->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

inline RigidBody* MakeDynamicBox(Engine& e, Vec2 center, Vec2 size = {1, 1}, int layer = 0, const char* name = "box") {
    GameObject* g = e.CreateObject(name);
    g->layer = layer;
    g->transform().SetPosition(center);
    auto* rb = g->AddComponent<RigidBody>();
    g->AddComponent<BoxCollider>()->SetSize(size);
    return rb;
}

inline RigidBody* MakeBall(Engine& e, Vec2 center, float radius, const char* name = "ball") {
    GameObject* g = e.CreateObject(name);
    g->transform().SetPosition(center);
    auto* rb = g->AddComponent<RigidBody>();
    g->AddComponent<CircleCollider>()->SetRadius(radius);
    return rb;
}

// Physics steps only, of the engine's fixed length.
inline void StepPhysics(Engine& e, int steps) {
    for (int i = 0; i < steps; ++i) e.physics().Step(e.time.fixedDeltaTime);
}
