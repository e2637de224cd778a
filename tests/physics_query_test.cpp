#include <gtest/gtest.h>

#include "physics_scene.h"
#include "platform/core/layers.h"
#include "test_support.h"

namespace {

// Ground on Default with its top at 0; above it, on the cast's way down from (0, 5):
// a trigger on Default at 2 and a solid box on the Enemy layer with its top at 3.5.
struct CastScene {
    engine::Engine e{TestEngineOptions()};
    uint32_t defaultMask = engine::LayerTable::MaskOf("Default");
    engine::BoxCollider* ground = MakeStaticBox(e, {0, -0.5f}, {20, 1});
    engine::BoxCollider* enemy = MakeStaticBox(e, {0, 3}, {1, 1}, engine::LayerTable::NameToLayer("Enemy"), "enemy");
    engine::BoxCollider* trigger = [this] {
        engine::BoxCollider* t = MakeStaticBox(e, {0, 2}, {3, 0.5f}, 0, "trigger");
        t->SetIsTrigger(true);
        return t;
    }();
};

TEST(PhysicsQueries, RaycastSkipsOtherLayersAndTriggers) {
    CastScene s;
    engine::RaycastHit hit = s.e.physics().Raycast({0, 5}, {0, -1}, 10, s.defaultMask);
    ASSERT_EQ(hit.collider, s.ground);
    EXPECT_NEAR(hit.distance, 5.0f, 0.02f);
    EXPECT_NEAR(hit.fraction, 0.5f, 0.002f);
    EXPECT_NEAR(hit.point.y, 0.0f, 0.02f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);

    hit = s.e.physics().Raycast({0, 5}, {0, -1}, 10);
    EXPECT_EQ(hit.collider, s.enemy);
    EXPECT_NEAR(hit.distance, 1.5f, 0.02f);
    // The direction need not be of unit length; too short a ray hits nothing.
    EXPECT_EQ(s.e.physics().Raycast({0, 5}, {0, -7}, 10, s.defaultMask).collider, s.ground);
    EXPECT_FALSE(s.e.physics().Raycast({0, 5}, {0, -1}, 4.9f, s.defaultMask));

    std::vector<engine::RaycastHit> all = s.e.physics().RaycastAll({0, 5}, {0, -1}, 10);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, s.enemy);
    EXPECT_EQ(all[1].collider, s.ground);
}

TEST(PhysicsQueries, CircleCastFindsTheNearestAndAllInOrder) {
    CastScene s;
    engine::RaycastHit first = s.e.physics().CircleCast({0, 5}, 0.25f, {0, -1}, 10);
    EXPECT_EQ(first.collider, s.enemy);
    EXPECT_NEAR(first.distance, 1.25f, 0.02f);

    engine::RaycastHit ground = s.e.physics().CircleCast({0, 5}, 0.25f, {0, -1}, 10, s.defaultMask);
    ASSERT_EQ(ground.collider, s.ground);
    EXPECT_NEAR(ground.distance, 4.75f, 0.02f);
    EXPECT_NEAR(ground.point.y, 0.0f, 0.02f);
    EXPECT_NEAR(ground.normal.y, 1.0f, 1e-3f);

    std::vector<engine::RaycastHit> all = s.e.physics().CircleCastAll({0, 5}, 0.25f, {0, -1}, 10);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, s.enemy);
    EXPECT_EQ(all[1].collider, s.ground);
    EXPECT_LT(all[0].distance, all[1].distance);
}

TEST(PhysicsQueries, CastsThatStartInsideAColliderHitItAtDistanceZero) {
    CastScene s;
    struct Case { const char* what; engine::Vec2 origin; float radius; engine::Vec2 direction; };
    for (Case c : {Case{"ray inside", {0, -0.5f}, 0, {0, -1}}, Case{"ray inside, going up", {0, -0.5f}, 0, {0, 1}},
                   Case{"circle inside", {0, -0.5f}, 0.25f, {0, -1}},
                   Case{"circle overlapping the top", {0, 0.1f}, 0.25f, {0, -1}},
                   Case{"circle overlapping the top, going up", {0, 0.1f}, 0.25f, {0, 1}},
                   Case{"circle overlapping the top, going sideways", {0, 0.1f}, 0.25f, {1, 0}},
                   // The ground's skin (0.01) stands above its top: half a millimetre into it.
                   Case{"circle in the skin of the top", {0, 0.2595f}, 0.25f, {0, -1}}}) {
        engine::RaycastHit hit = c.radius > 0 ? s.e.physics().CircleCast(c.origin, c.radius, c.direction, 1, s.defaultMask)
                                      : s.e.physics().Raycast(c.origin, c.direction, 1, s.defaultMask);
        EXPECT_EQ(hit.collider, s.ground) << c.what;
        EXPECT_EQ(hit.distance, 0.0f) << c.what;
        EXPECT_EQ(hit.fraction, 0.0f) << c.what;
    }
    // Starting inside a trigger is no hit at all.
    EXPECT_EQ(s.e.physics().Raycast({0, 2}, {1, 0}, 0.5f).collider, nullptr);
}

