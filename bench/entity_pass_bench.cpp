// The root controller's entity passes over 10,000 registered entities: time per entity per pass,
// and heap allocations per pass, which must be none. Entities with work in every pass, and
// pickups, whose type has none: the passes go by those without a call.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "core/Main.h"
#include "entities/BaseEntity.h"
#include "platform/app/engine.h"
#include "platform/content/content.h"

namespace {

struct Ticker : BaseEntity {
    float value = 0;
    void ControlledUpdate() override { value += 1; }
    void ControlledFixedUpdate() override { value += 2; }
    void ControlledLateUpdate() override { value += 3; }
};

// Lies there until touched, as a coin does.
struct Pickup : BaseEntity {};
REGISTER_ENTITY(Pickup);

constexpr int kEntities = 10000;

template <class Entity>
struct World {
    engine::EngineOptions options;
    std::unique_ptr<engine::Engine> engine;
    Main* main = nullptr;
    World() {
        BaseEntity::s_allEntities.clear();
        options.headless = true;
        engine = std::make_unique<engine::Engine>(options);
        main = engine->CreateObject("Main")->AddComponent<Main>();
        main->_state = GameState::Game;
        for (int i = 0; i < kEntities; ++i) engine->CreateObject("e")->AddComponent<Entity>();
    }
};

template <void (Main::*Pass)(), class Entity = Ticker>
void BM_EntityPass(benchmark::State& state) {
    World<Entity> world;
    (world.main->*Pass)();  // warm up
    long allocations = 0;
    for (auto _ : state) {
        long before = HeapAllocations();
        (world.main->*Pass)();
        allocations += HeapAllocations() - before;
    }
    state.counters["ns_per_entity"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kEntities, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_pass"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (allocations != 0) state.SkipWithError("the entity pass allocated on the heap");
}

BENCHMARK(BM_EntityPass<&Main::OnUpdate>)->Name("EntityPass/Update")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EntityPass<&Main::OnFixedUpdate>)->Name("EntityPass/FixedUpdate")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EntityPass<&Main::OnLateUpdate>)->Name("EntityPass/LateUpdate")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EntityPass<&Main::OnFixedUpdate, Pickup>)->Name("EntityPass/FixedUpdateOverPickups")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EntityPass<&Main::OnLateUpdate, Pickup>)->Name("EntityPass/LateUpdateOverPickups")->Unit(benchmark::kMicrosecond);

}  // namespace
