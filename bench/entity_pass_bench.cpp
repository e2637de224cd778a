// The root controller's entity passes over 10,000 registered entities: time per entity per pass,
// and heap allocations per pass, which must be none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/Main.h"
#include "entities/BaseEntity.h"
#include "platform/app/engine.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
        long before = g_allocations.load(std::memory_order_relaxed);
        (world.main->*Pass)();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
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