// Clear of the ground's skin by a hair or by more, a circle cast down hits it on the way (the
// sweep measures to the top itself, under the skin), never at the start.
TEST(PhysicsQueries, ACircleStartingJustClearOfTheGroundHitsItOnTheWay) {
    CastScene s;
    for (float gap : {0.0002f, 0.0008f, 0.002f, 0.05f}) {
        engine::RaycastHit hit = s.e.physics().CircleCast({5, 0.26f + gap}, 0.25f, {0, -1}, 1, s.defaultMask);
        EXPECT_EQ(hit.collider, s.ground) << "gap " << gap;
        EXPECT_NEAR(hit.distance, gap + 0.01f, 1e-4f) << "gap " << gap;
    }
}

// The ground test of a walking actor: radius 0.25 from 0.5 over the feet, down for 0.65.
TEST(PhysicsQueries, GroundCastOfAnActorStandingOrJustAbove) {
    CastScene s;
    struct Case { float feetHeight; bool grounded; };
    for (Case c : {Case{0.0f, true}, Case{0.3f, true}, Case{0.45f, false}, Case{1.0f, false}}) {
        engine::RaycastHit hit = s.e.physics().CircleCast({5, c.feetHeight + 0.5f}, 0.25f, {0, -1}, 0.65f, s.defaultMask);
        EXPECT_EQ(hit.collider != nullptr, c.grounded) << "feet at " << c.feetHeight;
        if (hit) {
            EXPECT_NEAR(hit.distance, c.feetHeight + 0.25f, 0.02f);
        }
    }
}

// Casts the actor's way from inside the physics step, as the movement code does.
struct GroundProbe : engine::Component {
    int steps = 0, grounded = 0;
    void OnFixedUpdate() override {
        ++steps;
        engine::Vec2 feet = transform().position().xy();
        if (engine::Current().physics().CircleCast(feet + engine::Vec2{0, 0.5f}, 0.25f, {0, -1}, 0.65f, engine::LayerTable::MaskOf("Default")))
            ++grounded;
    }
};

TEST(PhysicsQueries, CastsWorkFromThePhysicsStep) {
    engine::Engine e(TestEngineOptions());
    MakeStaticBox(e, {0, -0.5f}, {20, 1});
    engine::GameObject* actor = e.CreateObject("actor");
    actor->layer = engine::LayerTable::NameToLayer("Player");
    actor->AddComponent<engine::RigidBody>()->SetFixedRotation(true);
    actor->AddComponent<engine::CapsuleCollider>()->SetOffset({0, 0.5f});
    actor->transform().SetPosition({0, 2});
    auto* probe = actor->AddComponent<GroundProbe>();
    RunFrames(e, 90);
    EXPECT_GT(probe->steps, 60);
    EXPECT_GT(probe->grounded, 30);  // on the ground for the second half at least
    EXPECT_LT(probe->grounded, probe->steps);
    EXPECT_NEAR(actor->transform().position().y, 0.0f, 0.03f);
}

TEST(PhysicsQueries, OverlapsBoundsAndClosestPoints) {
    CastScene s;
    EXPECT_EQ(s.e.physics().OverlapPoint({3, -0.2f}), s.ground);
    EXPECT_EQ(s.e.physics().OverlapPoint({0, 2}), nullptr);  // only the trigger is there
    EXPECT_EQ(s.e.physics().OverlapCircle({0, 2.6f}, 0.2f), s.enemy);
    EXPECT_EQ(s.e.physics().OverlapCircle({0, 2.6f}, 0.2f, s.defaultMask), nullptr);
    EXPECT_EQ(s.e.physics().OverlapCircleAll({0, 0.3f}, 10).size(), 2u);

    engine::Bounds b = s.enemy->bounds();
    EXPECT_NEAR(b.min.x, -0.5f, 0.02f);
    EXPECT_NEAR(b.max.y, 3.5f, 0.02f);
    engine::Vec2 near = s.enemy->ClosestPoint({3, 3});
    EXPECT_NEAR(near.x, 0.5f, 0.02f);
    EXPECT_NEAR(near.y, 3.0f, 1e-3f);
    EXPECT_EQ(s.enemy->ClosestPoint({0.1f, 3.2f}), (engine::Vec2{0.1f, 3.2f}));  // inside: the point itself
}

}  // namespace
