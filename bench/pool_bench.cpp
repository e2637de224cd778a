// The entity pool under load: 1,000 entities spawned and killed a frame, once the pool is warm.
// Reports the time per spawn and the heap allocations per frame, which must be none.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "alloc_counter.h"
#include "entities/BaseEntity.h"
#include "entities/EntityPool.h"
#include "platform/app/engine.h"

namespace {

constexpr int kPerFrame = 1000;
const std::string kTemplate = "templates/spark.json";

struct PoolWorld {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "leverblade_pool_bench";
    std::unique_ptr<engine::Engine> engine;
    // Sized up front, so Frame() only overwrites slots and adds no allocation of its own to the
    // count.
    std::vector<BaseEntity*> spawned = std::vector<BaseEntity*>(kPerFrame);
    PoolWorld() {
        std::filesystem::create_directories(dir / "templates");
        // Each temporary stream closes at the end of its statement, so both files are complete
        // before the engine is built.
        std::ofstream(dir / "build.json") << R"({"scenes": []})";
        std::ofstream(dir / kTemplate) << R"({"name": "Spark", "components": [{"type": "BaseEntity"}]})";
        // These containers are static and outlive a world, and the library may call the benchmark
        // function more than once, so entries left by an earlier engine are dropped first.
        BaseEntity::s_allEntities.clear();
        EntityPool::_entityMapping.clear();
        engine::EngineOptions options;
        options.headless = true;
        options.contentDir = dir.string();
        engine = std::make_unique<engine::Engine>(options);
    }
    ~PoolWorld() {
        // Left to member destruction, the engine would outlive the content directory removed
        // below.
        engine.reset();
        EntityPool::_entityMapping.clear();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // All 1,000 are spawned before the first is killed, so one recycled instance cannot serve
    // every spawn.
    void Frame() {
        for (BaseEntity*& e : spawned) e = EntityPool::Spawn(kTemplate, {1, 2, 0}, 0, nullptr);
        for (BaseEntity* e : spawned) e->TriggerKill();
    }
};

void BM_PoolSpawnKill(benchmark::State& state) {
    if (HeapAllocations() < 0) {
        state.SkipWithError("allocations are not counted under the address sanitizer");
        return;
    }
    PoolWorld world;
    world.Frame();  // warm: every instance made once
    long allocations = 0;
    for (auto _ : state) {
        long before = HeapAllocations();
        world.Frame();
        allocations += HeapAllocations() - before;
    }
    // The inverted rate is seconds per spawn: 200 iterations in 0.04 s make 200,000 spawns, so
    // 2e-7 s, or 200 ns.
    state.counters["ns_per_spawn"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kPerFrame, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (allocations != 0) state.SkipWithError("spawning from a warm pool allocated on the heap");
}

BENCHMARK(BM_PoolSpawnKill)->Name("EntityPool/SpawnKill1000")->Unit(benchmark::kMicrosecond);

}  // namespace
