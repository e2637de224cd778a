// Raycast and CircleCast look in their own index first: every answer must be the one Box2D's tree
// gives, to the bit, including which of two equal hits comes first.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "physics_scene.h"
#include "platform/core/layers.h"
#include "platform/physics/one_way.h"
#include "test_support.h"

namespace {

// One query with the label that names it in failures. A radius above 0 makes it a circle cast, and
// the remaining fields go to the physics world unchanged.
struct Cast {
    const char* what;
    engine::Vec2 origin;
    float radius;  // 0: a ray
    engine::Vec2 direction;
    float distance;
    uint32_t mask;
};

// Asks the same question through the index or, with index false, through Box2D's tree. The switch
// belongs to the physics world, so it is set to true again before returning; otherwise later casts
// would bypass the index unnoticed.
engine::RaycastHit Run(engine::PhysicsWorld& physics, const Cast& c, bool index) {
    physics.useCastIndex = index;
    engine::RaycastHit hit = c.radius > 0 ? physics.CircleCast(c.origin, c.radius, c.direction, c.distance, c.mask)
                                          : physics.Raycast(c.origin, c.direction, c.distance, c.mask);
    physics.useCastIndex = true;
    return hit;
}

// A miss has a null collider and becomes "nothing", so an expectation can name a miss in the same
// way as a hit.
std::string Name(const engine::Collider* c) { return c ? c->gameObject().name : "nothing"; }

// Returns what the cast hit, so a case can also say what it should be.
std::string ExpectSameAsTree(engine::PhysicsWorld& physics, const Cast& c) {
    SCOPED_TRACE(c.what);
    engine::RaycastHit tree = Run(physics, c, false);
    engine::RaycastHit index = Run(physics, c, true);
    // The names make a failure readable, but the pointers decide: the 80 boxes of the heap share
    // one name, so the wrong one would pass this line.
    EXPECT_EQ(Name(index.collider), Name(tree.collider));
    EXPECT_EQ(index.collider, tree.collider);
    EXPECT_EQ(index.point, tree.point);
    EXPECT_EQ(index.normal, tree.normal);
    // These floats are compared without a tolerance, so an index that merely came close to the
    // tree's result would fail.
    EXPECT_EQ(index.distance, tree.distance);
    EXPECT_EQ(index.fraction, tree.fraction);
    return Name(tree.collider);
}

engine::GameObject* Named(engine::Collider* c, const char* name) {
    c->gameObject().name = name;
    return &c->gameObject();
}

// Terrain of every kind a cast meets, a few bodies, and things casts must pass by.
struct CastWorld {
    // Declared first because members are initialised in order and the reference below is taken
    // from this engine.
    engine::Engine e{TestEngineOptions()};
    engine::PhysicsWorld& physics = e.physics();
    uint32_t ground = engine::LayerTable::MaskOf("Default");
    int enemyLayer = engine::LayerTable::NameToLayer("Enemy");
    engine::RigidBody* crate = nullptr;
    engine::RigidBody* pillar = nullptr;
    engine::BoxCollider* ledge = nullptr;

    CastWorld() {
        MakeStaticBox(e, {0, -0.5f}, {40, 1}, 0, "floor");
        // Two tiles meeting at x = 0, tops at 2: a cast straight down the seam meets both at once.
        MakeStaticBox(e, {-0.5f, 1.5f}, {1, 1}, 0, "left tile");
        MakeStaticBox(e, {0.5f, 1.5f}, {1, 1}, 0, "right tile");
        // A spans x from 4 to 6 and B from 4.5 to 6.5, so a cast from 5.2 starts inside both and
        // one from 4.2 inside A alone.
        MakeStaticBox(e, {5, 1}, {2, 2}, 0, "overlap A");
        MakeStaticBox(e, {5.5f, 1}, {2, 2}, 0, "overlap B");
        MakeStaticBox(e, {-5, 1}, {2, 2}, 0, "trigger")->SetIsTrigger(true);
        MakeStaticBox(e, {-8, 1}, {1, 1}, enemyLayer, "enemy box");
        engine::BoxCollider* platform = MakeStaticBox(e, {8, 2}, {3, 0.25f}, 0, "one-way platform");
        platform->gameObject().AddComponent<engine::OneWayPlatform>();
        engine::GameObject* zigzag = e.CreateObject("zigzag");
        zigzag->AddComponent<engine::EdgeCollider>()->SetPoints({{10, 0}, {11, 1}, {12, 0}, {13, 1}, {14, 0}, {15, 1}});
        MakeStaticBox(e, {0, -20}, {2000, 1}, 0, "long floor");
        ledge = MakeStaticBox(e, {30, 1}, {2, 0.5f}, 0, "ledge");

        crate = MakeDynamicBox(e, {12, 4}, {1, 1}, 0, "crate");
        MakeBall(e, {3, 3}, 0.5f, "ball");
        engine::RigidBody* off = MakeDynamicBox(e, {-3, 3}, {1, 1}, 0, "disabled box");
        // The object still exists at (-3, 3) but must not answer, so a cast from above it has to
        // go on to the floor.
        off->gameObject().SetActive(false);
        pillar = MakeDynamicBox(e, {20, 1}, {1, 2}, 0, "pillar");
        pillar->SetBodyType(engine::RigidBodyType::Static);
        // Moved after it has become static, so an index that kept the place where the body was
        // made would still find it at x = 20.
        pillar->MovePosition({22, 1});
        // No step runs here, so the dynamic bodies stay in the air where they were made and the
        // coordinates in the table hold.
        physics.SyncTransforms();
    }

