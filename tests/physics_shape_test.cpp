/*
 * Checks hinges and collider shapes against angles, masses, bounds and resting heights worked out
 * by hand. The motor tests share a blade scene that owns its engine, so each starts fresh and then
 * steps, reads the joint and changes the motor. The mass and bounds checks read their values right
 * after a setter, with no step between, so a changed shape has to take effect at once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_scene.h"
#include "test_support.h"

namespace {

// A blade 1 m long from its pivot, hanging straight down from a fixed point, turned by a motor.
struct Blade {
    // Owns the scene: body and hinge point to components living in this engine and are valid only
    // as long as it is.
    engine::Engine e{TestEngineOptions()};
    engine::RigidBody* body = nullptr;
    engine::HingeJoint* hinge = nullptr;
    explicit Blade(float motorSpeed, float maxTorque) {
        engine::GameObject* pivot = e.CreateObject("pivot");
        pivot->transform().SetPosition({0, 5});
        auto* anchor = pivot->AddComponent<engine::RigidBody>();
        // Static, so neither gravity nor the motor's reaction moves the pivot.
        anchor->SetBodyType(engine::RigidBodyType::Static);
        engine::GameObject* g = e.CreateObject("blade");
        g->transform().SetPosition({0, 5});
        // The blade's own +x axis now points down, so it starts at rest and the joint's angle
        // counts from hanging.
        g->transform().SetRotation(-90);
        body = g->AddComponent<engine::RigidBody>();
        auto* box = g->AddComponent<engine::BoxCollider>();
        box->SetSize({1, 0.1f});
        // Half the length, which puts one end on the object's origin: local x 0 to 1 becomes world
        // y 5 down to 4.
        box->SetOffset({0.5f, 0});
        // The torque figures in the tests rest on this mass, not on one derived from the box's
        // area.
        body->SetMass(1);
        // Without strong damping the blade would swing on like a pendulum and not settle within
        // the steps the tests allow.
        body->SetAngularDamping(8);
        hinge = g->AddComponent<engine::HingeJoint>();
        // Connected once the blade is in place, because the anchor on the other body is found from
        // where the blade stands.
        hinge->SetConnectedBody(anchor);
        hinge->SetMotor({motorSpeed, maxTorque});
        hinge->SetUseMotor(true);
    }
};

TEST(PhysicsHinge, MotorTurnsAtTheSetSpeedWhenItsTorqueSuffices) {
    Blade b(90, 100);  // lifting the blade level takes m g L / 2 = 4.9 N m
    ASSERT_TRUE(b.hinge->isConnected());
    // 50 steps of 0.02 s make one second, so 90 degrees a second should give 90 degrees.
    StepPhysics(b.e, 50);
    EXPECT_NEAR(b.hinge->jointSpeed(), 90.0f, 4.5f);
    EXPECT_NEAR(b.hinge->jointAngle(), 90.0f, 6.0f);
    // The joint counts clockwise as positive, the body counter-clockwise: -90 - 90 = -180.
    EXPECT_NEAR(b.body->rotation(), -180.0f, 6.0f);  // clockwise: from hanging down to level, pointing left
    // The pivot stays where it was made.
    EXPECT_NEAR(b.body->position().x, 0.0f, 0.01f);
    EXPECT_NEAR(b.body->position().y, 5.0f, 0.01f);

    // An equal time backwards returns to the start, 90 - 90 = 0; the angle's tolerance is wider
    // because the errors of both legs add up.
    b.hinge->SetMotorSpeed(-90);
    StepPhysics(b.e, 50);
    EXPECT_NEAR(b.hinge->jointSpeed(), -90.0f, 4.5f);
    EXPECT_NEAR(b.hinge->jointAngle(), 0.0f, 8.0f);
}

TEST(PhysicsHinge, MotorStallsWithTooLittleTorqueAndSwingsFreeWhenOff) {
    // Gravity's torque grows with the sine of the angle: 4.9 * sin(a) = 1 gives a of about 11.8
    // degrees, inside the 5 to 20 accepted below.
    Blade b(90, 1);  // balances gravity at about 12 degrees off the vertical
    StepPhysics(b.e, 100);
    EXPECT_LT(b.hinge->jointAngle(), 20.0f);
    EXPECT_GT(b.hinge->jointAngle(), 5.0f);
    EXPECT_NEAR(b.hinge->jointSpeed(), 0.0f, 10.0f);

    // The motor reports its settings, not what it achieves: still 90 while the blade stands.
    engine::JointMotor m = b.hinge->motor();
    EXPECT_FLOAT_EQ(m.motorSpeed, 90.0f);
    EXPECT_FLOAT_EQ(m.maxMotorTorque, 1.0f);
    b.hinge->SetUseMotor(false);
    StepPhysics(b.e, 50);
    EXPECT_LT(b.hinge->jointAngle(), 3.0f);  // hangs straight again
}

TEST(PhysicsHinge, AHingeWaitsForItsBodiesAndGoesWithThem) {
    engine::Engine e(TestEngineOptions());
    engine::GameObject* hero = e.CreateObject("hero");
    engine::GameObject* sword = e.CreateObject("sword");
    sword->transform().SetPosition({0, 0.5f});
    auto* hinge = sword->AddComponent<engine::HingeJoint>();  // before either body exists
    sword->AddComponent<engine::RigidBody>();
    auto* heroBody = hero->AddComponent<engine::RigidBody>();
    hinge->SetConnectedBody(heroBody);
    EXPECT_TRUE(hinge->isConnected());
    EXPECT_EQ(hinge->attachedRigidbody(), sword->GetComponent<engine::RigidBody>());
    // The sword's origin is 0.5 above the hero's, hence 0.5 in the hero's space.
    EXPECT_NEAR(hinge->connectedAnchor().y, 0.5f, 1e-5f);  // found from where the anchor is

    // Removes the body component, not the hero object, and the hinge must let go before any step
    // runs.
    e.Destroy(heroBody);
    EXPECT_FALSE(hinge->isConnected());
    StepPhysics(e, 2);  // no joint comes back to a body that is gone
    EXPECT_FALSE(hinge->isConnected());
}

TEST(PhysicsShapes, CapsuleWeighsWhatItsOutlineEncloses) {
    engine::Engine e(TestEngineOptions());
    engine::GameObject* g = e.CreateObject("capsule");
    auto* rb = g->AddComponent<engine::RigidBody>();
    auto* capsule = g->AddComponent<engine::CapsuleCollider>();
    capsule->SetSize({0.5f, 1});
    capsule->SetDensity(2);
    // A 0.5 by 0.5 middle plus two half circles of radius 0.25: about 0.446, or a mass of 0.893 at
    // density 2.
    float area = 0.5f * 0.5f + engine::kPi * 0.25f * 0.25f;
    EXPECT_NEAR(rb->mass(), 2 * area, 1e-4f);
    EXPECT_TRUE(capsule->OverlapPoint({0.2f, 0}));
    // The upper cap's centre is (0, 0.25); this point lies 0.33 from it, beyond the radius, though
    // a plain box would contain it.
    EXPECT_FALSE(capsule->OverlapPoint({0.24f, 0.48f}));  // the rounded corner is not there

    // Bounds include Box2D's 1 cm polygon skin on the straight sides.
    struct Case { engine::Vec2 size; bool vertical; engine::Vec2 bounds; };
    for (Case c : {Case{{0.5f, 1}, true, {0.5f, 1}}, Case{{1, 0.5f}, false, {1, 0.5f}},
                   Case{{1, 0.5f}, true, {1, 1}} /* no longer than wide: a circle */}) {
        capsule->SetSize(c.size);
        capsule->SetVertical(c.vertical);
        EXPECT_NEAR(capsule->bounds().size().x, c.bounds.x, 0.025f) << c.size.x << " x " << c.size.y;
        EXPECT_NEAR(capsule->bounds().size().y, c.bounds.y, 0.025f) << c.size.x << " x " << c.size.y;
    }
}

