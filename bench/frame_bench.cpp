// Whole frames: the real course against the bare physics step inside it, heap allocations of a
// steady frame (which must be none), the software renderer's course frame, start-up to the first
// frame, and worlds of 10 to 10,000 things of one kind, whose cost should grow with the work alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <memory>

#include "alloc_counter.h"
#include "ground_caster.h"
#include "core/Main.h"
#include "entities/BaseEntity.h"
#include "platform/app/engine.h"
#include "platform/core/layers.h"
#include "platform/input/keycodes.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/render.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

engine::EngineOptions Options(bool content) {
    engine::EngineOptions o;
    if (content) o.contentDir = LEVERBLADE_SOURCE_CONTENT_DIR;
    o.headless = true;
    o.audio = false;
    return o;
}

// The shipped game, some way into a run: the hero levers along with sword pulses.
// With `draw` every frame is drawn, as a window draws it.
struct CourseRun {
    std::unique_ptr<engine::Engine> engine;
    long frame = 0;
    bool draw = false;
    explicit CourseRun(long warmUpFrames, bool drawn = false) : draw(drawn) {
        BaseEntity::s_allEntities.clear();
        engine = std::make_unique<engine::Engine>(Options(true));
        engine->LoadSceneNow(0);
        while (frame < warmUpFrames) Next();
    }
    void Next() {
        engine::Input& input = engine->input;
        input.BeginFrame();
        if (frame == 70) input.SetKey(engine::KeyCode::Space, true);
        if (frame == 71) input.SetKey(engine::KeyCode::Space, false);
        if (frame >= 80) input.SetKey(engine::KeyCode::RightArrow, (frame - 80) % 29 < 25);
        engine->Frame(kFrame);
        if (draw) engine->renderer().Render();
        ++frame;
    }
};

// Frame time against the time inside the physics engine's own step, summed over a run.
void BM_CourseFrameAgainstPhysicsStep(benchmark::State& state) {
    CourseRun run(200);
    run.engine->profile.enabled = true;
    double frames = 0, steps = 0;
    for (auto _ : state) {
        double start = engine::ProfileClock();
        run.Next();
        frames += engine::ProfileClock() - start;
        steps += run.engine->profile.box2dStep;
        if (run.frame > 3000) {
            state.PauseTiming();
            run = CourseRun(200);
            run.engine->profile.enabled = true;
            state.ResumeTiming();
        }
    }
    state.counters["frame_over_box2d"] = steps > 0 ? frames / steps : 0;
    state.counters["box2d_us"] = steps * 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CourseFrameAgainstPhysicsStep)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// Steady frames of a run, drawn as a window draws it. The warm-up is drawn too, and long enough
// for the clock to have shown every digit once: what is drawn for the first time may be cached.
void BM_SteadyFrameAllocations(benchmark::State& state) {
    CourseRun run(720, true);
    run.draw = false;  // drawn below, counted apart
    long updates = 0, drawing = 0;
    for (auto _ : state) {
        long before = HeapAllocations();
        run.Next();
        long drawStart = HeapAllocations();
        run.engine->renderer().Render();
        updates += drawStart - before;
        drawing += HeapAllocations() - drawStart;
    }
    double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(updates + drawing) / frames;
    if (HeapAllocations() >= 0 && updates + drawing > 0) {
        // Which half allocated, in the message: a failed benchmark shows no counters.
        static char message[128];
        std::snprintf(message, sizeof message, "a steady frame allocated on the heap: %.3f a frame updating, %.3f drawing",
                      static_cast<double>(updates) / frames, static_cast<double>(drawing) / frames);
        state.SkipWithError(message);
    }
}
// Over several seconds of the clock: its label changes once a second and is formatted then.
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_SoftwareRenderCourseFrame(benchmark::State& state) {
    CourseRun run(400);
    for (auto _ : state) run.engine->renderer().Render();
}
BENCHMARK(BM_SoftwareRenderCourseFrame)->Unit(benchmark::kMillisecond);

// From nothing to the first frame of the base scene, as the program starts (headless).
void BM_StartUpToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        BaseEntity::s_allEntities.clear();
        engine::Engine e(Options(true));
        e.ValidateContent();
        e.LoadSceneNow(0);
        e.Frame(kFrame);
        benchmark::DoNotOptimize(e.time.frameCount);
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// ---- worlds of one kind of thing ----

