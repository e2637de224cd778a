// Physics steps of a stage-sized world: one hero-like body walking over 200 static boxes, with
// the ground cast an actor makes every step; optionally with a motor-driven sword on a hinge.
// And whole frames of many actors, each with its ground test, at two sizes.
#include <benchmark/benchmark.h>

#include "bench_options.h"
#include "ground_caster.h"
#include "platform/app/engine.h"
#include "platform/core/layers.h"
#include "platform/physics/physics.h"

namespace {

struct HeroWorld {
    engine::Engine engine{BenchOptions()};
    engine::RigidBody* hero = nullptr;
    engine::RigidBody* blade = nullptr;
    engine::HingeJoint* sword = nullptr;
    uint32_t groundMask = engine::LayerTable::MaskOf("Default");

    explicit HeroWorld(bool withSword) {
        // 150 floor tiles in a row, 50 blocks and ledges above them.
        for (int i = 0; i < 200; ++i) {
            engine::GameObject* g = engine.CreateObject("terrain");
            bool floor = i < 150;
            g->transform().SetPosition(floor ? engine::Vec3{i * 1.0f, -0.5f, 0} : engine::Vec3{(i - 150) * 3.0f + 1.5f, 0.5f + (i % 3) * 0.15f, 0});
            g->AddComponent<engine::BoxCollider>()->SetSize(floor ? engine::Vec2{1, 1} : engine::Vec2{0.8f, 0.3f});
        }
        engine::GameObject* h = engine.CreateObject("hero");
        h->layer = engine::LayerTable::NameToLayer("Player");
        h->transform().SetPosition({2, 0.05f});
        hero = h->AddComponent<engine::RigidBody>();
        hero->SetFixedRotation(true);
        auto* body = h->AddComponent<engine::CapsuleCollider>();
        body->SetSize({0.5f, 1});
        body->SetOffset({0, 0.5f});
        hero->SetMass(1);
        if (!withSword) return;
        engine::GameObject* s = engine.CreateObject("sword");
        s->layer = engine::LayerTable::NameToLayer("Sword");
        s->transform().SetPosition({2, 0.55f});
        s->transform().SetRotation(-30);
        blade = s->AddComponent<engine::RigidBody>();
        auto* box = s->AddComponent<engine::BoxCollider>();
        box->SetSize({2.1f, 0.1f});
        box->SetOffset({1.05f, 0});
        blade->SetMass(1.25f);
        blade->SetBullet(true);
        blade->SetAngularDamping(8);
        sword = s->AddComponent<engine::HingeJoint>();
        sword->SetConnectedBody(hero);
        sword->SetMotor({500, 250});
    }

    void Step(int i) {
        // What an actor does every step: cast for ground, walk, and step the world.
        engine::RaycastHit ground = engine.physics().CircleCast(hero->position() + engine::Vec2{0, 0.5f}, 0.25f, {0, -1}, 0.65f, groundMask);
        benchmark::DoNotOptimize(ground);
        hero->AddForce({10, 0});
        if (sword) sword->SetUseMotor((i / 25) % 2 == 0);
        engine.physics().Step(0.02f);
        if (hero->position().x > 140 || hero->position().y < -5) {
            hero->MovePosition({2, 0.05f});
            hero->SetVelocity({});
            if (blade) {
                blade->MovePosition({2, 0.55f});
                blade->SetVelocity({});
            }
        }
    }
};

void BM_PhysicsStepHeroOver200StaticBoxes(benchmark::State& state) {
    HeroWorld world(false);
    int i = 0;
    for (auto _ : state) world.Step(i++);
}
BENCHMARK(BM_PhysicsStepHeroOver200StaticBoxes);

void BM_PhysicsStepHeroWithSwordOver200StaticBoxes(benchmark::State& state) {
    HeroWorld world(true);
    int i = 0;
    for (auto _ : state) world.Step(i++);
}
BENCHMARK(BM_PhysicsStepHeroWithSwordOver200StaticBoxes);

// ---- many actors ----

// Actors standing in a row on one long floor, settled (most asleep), each casting for ground every
// step; frames without drawing. The time per actor should not grow with their number.
void BM_ActorFrames(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    engine::Engine e{BenchOptions()};
    engine::GameObject* floor = e.CreateObject("floor");
    floor->transform().SetPosition({500, -1});
    floor->AddComponent<engine::BoxCollider>()->SetSize({2000, 1});
    for (int i = 0; i < count; ++i) {
        engine::GameObject* g = e.CreateObject("actor");
        g->transform().SetPosition({static_cast<float>(i % 1000) * 1.5f, 0.5f + static_cast<float>(i / 1000) * 1.5f});
        auto* rb = g->AddComponent<engine::RigidBody>();
        g->AddComponent<engine::BoxCollider>()->SetSize({1, 1});
        rb->SetFixedRotation(true);
        g->layer = engine::LayerTable::NameToLayer("Player");
        g->AddComponent<GroundCaster>()->body = rb;
    }
    auto frame = [&] {
        e.input.BeginFrame();
        e.Frame(1.0f / 60.0f);
    };
    for (int i = 0; i < 120; ++i) frame();
    for (auto _ : state) frame();
    state.counters["us_per_actor"] = benchmark::Counter(static_cast<double>(state.iterations()) * count / 1e6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ActorFrames)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