    std::vector<Cast> Table() const {
        // From y = 0.5 a circle of radius 0.25 has 0.25 m to go to the floor, which is within
        // reach; from y = 0.95 the gap is 0.7 m, just too far.
        constexpr float d = 0.65f;  // an actor's ground test reaches this far
        engine::Vec2 down{0, -1}, up{0, 1}, right{1, 0};
        // The coordinates are fixed and do not follow the objects, so after a change the same
        // places are asked again. Some input is irregular on purpose: zero lengths, a zero
        // direction, and (1, -0.3), which is longer than 1.
        return {
            {"ground test on open ground", {2, 0.5f}, 0.25f, down, d, ground},
            {"ground test just too high", {2, 0.95f}, 0.25f, down, d, ground},
            {"circle down the seam of two tiles (a tie)", {0, 2.5f}, 0.25f, down, 1, ground},
            {"ray down the seam of two tiles (a tie)", {0, 3}, 0, down, 2, ground},
            {"circle along the tiles' tops", {-2, 2.2f}, 0.25f, right, 4, ground},
            {"ray starting inside two overlapping boxes", {5.2f, 1}, 0, right, 1, ground},
            {"circle starting inside two overlapping boxes", {5.2f, 1}, 0.25f, right, 1, ground},
            {"ray starting inside one box", {4.2f, 1}, 0, right, 1, ground},
            {"circle touching the floor at the start", {2, 0.1f}, 0.25f, down, d, ground},
            {"circle touching the floor, no length", {2, 0.1f}, 0.25f, down, 0, ground},
            {"circle with no direction", {2, 0.1f}, 0.25f, {0, 0}, 1, ground},
            {"ray of no length", {2, 3}, 0, down, 0, ground},
            {"ray through a trigger to the floor", {-5, 3}, 0, down, 5, ground},
            {"circle through a trigger to the floor", {-5, 3}, 0.25f, down, 5, ground},
            {"past a box on another layer", {-8, 3}, 0.25f, down, 5, ground},
            {"onto a box on another layer, every layer asked", {-8, 3}, 0.25f, down, 5, engine::kAllLayers},
            {"onto a one-way platform from above", {8, 3}, 0.25f, down, 2, ground},
            {"into a one-way platform from below", {8, 1}, 0, up, 2, ground},
            {"ray along a zigzag edge", {9.5f, 1.5f}, 0, {1, -0.3f}, 8, ground},
            {"circle down onto a zigzag vertex", {11, 2}, 0.25f, down, 2, ground},
            {"circle into a zigzag valley", {12, 2}, 0.25f, down, 3, ground},
            {"onto a dynamic crate", {12, 6}, 0.25f, down, 3, ground},
            {"ray onto a dynamic crate", {12.2f, 6}, 0, down, 3, ground},
            {"where a disabled body is", {-3, 5}, 0.25f, down, 10, ground},
            {"onto a ball", {3, 5}, 0.25f, down, 3, ground},
            {"ray onto a ball's side", {2.6f, 5}, 0, down, 3, ground},
            {"a long ray across everything", {-50, 1}, 0, right, 120, ground},
            {"a long circle across everything", {-50, 1.2f}, 0.1f, right, 120, ground},
            {"onto the long floor far out", {900, -18}, 0.25f, down, 3, ground},
            {"onto a static body moved by code", {22, 4}, 0.25f, down, 3, ground},
            {"where the moved static body was", {20, 4}, 0, down, 3, ground},
            {"onto a ledge", {30, 3}, 0.25f, down, 3, ground},
            {"nothing in reach", {2, 10}, 0.25f, down, 1, ground},
            {"nothing on the layers asked", {2, 3}, 0.25f, down, 10, engine::LayerTable::MaskOf("Pickup")},
        };
    }
};

TEST(PhysicsCastIndex, EveryCastAnswersAsTheTreeDoes) {
    CastWorld w;
    for (const Cast& c : w.Table()) ExpectSameAsTree(w.physics, c);
    // The table reaches what it means to: ties, layers, triggers and moved bodies among them.
    std::vector<Cast> t = w.Table();
    // Finds a case by its label and compares it again. A mistyped label returns a text that
    // matches none of the expected names, so the check fails instead of being skipped.
    auto hit = [&](const char* what) {
        for (const Cast& c : t)
            if (std::string(c.what) == what) return ExpectSameAsTree(w.physics, c);
        return std::string("no such case");
    };
    // Agreement alone would also hold if both ways missed everything, so these cases pin down what
    // has to be hit.
    EXPECT_EQ(hit("ray through a trigger to the floor"), "floor");
    EXPECT_EQ(hit("past a box on another layer"), "floor");
    EXPECT_EQ(hit("onto a box on another layer, every layer asked"), "enemy box");
    EXPECT_EQ(hit("onto a dynamic crate"), "crate");
    EXPECT_EQ(hit("where a disabled body is"), "floor");
    EXPECT_EQ(hit("onto a static body moved by code"), "pillar");
    EXPECT_EQ(hit("where the moved static body was"), "nothing");
    EXPECT_EQ(hit("onto the long floor far out"), "long floor");
    EXPECT_EQ(hit("nothing on the layers asked"), "nothing");
}

// What the index holds must follow the world: new layers, moved terrain, bodies that go, and
// bodies that move with the steps.
TEST(PhysicsCastIndex, AnswersFollowTheWorldAsItChanges) {
    CastWorld w;
    struct Change {
        const char* what;
        std::function<void(CastWorld&)> apply;
        Cast probe;  // a cast the change is about, and what it meets afterwards
        const char* meets;
    };
    engine::Vec2 down{0, -1};
    // The changes build on one another in a single world, so their order matters: the crate leaves
    // its layer before it comes back, and it is destroyed last because the later use of its
    // pointer would be invalid. Layer, trigger and active state change with no step or sync after
    // them, so the index has to notice at once.
    std::vector<Change> changes = {
        {"the crate moves to another layer", [](CastWorld& cw) { cw.crate->gameObject().layer = cw.enemyLayer; },
         {"onto the crate", {12, 6}, 0.25f, down, 3, w.ground}, "nothing"},
        {"the crate comes back", [](CastWorld& cw) { cw.crate->gameObject().layer = 0; },
         {"onto the crate", {12, 6}, 0.25f, down, 3, w.ground}, "crate"},
        {"the ledge is moved by code",
         [](CastWorld& cw) {
             cw.ledge->transform().SetPosition({26, 1});
             cw.physics.SyncTransforms();
         },
         {"onto the moved ledge", {26, 3}, 0.25f, down, 3, w.ground}, "ledge"},
        {"the ledge becomes a trigger", [](CastWorld& cw) { cw.ledge->SetIsTrigger(true); },
         {"onto the ledge turned trigger", {26, 3}, 0.25f, down, 3, w.ground}, "nothing"},
        {"the crate is turned off", [](CastWorld& cw) { cw.crate->gameObject().SetActive(false); },
         {"onto the crate", {12, 6}, 0, down, 3, w.ground}, "nothing"},
        {"the crate is on again", [](CastWorld& cw) { cw.crate->gameObject().SetActive(true); },
         {"onto the crate", {12, 6}, 0, down, 3, w.ground}, "crate"},
        {"everything falls for a second", [](CastWorld& cw) { StepPhysics(cw.e, 50); },
         {"onto the fallen crate", {12, 6}, 0.25f, down, 6, w.ground}, "crate"},
        {"the crate is destroyed",
         [](CastWorld& cw) {
             cw.e.Destroy(&cw.crate->gameObject());
             // With the crate gone, a reach of 6 gets down to the zigzag's valley at (12, 0). The
             // earlier reach of 3 stopped at y = 3 and met nothing.
             RunFrames(cw.e, 1);
         },
         {"where the crate was", {12, 6}, 0.25f, down, 6, w.ground}, "zigzag"},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply(w);
        // Some of the table's targets have changed by now, so it is asked for agreement alone; the
        // probe below also has a named answer.
        for (const Cast& c : w.Table()) ExpectSameAsTree(w.physics, c);
        EXPECT_EQ(ExpectSameAsTree(w.physics, change.probe), change.meets);
    }
}

// Past a few dozen bodies on the cast's layers the tree is asked instead; the answers stay the same.
TEST(PhysicsCastIndex, ManyBodiesOnTheCastsLayers) {
    CastWorld w;
    // Four rows of twenty: x runs from -20 to 18 in twos and y from 6 to 12, so i = 25 stands at
    // (-10, 8).
    for (int i = 0; i < 80; ++i)
        MakeDynamicBox(w.e, {-20.0f + static_cast<float>(i % 20) * 2, 6.0f + static_cast<float>(i / 20) * 2}, {1, 1}, 0, "heap");
    for (const Cast& c : w.Table()) ExpectSameAsTree(w.physics, c);
    EXPECT_EQ(ExpectSameAsTree(w.physics, {"onto the heap", {-20, 20}, 0.25f, {0, -1}, 20, w.ground}), "heap");
    // The table is asked again after 1.2 s of falling, when the boxes are no longer where they
    // were made.
    StepPhysics(w.e, 60);
    for (const Cast& c : w.Table()) ExpectSameAsTree(w.physics, c);
}

}  // namespace