struct Nothing : engine::Component {
    int n = 0;
    void OnUpdate() override { ++n; }
};

enum class Kind { Entities, Sprites, StaticColliders, DynamicBodies, Actors };

struct KindWorld {
    engine::Engine engine{Options(true)};
    explicit KindWorld(Kind kind, int count, int settleFrames = 120) {
        engine::GameObject* cam = engine.CreateObject("camera");
        cam->AddComponent<engine::Camera>();
        // A floor under everything that falls.
        engine::GameObject* floor = engine.CreateObject("floor");
        floor->transform().SetPosition({500, -1});
        floor->AddComponent<engine::BoxCollider>()->SetSize({2000, 1});
        std::string error;
        engine::SpriteSpec request;
        request.image = "sprites/terrain/plank.png";
        engine::Sprite* sprite = engine.assets().GetSprite(request, error);
        for (int i = 0; i < count; ++i) {
            engine::GameObject* g = engine.CreateObject("thing");
            float x = static_cast<float>(i % 1000), y = static_cast<float>(i / 1000);
            switch (kind) {
                case Kind::Entities: g->AddComponent<Nothing>(); break;
                case Kind::Sprites:  // far out of view, idle
                    g->transform().SetPosition({1000 + x, 100 + y});
                    g->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite);
                    break;
                case Kind::StaticColliders:  // terrain away from everything that moves
                    g->transform().SetPosition({x * 2, 50 + y * 2});
                    g->AddComponent<engine::BoxCollider>()->SetSize({1, 1});
                    break;
                case Kind::DynamicBodies:
                case Kind::Actors: {
                    g->transform().SetPosition({x * 1.5f, 0.5f + y * 1.5f});
                    auto* rb = g->AddComponent<engine::RigidBody>();
                    g->AddComponent<engine::BoxCollider>()->SetSize({1, 1});
                    if (kind == Kind::Actors) {
                        rb->SetFixedRotation(true);
                        g->layer = engine::LayerTable::NameToLayer("Player");
                        g->AddComponent<GroundCaster>()->body = rb;
                    }
                    break;
                }
            }
        }
        for (int i = 0; i < settleFrames; ++i) Frame();  // everything settles and sleeps where it can
    }
    void Frame() {
        engine.input.BeginFrame();
        engine.Frame(kFrame);
        engine.renderer().Render();
    }
};

void BM_Scaling(benchmark::State& state, Kind kind) {
    int count = static_cast<int>(state.range(0));
    KindWorld world(kind, count);
    for (auto _ : state) world.Frame();
    state.counters["us_per_thing"] = benchmark::Counter(static_cast<double>(state.iterations()) * count / 1e6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_Scaling, Entities, Kind::Entities)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Scaling, IdleSpritesOutOfView, Kind::Sprites)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Scaling, StaticColliders, Kind::StaticColliders)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Scaling, DynamicBodies, Kind::DynamicBodies)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Scaling, ActorsWithGroundTests, Kind::Actors)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);

// ---- the scaling goals, each as one ratio ----

// Seconds of the engine's own work per frame (no drawing) over `frames` frames of a world, and
// of Box2D's step within it.
double EngineSecondsPerFrame(KindWorld& world, int frames, double* box2d = nullptr) {
    world.engine.profile.enabled = box2d != nullptr;
    double start = engine::ProfileClock();
    for (int i = 0; i < frames; ++i) {
        world.engine.input.BeginFrame();
        world.engine.Frame(kFrame);
        if (box2d) *box2d += world.engine.profile.box2dStep / frames;
    }
    return (engine::ProfileClock() - start) / frames;
}

// Far below the course, away from all that moves: terrain pieces, or objects whose one component
// has nothing to do in a frame.
struct Idle : engine::Component {
    void OnCreate() override {}
};

void AddFarBelow(engine::Engine& e, Kind kind, int count) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject* g = e.CreateObject("far");
        g->transform().SetPosition({static_cast<float>(i % 1000) * 2, -1000.0f - static_cast<float>(i / 1000) * 2});
        if (kind == Kind::StaticColliders) g->AddComponent<engine::BoxCollider>()->SetSize({1, 1});
        else g->AddComponent<Idle>();
    }
}

