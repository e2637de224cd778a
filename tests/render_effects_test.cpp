/*
 * Runs a real engine in steps of a sixtieth of a second and checks what particle emitters, trails
 * and cameras make of the time that passes. A test builds its own Engine, adds components, sets
 * their fields and lets RunFrames advance the game; it then reads counts and positions, or saves
 * the drawn picture and samples its pixels. Emit changes the particle count at once, while
 * movement, ageing and continuous emission need frames to run. Camera::main() is asked without
 * naming an engine, so its answer must follow the engine that is running now.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/render/camera.h"
#include "platform/app/engine.h"
#include "platform/render/particles.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail.h"
#include "render_support.h"
#include "test_support.h"

namespace {

engine::ParticleEmitter* AddEmitter(engine::Engine& e, engine::Vec3 at = {}) {
    engine::GameObject* o = e.CreateObject("emitter");
    o->transform().SetPosition(at);
    engine::ParticleEmitter* p = o->AddComponent<engine::ParticleEmitter>();
    // Ten seconds outlasts the longest run here, so particles die of age only in tests that
    // shorten this.
    p->lifetime = {10, 10};
    return p;
}

TEST(Particles, BurstsCountUpToTheLimitAndDieAtTheEndOfTheirLife) {
    engine::Engine e(TestEngineOptions());
    engine::ParticleEmitter* p = AddEmitter(e);
    p->maxParticles = 15;
    p->lifetime = {0.5f, 0.5f};
    p->Emit(10);
    EXPECT_EQ(p->particleCount(), 10);
    // Only 5 of these 10 fit under the limit of 15; the rest of the burst is dropped.
    p->Emit(10);
    EXPECT_EQ(p->particleCount(), 15);
    RunFrames(e, 29);  // 0.483 s
    EXPECT_EQ(p->particleCount(), 15);
    // 31 frames make 0.517 s, past the 0.5 s of life. The check steps over frame 30, which falls
    // right on the limit, where rounding could decide either way.
    RunFrames(e, 2);
    EXPECT_EQ(p->particleCount(), 0);
    p->Emit(0);
    p->Emit(-3);
    EXPECT_EQ(p->particleCount(), 0);
}

TEST(Particles, ContinuousEmissionFollowsTheRateAndStopsWhenSwitchedOff) {
    engine::Engine e(TestEngineOptions());
    engine::ParticleEmitter* p = AddEmitter(e);
    p->rate = 30;
    RunFrames(e, 30);
    EXPECT_EQ(p->particleCount(), 0);  // off by default
    p->SetEmitting(true);
    EXPECT_TRUE(p->isEmitting());
    RunFrames(e, 60);
    // 60 frames are one second at 30 a second; the margin of one allows for a particle due right
    // at the end.
    EXPECT_NEAR(p->particleCount(), 30, 1);
    p->SetEmitting(false);
    // Taken as it is, since the margin above lets it be 29, 30 or 31.
    int count = p->particleCount();
    RunFrames(e, 60);
    EXPECT_EQ(p->particleCount(), count);
    // Paused game time emits nothing and moves nothing.
    p->SetEmitting(true);
    // Emission is on again here, so an emitter that ignored the time scale would add about 30
    // particles.
    e.time.timeScale = 0;
    RunFrames(e, 60);
    EXPECT_EQ(p->particleCount(), count);
}

// An emitter with nothing to do is passed by in frames; a burst or emission later must still fly,
// age and die as it would have.
TEST(Particles, AnEmitterLeftAloneForFramesStillMovesItsNextBurst) {
    engine::Engine e(TestEngineOptions());
    engine::ParticleEmitter* p = AddEmitter(e);
    p->lifetime = {0.5f, 0.5f};
    p->speed = {6, 6};
    p->spreadAngle = 0;
    RunFrames(e, 10);
    p->Emit(1);
    RunFrames(e, 10);  // a sixth of a second at 6 units a second
    ASSERT_EQ(p->particleCount(), 1);
    // Ten frames at 6 units a second give 10 / 60 * 6 = 1 unit. Movement that also counted the ten
    // idle frames before the burst would give 2.
    EXPECT_NEAR(p->particles()[0].position.y, 1, 1e-3);
    RunFrames(e, 21);
    EXPECT_EQ(p->particleCount(), 0);
    RunFrames(e, 10);
    p->SetEmitting(true);
    // The rate is left at its default. Once the first particles start to die, births and deaths
    // balance at 10 * 0.5 = 5 alive.
    RunFrames(e, 60);
    EXPECT_NEAR(p->particleCount(), 5, 1) << "half a second of life at 10 a second";
}

TEST(Particles, FlyFromWhereTheEmitterWasAlongItsTurnedDirection) {
    engine::Engine e(TestEngineOptions());
    engine::ParticleEmitter* p = AddEmitter(e, {1, 2, 0});
    p->speed = {3, 3};
    p->spreadAngle = 0;
    p->direction = 0;  // along the object's right axis...
    p->transform().SetRotation(90);  // ...which is turned to point up
    p->Emit(1);
    p->transform().SetPosition({5, 5, 0});  // moving the emitter leaves flying particles alone
    p->Emit(1);
    RunFrames(e, 60);
    ASSERT_EQ(p->particleCount(), 2);
    EXPECT_NEAR(p->particles()[0].position.x, 1, 1e-3);
    // One second at 3 units a second: the first particle climbs from y = 2 to 5, the second from 5
    // to 8. The older particle comes first in the list.
    EXPECT_NEAR(p->particles()[0].position.y, 5, 1e-3);
    EXPECT_NEAR(p->particles()[1].position.y, 8, 1e-3);

    p->gravity = 10;
    // Empties the list so that particles()[0] below is the one emitted under gravity.
    p->Clear();
    p->Emit(1);
    RunFrames(e, 60);
    // Gravity takes 10 from the upward speed of 3 in one second, leaving about -7, just under the
    // bound of -6.9.
    EXPECT_LT(p->particles()[0].velocity.y, 3 - 9.9f);
    // Hiding the emitter drops what it had in the air.
    p->gameObject().SetActive(false);
    EXPECT_EQ(p->particleCount(), 0);
}

TEST(Particles, SameSeedSameSparks) {
    auto run = [](uint32_t seed) {
        engine::EngineOptions o = TestEngineOptions();
        o.seed = seed;
        engine::Engine e(o);
        engine::ParticleEmitter* p = AddEmitter(e);
        p->radius = 0.5f;
        p->Emit(20);
        RunFrames(e, 10);
        std::vector<float> xs;
        // Folds place and size into one number per particle; the factor 7 keeps x and y from
        // standing in for each other. The lists are compared exactly, so equal seeds must repeat
        // to the last bit.
        for (const engine::Particle& q : p->particles()) xs.push_back(q.position.x + q.position.y * 7 + q.size);
        return xs;
    };
    EXPECT_EQ(run(5), run(5));
    EXPECT_NE(run(5), run(6));
}

TEST(Particles, DrawOverSpritesWhateverTheirOrder) {
    engine::Engine e(TestEngineOptions());
    engine::Camera* camera = e.CreateObject("camera")->AddComponent<engine::Camera>();
    camera->backgroundColor = {0, 0, 0, 1};
    SpritePtr white = MakeSprite(64, 64, 64, [](int, int) { return Rgb{255, 255, 255}; });
    engine::SpriteRenderer* s = e.CreateObject("wall")->AddComponent<engine::SpriteRenderer>();
    s->sprite = white.get();
    s->sortingOrder = 100;
    engine::ParticleEmitter* p = AddEmitter(e);
    p->speed = {0, 0};
    p->size = {0.5f, 0.5f};
    p->startColor = p->endColor = {1, 0, 0, 1};
    p->Emit(1);
    RunFrames(e, 1);
    TempDir dir;
    std::string path = (dir.path / "p.png").string();
    ASSERT_TRUE(e.renderer().SavePng(path));
    Picture picture(path);
    EXPECT_EQ(picture.At(160, 90), (Rgb{255, 0, 0}));
    // The particle is half as wide as the wall, so 7 pixels off centre is past its edge but still
    // on the white sprite.
    EXPECT_EQ(picture.At(160 + 7, 90), (Rgb{255, 255, 255}));
}

TEST(Trail, KeepsRecentPointsAndClearForgetsThem) {
    engine::Engine e(TestEngineOptions());
    engine::Camera* camera = e.CreateObject("camera")->AddComponent<engine::Camera>();
    camera->backgroundColor = {0, 0, 0, 1};
    engine::GameObject* o = e.CreateObject("shot");
    engine::TrailRenderer* trail = o->AddComponent<engine::TrailRenderer>();
    trail->time = 0.5f;
    // Equal widths and a white end colour rule out tapering and fading, so the pixel sampled below
    // can be compared exactly.
    trail->startWidth = trail->endWidth = 0.5f;
    trail->endColor = {1, 1, 1, 1};
    for (int i = 0; i <= 20; ++i) {
        o->transform().SetPosition({-4 + i * 0.2f, 0, 0});
        RunFrames(e, 1);
    }
    // One point for each of the 21 frames: they span about 0.35 s, less than the 0.5 s a point is
    // kept.
    EXPECT_EQ(trail->pointCount(), 21);
    TempDir dir;
    std::string path = (dir.path / "t.png").string();
    ASSERT_TRUE(e.renderer().SavePng(path));
    {
        Picture picture(path);
        EXPECT_EQ(picture.At(160 - 36, 90), (Rgb{255, 255, 255}));  // between -4 and 0 units
        EXPECT_EQ(picture.At(160 - 36, 90 - 10), (Rgb{0, 0, 0}));   // outside its width
    }
    // Standing still, the old points run out.
    RunFrames(e, 40);
    // 40 frames are 0.67 s, so every point laid while moving has expired and only the one at the
    // present place is left.
    EXPECT_EQ(trail->pointCount(), 1);
    // A teleport after Clear draws no streak from the old place to the new one.
    trail->Clear();
    o->transform().SetPosition({4, 0, 0});
    RunFrames(e, 1);
    ASSERT_TRUE(e.renderer().SavePng(path));
    Picture after(path);
    EXPECT_EQ(after.CountDifferent(0, 0, 320, 180, {0, 0, 0}), 0);
}

// Which camera is the main one is kept between questions: each change that can make another the
// main one is seen at the next question, also one made to an object above the camera.
TEST(CameraView, MainFollowsEveryChangeOfWhichCameraRuns) {
    {
        engine::Engine e(TestEngineOptions());
        engine::GameObject* rig = e.CreateObject("rig");
        engine::GameObject* firstObject = e.CreateObject("first");
        firstObject->transform().SetParent(&rig->transform());
        engine::Camera* first = firstObject->AddComponent<engine::Camera>();
        engine::Camera* second = e.CreateObject("second")->AddComponent<engine::Camera>();
        EXPECT_EQ(engine::Camera::main(), first);
        rig->SetActive(false);
        EXPECT_EQ(engine::Camera::main(), second);
        rig->SetActive(true);
        EXPECT_EQ(engine::Camera::main(), first);
        // Destroy must count at once for main(), though the object is reclaimed only in a later
        // frame.
        e.Destroy(firstObject);
        EXPECT_EQ(engine::Camera::main(), second);
        e.Destroy(second);
        EXPECT_EQ(engine::Camera::main(), nullptr);
        engine::Camera* third = e.CreateObject("third")->AddComponent<engine::Camera>();
        EXPECT_EQ(engine::Camera::main(), third);
        engine::GameObject* off = e.CreateObject("off");
        off->SetActive(false);
        // The camera's own object stays active; its new parent alone switches it off.
        third->transform().SetParent(&off->transform());
        EXPECT_EQ(engine::Camera::main(), nullptr);
        third->transform().SetParent(nullptr);
        EXPECT_EQ(engine::Camera::main(), third);
        e.Frame(1.0f / 60.0f);  // the destroyed ones are reclaimed
        EXPECT_EQ(engine::Camera::main(), third);
    }
    // The third camera was still the main one when its engine ended, and a new engine must not be
    // handed it.
    engine::Engine next(TestEngineOptions());
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

TEST(CameraView, MainIsTheFirstRunningCameraAndScreenPointsRoundTrip) {
    engine::EngineOptions o = TestEngineOptions();
    o.width = 400;  // wider than 16:9: bars at the sides
    engine::Engine e(o);
    EXPECT_EQ(engine::Camera::main(), nullptr);
    engine::Camera* first = e.CreateObject("first")->AddComponent<engine::Camera>();
    engine::Camera* second = e.CreateObject("second")->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(engine::Camera::main(), second);
    // Enabled again first, so that only the inactive object can rule this camera out.
    first->SetEnabled(true);
    first->gameObject().SetActive(false);
    EXPECT_EQ(engine::Camera::main(), second);

    second->orthographicSize = 4;
    second->transform().SetPosition({10, -3, 0});
    second->transform().SetRotation(30);
    // orthographicSize is half the visible height: 4 shows 8 units over 180 pixels, 22.5 pixels
    // each.
    EXPECT_FLOAT_EQ(second->pixelsPerUnit(), 180.0f / 8);
    engine::ScreenRect view = second->viewport();
    // At 16:9 a height of 180 allows a width of 320, and the 80 pixels left over split into two
    // bars of 40.
    EXPECT_FLOAT_EQ(view.x, 40);
    EXPECT_FLOAT_EQ(view.w, 320);
    engine::Vec2 centre = second->WorldToScreen({10, -3, 0});
    EXPECT_NEAR(centre.x, 200, 1e-3);
    EXPECT_NEAR(centre.y, 90, 1e-3);
    for (engine::Vec3 w : {engine::Vec3{11, -2, 0}, engine::Vec3{0, 0, 0}, engine::Vec3{12.5f, -7, 0}}) {
        engine::Vec3 back = second->ScreenToWorld(second->WorldToScreen(w));
        EXPECT_NEAR(back.x, w.x, 1e-3);
        EXPECT_NEAR(back.y, w.y, 1e-3);
    }
    // Turned 30 degrees counter-clockwise, the world appears turned the other way on screen: a
    // point straight above the camera moves to the right.
    engine::Vec2 above = second->WorldToScreen({10, -2, 0});
    // One unit is 22.5 pixels, so the point lands 22.5 * sin 30 = 11.25 to the right and about
    // 19.5 up. Screen y grows downwards, hence less than 90.
    EXPECT_GT(above.x, 200 + 5);
    EXPECT_LT(above.y, 90);
}

}  // namespace
