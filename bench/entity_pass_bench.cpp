// The root controller's entity passes over 10,000 registered entities: time per entity per pass,
// and heap allocations per pass, which must be none.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "core/Main.h"
#include "entities/BaseEntity.h"
#include "platform/app/engine.h"

namespace {

struct Ticker : BaseEntity {
    float value = 0;
    void ControlledUpdate() override { value += 1; }
    void ControlledFixedUpdate() override { value += 2; }
    void ControlledLateUpdate() override { value += 3; }
};

constexpr int kEntities = 10000;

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
        for (int i = 0; i < kEntities; ++i) engine->CreateObject("e")->AddComponent<Ticker>();
    }
};

template <void (Main::*Pass)()>
void BM_EntityPass(benchmark::State& state) {
    World world;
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

}  // namespace