// Seconds per frame of the course, frames 300 to 900 of the scripted run; `box2d` gains the
// seconds per frame inside Box2D's step.
double CourseSecondsPerFrame(Kind extra, int extraCount, double& box2d) {
    CourseRun run(270);
    if (extraCount > 0) AddFarBelow(*run.engine, extra, extraCount);
    while (run.frame < 300) run.Next();  // the newcomers settle into the physics world
    run.engine->profile.enabled = true;
    double start = engine::ProfileClock();
    while (run.frame < 900) {
        run.Next();
        box2d += run.engine->profile.box2dStep / 600;
    }
    return (engine::ProfileClock() - start) / 600;
}

// What 10,000 static colliders or idle objects add to a frame of the course: a fraction, to be
// under 0.05. Runs with and without alternate, each pair in turn the other way round, so a drift
// of the machine's speed falls on both; the figure is the median over the pairs, as one pair
// that another process slowed says little.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_TenThousandIdleAddedToCourseFrame(benchmark::State& state, Kind kind) {
    std::vector<double> added, box2dAdded, plainFrames;
    for (auto _ : state) {
        double plainBox2d = 0, loadedBox2d = 0, plain = 0, loaded = 0;
        if (added.size() % 2 == 0) {
            plain = CourseSecondsPerFrame(kind, 0, plainBox2d);
            loaded = CourseSecondsPerFrame(kind, 10000, loadedBox2d);
        } else {
            loaded = CourseSecondsPerFrame(kind, 10000, loadedBox2d);
            plain = CourseSecondsPerFrame(kind, 0, plainBox2d);
        }
        added.push_back(loaded / plain - 1);
        // The part of it inside Box2D's step (a deeper tree of proxies), as a fraction of the frame.
        box2dAdded.push_back((loadedBox2d - plainBox2d) / plain);
        plainFrames.push_back(plain);
    }
    state.counters["added_fraction"] = Median(added);
    state.counters["box2d_added_fraction"] = Median(box2dAdded);
    state.counters["course_frame_us"] = Median(plainFrames) * 1e6;
}
BENCHMARK_CAPTURE(BM_TenThousandIdleAddedToCourseFrame, StaticColliders, Kind::StaticColliders)
    ->Unit(benchmark::kMillisecond)->Iterations(12);
BENCHMARK_CAPTURE(BM_TenThousandIdleAddedToCourseFrame, IdleObjects, Kind::Entities)
    ->Unit(benchmark::kMillisecond)->Iterations(12);

// 1,000 dynamic bodies: the physics steps as a whole against Box2D's own step inside them, to be
// at most 1.5. The bodies are dropped a little above the floor and timed while they land.
void BM_ThousandBodiesStepOverBox2d(benchmark::State& state) {
    double steps = 0, box2d = 0;
    for (auto _ : state) {
        state.PauseTiming();
        KindWorld world(Kind::DynamicBodies, 1000, 0);
        world.engine.profile.enabled = true;
        state.ResumeTiming();
        for (int i = 0; i < 120; ++i) {
            world.engine.input.BeginFrame();
            world.engine.Frame(kFrame);
            steps += world.engine.profile.fixedSteps;
            box2d += world.engine.profile.box2dStep;
        }
    }
    state.counters["step_over_box2d"] = box2d > 0 ? steps / box2d : 0;
}
BENCHMARK(BM_ThousandBodiesStepOverBox2d)->Unit(benchmark::kMillisecond)->Iterations(3);

// Actors with their ground tests: the cost of one actor among 1,000 against one among 100, to be
// at most 1.2.
void BM_ActorCostAtThousandOverHundred(benchmark::State& state) {
    double per100 = 0, per1000 = 0, box2d100 = 0, box2d1000 = 0;
    for (auto _ : state) {
        {
            KindWorld world(Kind::Actors, 100);
            per100 += EngineSecondsPerFrame(world, 300, &box2d100) / 100;
        }
        {
            KindWorld world(Kind::Actors, 1000);
            per1000 += EngineSecondsPerFrame(world, 300, &box2d1000) / 1000;
        }
    }
    state.counters["per_actor_1000_over_100"] = per1000 / per100;
    // The same for Box2D's own step, which the game cannot make grow more slowly.
    state.counters["box2d_per_actor_1000_over_100"] = (box2d1000 / 1000) / (box2d100 / 100);
    // And for everything around it: the ground tests, the component loops, the physics layer.
    state.counters["rest_per_actor_1000_over_100"] = ((per1000 - box2d1000 / 1000) / (per100 - box2d100 / 100));
}
BENCHMARK(BM_ActorCostAtThousandOverHundred)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
