// Physics steps of a stage-sized world: one hero-like body walking over 200 static boxes, with
// the ground cast an actor makes every step; optionally with a motor-driven sword on a hinge.
#include <benchmark/benchmark.h>

#include "platform/app/engine.h"
#include "platform/core/layers.h"
#include "platform/physics/physics.h"

namespace {

EngineOptions BenchOptions() {
    EngineOptions o;
    o.headless = true;
    o.audio = false;
    o.width = 320;
    o.height = 180;
    return o;
}

struct HeroWorld {
    Engine engine{BenchOptions()};
    RigidBody* hero = nullptr;
    RigidBody* blade = nullptr;
    HingeJoint* sword = nullptr;
    uint32_t groundMask = LayerTable::MaskOf("Default");

    explicit HeroWorld(bool withSword) {
        // 150 floor tiles in a row, 50 blocks and ledges above them.
        for (int i = 0; i < 200; ++i) {
            GameObject* g = engine.CreateObject("terrain");
            bool floor = i < 150;
            g->transform().SetPosition(floor ? Vec3{i * 1.0f, -0.5f, 0} : Vec3{(i - 150) * 3.0f + 1.5f, 0.5f + (i % 3) * 0.15f, 0});
            g->AddComponent<BoxCollider>()->SetSize(floor ? Vec2{1, 1} : Vec2{0.8f, 0.3f});
        }
        GameObject* h = engine.CreateObject("hero");
        h->layer = LayerTable::NameToLayer("Player");
        h->transform().SetPosition({2, 0.05f});
        hero = h->AddComponent<RigidBody>();
        hero->SetFixedRotation(true);
        auto* body = h->AddComponent<CapsuleCollider>();
        body->SetSize({0.5f, 1});
        body->SetOffset({0, 0.5f});
        hero->SetMass(1);
        if (!withSword) return;
        GameObject* s = engine.CreateObject("sword");
        s->layer = LayerTable::NameToLayer("Sword");
        s->transform().SetPosition({2, 0.55f});
        s->transform().SetRotation(-30);
        blade = s->AddComponent<RigidBody>();
        auto* box = s->AddComponent<BoxCollider>();
        box->SetSize({2.1f, 0.1f});
        box->SetOffset({1.05f, 0});
        blade->SetMass(1.25f);
        blade->SetBullet(true);
        blade->SetAngularDamping(8);
        sword = s->AddComponent<HingeJoint>();
        sword->SetConnectedBody(hero);
        sword->SetMotor({500, 250});
    }

    void Step(int i) {
        // What an actor does every step: cast for ground, walk, and step the world.
        RaycastHit ground = engine.physics().CircleCast(hero->position() + Vec2{0, 0.5f}, 0.25f, {0, -1}, 0.65f, groundMask);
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

}  // namespace