TEST(PhysicsShapes, ConcavePolygonsAreSolidWhereTheyShouldBe) {
    engine::Engine e(TestEngineOptions());
    engine::GameObject* g = e.CreateObject("ell");
    auto* rb = g->AddComponent<engine::RigidBody>();
    auto* poly = g->AddComponent<engine::PolygonCollider>();
    // An L, clockwise, to check the winding does not matter.
    poly->SetPoints({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}});
    // A 2 by 1 foot and a 1 by 1 upright. Bridging the notch into a convex hull would give 3.5,
    // and overlapping pieces would count twice.
    EXPECT_NEAR(rb->mass(), 3.0f, 1e-3f);
    EXPECT_TRUE(poly->OverlapPoint({0.5f, 1.5f}));
    EXPECT_TRUE(poly->OverlapPoint({1.5f, 0.5f}));
    EXPECT_FALSE(poly->OverlapPoint({1.5f, 1.5f}));

    // A convex outline of more points than one Box2D polygon holds.
    std::vector<engine::Vec2> round;
    for (int i = 0; i < 16; ++i) round.push_back({std::cos(i * engine::kPi / 8), std::sin(i * engine::kPi / 8)});
    poly->SetPoints(round);
    // Each triangle has area sin(22.5 degrees) / 2, so the total is about 3.06. The L's mass must
    // be gone, not added to.
    EXPECT_NEAR(rb->mass(), 8 * std::sin(engine::kPi / 8), 1e-3f);  // 16 triangles of the centre
}

