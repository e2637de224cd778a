/*
 * Checks that physics bodies and the transforms of their objects agree in both directions, and
 * that settings survive changes of shape, type and parent. The tests build their own engines,
 * place objects, advance time and read poses back, so they can run in any order. StepPhysics
 * advances in steps of 0.02 s, so 50 steps at 1 m/s cover 1 m, while RunFrames runs whole frames
 * of 1/60 s. A pose written by code reaches the body by the next step, and a pose computed by
 * physics is written back to the transform after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "physics_scene.h"
#include "platform/content/content.h"
#include "test_support.h"

namespace {

TEST(PhysicsBody, BoxFallsOntoStaticGroundAndRestsWithItsDepthKept) {
    engine::Engine e(TestEngineOptions());
    MakeStaticBox(e, {0, -0.5f}, {20, 1});
    engine::RigidBody* box = MakeDynamicBox(e, {0, 3});
    // Physics works in two dimensions, so writing the pose back has to leave this z as it is.
    box->transform().SetPosition({0, 3, 2.5f});
    RunFrames(e, 180);  // 3 s through the engine's own fixed steps
    engine::Vec3 p = box->transform().position();
    EXPECT_NEAR(p.y, 0.5f, 0.03f);
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(p.z, 2.5f);
    EXPECT_NEAR(box->transform().rotation(), 0.0f, 0.1f);
    EXPECT_NEAR(box->velocity().Length(), 0.0f, 0.05f);
    EXPECT_FALSE(box->IsAwake());  // writing its pose back must not count as a move by code
}

TEST(PhysicsBody, TransformsMovedByCodeTeleportBodiesAndKeepTheirVelocity) {
    engine::Engine e(TestEngineOptions());
    engine::BoxCollider* ground = MakeStaticBox(e, {0, -0.5f}, {20, 1});
    engine::RigidBody* box = MakeDynamicBox(e, {0, 0.52f});
    StepPhysics(e, 20);

    box->SetVelocity({3, 0});
    // Writing the transform must move the body without turning the jump into speed: 3 m/s for 0.02
    // s adds 0.06 to x = 5, and the height loses just one step's fall.
    box->transform().SetPosition({5, 4, 0});
    StepPhysics(e, 1);
    EXPECT_NEAR(box->position().x, 5.06f, 0.01f);  // one step at 3 m/s from the new place
    EXPECT_NEAR(box->position().y, 4.0f, 0.02f);
    EXPECT_NEAR(box->velocity().x, 3.0f, 1e-3f);

    // A collider without a body of its own is static, yet follows its transform too.
    box->MovePosition({0, 0.52f});
    box->SetVelocity({});
    StepPhysics(e, 10);
    // The ground now spans x from 90 to 110. A second of falling takes the box below -1, which it
    // could not reach if the ground's shape had stayed behind.
    ground->transform().SetPosition({100, -0.5f, 0});
    StepPhysics(e, 50);
    EXPECT_LT(box->position().y, -1.0f);
}

TEST(PhysicsBody, BodyTypeSwitchesAtRunTime) {
    engine::Engine e(TestEngineOptions());
    engine::RigidBody* box = MakeDynamicBox(e, {0, 10});
    box->SetBodyType(engine::RigidBodyType::Kinematic);
    box->SetVelocity({1, 0});
    StepPhysics(e, 50);
    EXPECT_NEAR(box->position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(box->position().y, 10.0f, 1e-4f);  // no gravity on a kinematic body

    // The velocity of 1 m/s is not cleared here, so a static body that still used it would reach x
    // = 1.2 after ten steps.
    box->SetBodyType(engine::RigidBodyType::Static);
    StepPhysics(e, 10);
    EXPECT_NEAR(box->position().x, 1.0f, 1e-3f);

    box->SetBodyType(engine::RigidBodyType::Dynamic);
    StepPhysics(e, 10);
    EXPECT_LT(box->position().y, 9.9f);
}

TEST(PhysicsBody, AnInactiveObjectsBodyStandsStillAndItsCollidersAreGone) {
    engine::Engine e(TestEngineOptions());
    engine::BoxCollider* ground = MakeStaticBox(e, {0, -0.5f}, {20, 1});
    engine::RigidBody* box = MakeDynamicBox(e, {0, 5});
    StepPhysics(e, 10);
    box->gameObject().SetActive(false);
    engine::Vec2 frozen = box->position();
    StepPhysics(e, 10);
    EXPECT_EQ(box->transform().position().xy(), frozen);
    box->gameObject().SetActive(true);
    StepPhysics(e, 5);
    EXPECT_LT(box->position().y, frozen.y);

    // Without the ground's object the box falls through where it was.
    StepPhysics(e, 100);
    // The 100 steps before this give the box two seconds to land, so what disappears is the ground
    // it rests on.
    ground->gameObject().SetActive(false);
    StepPhysics(e, 50);
    EXPECT_LT(box->position().y, -2.0f);
    EXPECT_EQ(e.physics().OverlapPoint({3, -0.5f}), nullptr);
}

TEST(PhysicsBody, MassAndCentreOfMassSurviveShapeTypeAndRotationChanges) {
    engine::Engine e(TestEngineOptions());
    engine::RigidBody* box = MakeDynamicBox(e, {1, 2});
    // With the body turned, mixing up local and world axes would show: the local centre (0.3, 0.1)
    // set below lies at an offset of (-0.1, 0.3) in the world.
    box->transform().SetRotation(90);
    EXPECT_NEAR(box->mass(), 1.0f, 1e-4f);  // 1 x 1 at density 1

    // A mass set by hand must outlast each recomputation. The 2 x 1 size given below would weigh 2
    // at density 1, so a final 2.5 can only come from this value.
    box->SetMass(2.5f);
    box->SetCenterOfMass({0.3f, 0.1f});
    EXPECT_FLOAT_EQ(box->mass(), 2.5f);
    EXPECT_NEAR(box->centerOfMass().x, 0.3f, 1e-5f);
    EXPECT_NEAR(box->centerOfMass().y, 0.1f, 1e-5f);

    // Every one of these makes Box2D recompute the mass from the shapes.
    box->gameObject().GetComponent<engine::BoxCollider>()->SetSize({2, 1});
    box->SetFixedRotation(true);
    box->SetFixedRotation(false);
    box->SetBodyType(engine::RigidBodyType::Kinematic);
    box->SetBodyType(engine::RigidBodyType::Dynamic);
    StepPhysics(e, 1);
    EXPECT_FLOAT_EQ(box->mass(), 2.5f);
    // The step has let the box fall a little, so the world centre is brought back into local space
    // before it is compared.
    engine::Vec2 local = box->transform().InverseTransformPoint(engine::Vec3(box->worldCenterOfMass())).xy();
    EXPECT_NEAR(local.x, 0.3f, 1e-4f);
    EXPECT_NEAR(local.y, 0.1f, 1e-4f);

    box->ResetCenterOfMass();
    EXPECT_NEAR(box->centerOfMass().x, 0.0f, 1e-5f);
    EXPECT_NEAR(box->centerOfMass().y, 0.0f, 1e-5f);
}

TEST(PhysicsBody, ADoubledMassTurnsHalfAsFastUnderTheSameTorque) {
    engine::Engine e(TestEngineOptions());
    e.physics().SetGravity({});
    engine::RigidBody* light = MakeDynamicBox(e, {0, 0});
    engine::RigidBody* heavy = MakeDynamicBox(e, {5, 0});
    // Setting the mass has to scale the inertia too. The light box weighs 1, so a mass of 2
    // doubles the inertia and halves the angular velocity gained in one step.
    heavy->SetMass(2);
    light->AddTorque(1);
    heavy->AddTorque(1);
    StepPhysics(e, 1);
    ASSERT_GT(light->angularVelocity(), 0.0f);
    EXPECT_NEAR(light->angularVelocity() / heavy->angularVelocity(), 2.0f, 1e-3f);
}

TEST(PhysicsBody, CollidersFollowTheScaleOfTheirTransformAndParents) {
    engine::Engine e(TestEngineOptions());
    engine::GameObject* parent = e.CreateObject("parent");
    parent->AddComponent<engine::RigidBody>()->SetGravityScale(0);
    engine::GameObject* child = e.CreateObject("child");
    child->transform().SetParent(&parent->transform());
    child->transform().SetLocalPosition({1, 0, 0});
    auto* box = child->AddComponent<engine::BoxCollider>();
    EXPECT_EQ(box->attachedRigidbody(), parent->GetComponent<engine::RigidBody>());

    // Position and size both take the parent's scale: the child's local x of 1 becomes 2, and its
    // 1 x 1 box becomes 2 x 3.
    parent->transform().SetLocalScale({2, 3, 1});
    e.physics().SyncTransforms();
    engine::Bounds b = box->bounds();
    EXPECT_NEAR(b.center().x, 2.0f, 1e-4f);
    EXPECT_NEAR(b.size().x, 2.0f, 0.05f);
    EXPECT_NEAR(b.size().y, 3.0f, 0.05f);

    // Scales multiply down the hierarchy: 1 x 0.5 x 2 gives a width of 1 while the height stays 3,
    // hence a mass of 3 at density 1.
    child->transform().SetLocalScale({0.5f, 1, 1});
    StepPhysics(e, 1);
    EXPECT_NEAR(box->bounds().size().x, 1.0f, 0.05f);
    // The body's mass follows the shape it now has.
    EXPECT_NEAR(parent->GetComponent<engine::RigidBody>()->mass(), 3.0f, 1e-3f);
}

TEST(PhysicsBody, CollidersMadeBeforeTheirBodyMoveOntoItAndBackWhenItGoes) {
    engine::Engine e(TestEngineOptions());
    MakeStaticBox(e, {0, -0.5f}, {20, 1});
    engine::GameObject* g = e.CreateObject("late");
    g->transform().SetPosition({0, 3});
    // With no body on the object the collider is static for now. The body added next has to take
    // it over, or it would have no shape to land on the ground with.
    auto* box = g->AddComponent<engine::BoxCollider>();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    auto* rb = g->AddComponent<engine::RigidBody>();
    EXPECT_EQ(box->attachedRigidbody(), rb);
    StepPhysics(e, 100);
    EXPECT_NEAR(g->transform().position().y, 0.5f, 0.03f);

    // No step runs before the next two checks, so the collider must be detached at once and still
    // be found by a query where it came to rest.
    e.Destroy(rb);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_EQ(e.physics().OverlapPoint({0, 0.5f}), box);  // still there, now static
    StepPhysics(e, 5);
    EXPECT_NEAR(g->transform().position().y, 0.5f, 0.03f);
}

TEST(PhysicsBody, ReparentedCollidersMoveToTheirNewBody) {
    engine::Engine e(TestEngineOptions());
    e.physics().SetGravity({});
    engine::GameObject* cart = e.CreateObject("cart");
    auto* rb = cart->AddComponent<engine::RigidBody>();
    rb->SetBodyType(engine::RigidBodyType::Kinematic);
    rb->SetVelocity({1, 0});
    engine::BoxCollider* crate = MakeStaticBox(e, {0, 2}, {1, 1}, 0, "crate");
    crate->transform().SetParent(&cart->transform());
    StepPhysics(e, 50);
    EXPECT_EQ(crate->attachedRigidbody(), rb);
    EXPECT_NEAR(crate->bounds().center().x, 1.0f, 0.021f);  // carried along

    // The cart goes on to x = 2 during the next 50 steps, so a crate that was still attached would
    // be found there and not at 1.
    crate->transform().SetParent(nullptr);
    StepPhysics(e, 50);
    EXPECT_EQ(crate->attachedRigidbody(), nullptr);
    EXPECT_NEAR(crate->bounds().center().x, 1.0f, 0.021f);  // left behind, static again
}

TEST(PhysicsBody, ContentSetsBodyFieldsAndAHingedBladeHangsOnItsHero) {
    TempDir dir;
    // The hinge names the hero by its id, so the reference has to resolve within the same
    // template. The hero's fixed rotation leaves the blade as the part the motor turns.
    dir.Write("templates/hero.json", R"({
      "name": "hero", "id": "hero", "layer": "Player",
      "components": [
        {"type": "RigidBody", "mass": 1, "fixedRotation": true, "gravityScale": 0},
        {"type": "CapsuleCollider", "size": [0.5, 1], "offset": [0, 0.5]}
      ],
      "children": [{
        "name": "sword", "position": [0, 0.5], "layer": "Sword",
        "components": [
          {"type": "RigidBody", "mass": 1.25, "bullet": true, "angularDamping": 8, "centerOfMass": [1, 0]},
          {"type": "BoxCollider", "size": [2, 0.1], "offset": [1, 0], "friction": 0.5},
          {"type": "HingeJoint", "connectedBody": "@hero", "useMotor": true, "motorSpeed": 90, "maxMotorTorque": 250}
        ]
      }]
    })");
    // This is valid JSON with an unknown word in it, so the error has to come from reading the
    // field, not from parsing.
    dir.Write("templates/bad.json", R"({"components": [{"type": "RigidBody", "bodyType": "Floppy"}]})");
    engine::Engine e(TestEngineOptions(dir.str()));
    e.physics().SetGravity({});
    engine::GameObject* hero = e.Instantiate("templates/hero.json", {3, 1, 0});
    engine::Transform* swordTransform = hero->transform().Find("sword");
    ASSERT_NE(swordTransform, nullptr);
    engine::GameObject* sword = &swordTransform->gameObject();
    auto* blade = sword->GetComponent<engine::RigidBody>();
    auto* hinge = sword->GetComponent<engine::HingeJoint>();
    // The shape alone would weigh 2 x 0.1 = 0.2 at density 1, so 1.25 shows that the mass in the
    // file takes precedence.
    EXPECT_FLOAT_EQ(blade->mass(), 1.25f);
    EXPECT_TRUE(blade->isBullet());
    EXPECT_FLOAT_EQ(blade->angularDamping(), 8.0f);
    EXPECT_FLOAT_EQ(sword->GetComponent<engine::BoxCollider>()->friction(), 0.5f);
    EXPECT_TRUE(hinge->isConnected());
    EXPECT_TRUE(hinge->useMotor());
    EXPECT_EQ(hinge->connectedBody(), hero->GetComponent<engine::RigidBody>());

    RunFrames(e, 60);
    // The blade turned about the pivot, which stayed on the hero at (0, 0.5) from its feet.
    engine::Vec2 pivot = sword->transform().position().xy();
    engine::Vec2 heroPos = hero->transform().position().xy();
    // Compared with where the hero is now, not where it started, because the swinging blade can
    // push it.
    EXPECT_NEAR(pivot.x - heroPos.x, 0.0f, 0.02f);
    EXPECT_NEAR(pivot.y - heroPos.y, 0.5f, 0.02f);
    EXPECT_GT(std::fabs(hinge->jointAngle()), 20.0f);
    EXPECT_NEAR(hinge->jointSpeed(), 90.0f, 5.0f);  // the file's degrees per second

    // The message is examined as well as the type, since it has to name the offending field.
    // Without the FAIL line, a call that throws nothing would pass.
    try {
        e.Instantiate("templates/bad.json", {0, 0, 0});
        FAIL() << "an unknown body type must be reported";
    } catch (const engine::ContentError& err) {
        EXPECT_NE(std::string(err.what()).find("bodyType"), std::string::npos) << err.what();
    }
}

TEST(PhysicsBody, AChildBodyIsWrittenBackAfterItsParent) {
    engine::Engine e(TestEngineOptions());
    engine::GameObject* parent = e.CreateObject("parent");
    engine::GameObject* child = e.CreateObject("child");
    child->transform().SetParent(&parent->transform());
    child->transform().SetLocalPosition({0, 1, 0});
    // Writing poses back in order of creation would place the child first and then drag it along
    // with the parent. With the parent written first, the child's local x becomes -0.2, which
    // keeps it at world x = 0.
    auto* still = child->AddComponent<engine::RigidBody>();  // made before the parent's body
    still->SetGravityScale(0);
    auto* moving = parent->AddComponent<engine::RigidBody>();
    moving->SetBodyType(engine::RigidBodyType::Kinematic);
    moving->SetVelocity({1, 0});
    StepPhysics(e, 10);
    EXPECT_NEAR(parent->transform().position().x, 0.2f, 1e-4f);
    EXPECT_NEAR(child->transform().position().x, 0.0f, 1e-4f);  // where its body is
    EXPECT_NEAR(still->position().x, 0.0f, 1e-4f);
}

// Steps in which only physics moved anything are passed by quickly; a move by code that comes
// after them, to the body or above it, must still reach the body.
TEST(PhysicsBody, BodiesFollowMovesByCodeAboveThemAfterStepsThatMovedNothingElse) {
    // One kind of parent for each run of the loop; above is not read when plainParent is true.
    struct Case {
        const char* name;
        engine::RigidBodyType above;  // the body of the parent object, or Static for a plain parent
        bool plainParent;
    };
    for (Case c : {Case{"under a plain object", engine::RigidBodyType::Static, true},
                   Case{"under a kinematic body", engine::RigidBodyType::Kinematic, false},
                   Case{"under a dynamic body", engine::RigidBodyType::Dynamic, false}}) {
        SCOPED_TRACE(c.name);
        engine::Engine e(TestEngineOptions());
        MakeStaticBox(e, {0, -0.5f}, {40, 1});
        engine::GameObject* parent = e.CreateObject("parent");
        parent->transform().SetPosition({0, 3});
        if (!c.plainParent) {
            auto* rb = parent->AddComponent<engine::RigidBody>();
            rb->SetBodyType(c.above);
            rb->SetGravityScale(0);
            parent->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f});
        }
        // A static body hangs on the parent: it never moves by itself and is never written back.
        engine::GameObject* child = e.CreateObject("child");
        child->transform().SetParent(&parent->transform(), false);
        child->transform().SetLocalPosition({2, 0, 0});
        auto* hung = child->AddComponent<engine::RigidBody>();
        hung->SetBodyType(engine::RigidBodyType::Static);
        child->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f});
        // And a box rests on the ground away from both.
        engine::RigidBody* resting = MakeDynamicBox(e, {10, 0.5f});
        // 2.4 s pass without a move by code, so the box falls asleep. The check below makes sure
        // of that, because the later moves are meant to meet a sleeping body.
        StepPhysics(e, 120);
        ASSERT_FALSE(resting->IsAwake());

        parent->transform().SetPosition({5, 3});
        StepPhysics(e, 1);
        EXPECT_NEAR(hung->position().x, 7.0f, 1e-4f);
        if (!c.plainParent) {
            // Moved by physics, with the static body carried along by its transform.
            parent->GetComponent<engine::RigidBody>()->SetVelocity({1, 0});
            StepPhysics(e, 10);
            EXPECT_NEAR(parent->transform().position().x, 5.2f, 1e-3f);
            // Read before the extra step, because the static body takes its transform's pose
            // before physics moves the parent on. It ends at about 7.2 while the transform has
            // gone on to about 7.22.
            float carriedTo = child->transform().position().x;
            StepPhysics(e, 1);
            EXPECT_NEAR(hung->position().x, carriedTo, 1e-5f);
        }
        // This moves the sleeping box itself, and the change must be noticed although nothing in
        // physics was moving it.
        resting->transform().SetPosition({12, 0.5f});
        StepPhysics(e, 1);
        EXPECT_NEAR(resting->position().x, 12.0f, 1e-4f);
    }
}

// A scene with stacking, friction, a motor and a one-way platform, stepped for 4 s.
std::vector<float> RunBusyScene() {
    engine::Engine e(TestEngineOptions());
    MakeStaticBox(e, {0, -0.5f}, {30, 1});
    engine::BoxCollider* shelf = MakeStaticBox(e, {2, 2}, {3, 0.2f}, 0, "shelf");
    shelf->gameObject().AddComponent<engine::OneWayPlatform>();
    std::vector<engine::RigidBody*> bodies;
    // Each box starts 0.3 further right and 1.1 higher than the one before. At 0.8 high they begin
    // with gaps of 0.3 and come down off centre on each other.
    for (int i = 0; i < 8; ++i) bodies.push_back(MakeDynamicBox(e, {0.3f * i - 1, 1.0f + 1.1f * i}, {0.8f, 0.8f}));
    bodies.push_back(MakeBall(e, {2, -0.2f}, 0.2f));
    bodies.back()->SetVelocity({0, 9});
    engine::RigidBody* blade = MakeDynamicBox(e, {-4, 1}, {2, 0.1f}, 0, "blade");
    auto* hinge = blade->gameObject().AddComponent<engine::HingeJoint>();
    hinge->SetMotor({200, 50});
    hinge->SetUseMotor(true);
    bodies.push_back(blade);
    StepPhysics(e, 200);
    std::vector<float> out;
    for (engine::RigidBody* b : bodies) {
        out.push_back(b->position().x);
        out.push_back(b->position().y);
        out.push_back(b->rotation());
        out.push_back(b->velocity().x);
    }
    return out;
}

TEST(PhysicsBody, TheSameSceneGivesBitIdenticalResults) {
    // Both runs share one process, so state left behind by the first engine could also make the
    // second differ.
    std::vector<float> first = RunBusyScene();
    std::vector<float> second = RunBusyScene();
    ASSERT_EQ(first.size(), second.size());
    // Compares bytes, so even 0.0 and -0.0 count as different. The size check has to come first,
    // or this could read past the end of the second result.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
