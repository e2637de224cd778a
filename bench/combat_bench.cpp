// The brains of a crowded area against the physics of that area: 200 walkers, each with its
// controller, on a long floor around the hero. A frame's worth of controller updates must cost
// less than one physics step of the same area; BM_EnemyBrainsAgainstPhysics reports the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "characters/BaseEnemyActor.h"
#include "characters/BaseEnemyController.h"
#include "entities/PlayerActor.h"
#include "bench_options.h"
#include "platform/app/engine.h"
#include "platform/core/layers.h"
#include "platform/physics/physics.h"
#include "player/PlayerController.h"

namespace {

constexpr int kEnemies = 200;

template <class T>
T* Capsule(engine::Engine& e, engine::Vec2 feet, const char* layer, engine::Vec2 size) {
    engine::GameObject* go = e.CreateObject("actor");
    go->layer = engine::LayerTable::NameToLayer(layer);
    go->transform().SetPosition(feet);
    auto* body = go->AddComponent<engine::RigidBody>();
    body->SetFixedRotation(true);
    body->SetMass(1);
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->SetSize(size);
    capsule->SetOffset({0, size.y / 2});
    return go->AddComponent<T>();
}

struct CrowdedArea {
    engine::Engine engine{BenchOptions()};
    std::vector<BaseEnemyController*> brains;
    std::vector<BaseEnemyActor*> walkers;

    CrowdedArea() {
        // A floor of 300 tiles with a step every 10, so ledge and obstacle tests meet both.
        for (int i = 0; i < 300; ++i) {
            engine::GameObject* g = engine.CreateObject("terrain");
            g->transform().SetPosition({i * 1.0f, i % 10 == 0 ? -0.4f : -0.5f, 0});
            g->AddComponent<engine::BoxCollider>()->SetSize({1, 1});
        }
        engine.CreateObject("PlayerController")->AddComponent<PlayerController>()->SetEnabled(false);
        PlayerActor* hero = Capsule<PlayerActor>(engine, {150, 0.1f}, "Player", {0.5f, 1});
        PlayerController::Instance->_playerActor = hero;
        for (int i = 0; i < kEnemies; ++i) {
            auto* walker = Capsule<BaseEnemyActor>(engine, {50 + i * 1.0f, 0.1f}, "Enemy", {0.56f, 0.66f});
            walker->_maxMoveSpeed = 3.5f;
            walker->_moveForce = 12;
            auto* brain = walker->gameObject().AddComponent<BaseEnemyController>();
            brain->_enemyActor = walker;
            brain->SetState(i % 2 ? EnemyState::Wander : EnemyState::Idle);
            brains.push_back(brain);
            walkers.push_back(walker);
        }
        // Settle on the floor, so every walker is grounded and its tests run.
        for (int i = 0; i < 25; ++i) {
            for (BaseEnemyActor* walker : walkers) walker->TriggerFixedUpdate();
            Step();
        }
    }
    void Brains() {
        for (BaseEnemyController* brain : brains) brain->OnUpdate();
    }
    // The world's step alone, with every walker pushed along so that none sleeps: the actors'
    // own ground casts are left out, so the comparison does not flatter the brains.
    void Step() {
        float dir = (steps++ / 100) % 2 ? -1.0f : 1.0f;
        for (BaseEnemyActor* walker : walkers) walker->_rigidBody->AddForce({walker->_moveForce * dir, 0});
        engine.physics().Step(engine.time.fixedDeltaTime);
    }
    int steps = 0;
};

CrowdedArea& Area() {
    static auto area = std::make_unique<CrowdedArea>();
    return *area;
}

void BM_EnemyBrains200(benchmark::State& state) {
    CrowdedArea& area = Area();
    for (auto _ : state) area.Brains();
    state.SetItemsProcessed(state.iterations() * kEnemies);
}
BENCHMARK(BM_EnemyBrains200);

void BM_AreaPhysicsStepWith200Enemies(benchmark::State& state) {
    CrowdedArea& area = Area();
    for (auto _ : state) area.Step();
}
BENCHMARK(BM_AreaPhysicsStepWith200Enemies);

// Both in one loop, timed apart: brains / physics below 1 is the goal.
void BM_EnemyBrainsAgainstPhysics(benchmark::State& state) {
    CrowdedArea& area = Area();
    using Clock = std::chrono::steady_clock;
    double brains = 0, physics = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        area.Brains();
        auto t1 = Clock::now();
        area.Step();
        auto t2 = Clock::now();
        brains += std::chrono::duration<double, std::micro>(t1 - t0).count();
        physics += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["brains_us"] = brains / n;
    state.counters["physics_us"] = physics / n;
    state.counters["brains_per_physics"] = physics > 0 ? brains / physics : 0;
}
BENCHMARK(BM_EnemyBrainsAgainstPhysics);

}  // namespace