TEST(PhysicsShapes, DegenerateShapesMakeNoFixturesAndBreakNothing) {
    engine::Engine e(TestEngineOptions());
    engine::GameObject* g = e.CreateObject("odd");
    g->transform().SetPosition({4, 4});
    auto* poly = g->AddComponent<engine::PolygonCollider>();
    // No points, too few, three on one line, and points that coincide or nearly do: none encloses
    // an area.
    for (std::vector<engine::Vec2> points : std::vector<std::vector<engine::Vec2>>{
             {}, {{0, 0}, {1, 0}}, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {0, 0}, {0, 0}, {1e-4f, 0}}}) {
        poly->SetPoints(points);
        EXPECT_EQ(poly->bounds().size(), engine::Vec2{}) << points.size() << " points";
    }
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->SetSize({0, 1});
    auto* edge = g->AddComponent<engine::EdgeCollider>();
    edge->SetPoints({{0, 0}});
    StepPhysics(e, 2);
    // The circle surrounds the object, so a piece left by any of the three colliders would be
    // found.
    EXPECT_EQ(e.physics().OverlapCircle({4, 4}, 2), nullptr);
}

TEST(PhysicsShapes, EdgeLinesAndLoopsHoldABall) {
    struct Case { const char* what; std::vector<engine::Vec2> points; bool loop; float restY; };
    // The top side lies at y 0 in each case, so the ball's centre rests one radius above it;
    // listing the loop both ways shows that either winding holds.
    for (const Case& c : {Case{"open line", {{-5, 0}, {0, 0}, {5, 0}}, false, 0.25f},
                          Case{"loop, counter-clockwise", {{-5, -1}, {5, -1}, {5, 0}, {-5, 0}}, true, 0.25f},
                          Case{"loop, clockwise", {{-5, -1}, {-5, 0}, {5, 0}, {5, -1}}, true, 0.25f}}) {
        engine::Engine e(TestEngineOptions());
        engine::GameObject* g = e.CreateObject("edge");
        auto* edge = g->AddComponent<engine::EdgeCollider>();
        edge->SetLoop(c.loop);
        edge->SetPoints(c.points);
        engine::RigidBody* ball = MakeBall(e, {0.3f, 2}, 0.25f);
        // 2.4 seconds, while the fall of 1.75 m takes about 0.6, which leaves time to settle.
        StepPhysics(e, 120);
        EXPECT_NEAR(ball->position().y, c.restY, 0.03f) << c.what;
    }
}

}  // namespace
