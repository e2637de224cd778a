#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "physics_scene.h"
#include "platform/content/content.h"
#include "platform/core/layers.h"
#include "test_support.h"

namespace {

TEST(PhysicsContacts, BeginStayAndEndReachBothSidesAndTheBodysObject) {
    engine::Engine e(TestEngineOptions());
    engine::BoxCollider* ground = MakeStaticBox(e, {0, -0.5f}, {20, 1});
    auto* groundProbe = ground->gameObject().AddComponent<PhysicsProbe>();
    // The body on a parent, its collider on a child: both objects hear of the contact.
    engine::GameObject* body = e.CreateObject("body");
    body->transform().SetPosition({0, 1});
    auto* rb = body->AddComponent<engine::RigidBody>();
    auto* bodyProbe = body->AddComponent<PhysicsProbe>();
    engine::GameObject* shape = e.CreateObject("shape");
    shape->transform().SetParent(&body->transform(), false);
    auto* box = shape->AddComponent<engine::BoxCollider>();
    auto* shapeProbe = shape->AddComponent<PhysicsProbe>();

    StepPhysics(e, 80);
    for (PhysicsProbe* p : {groundProbe, bodyProbe, shapeProbe}) {
        EXPECT_EQ(p->begins, 1);
        EXPECT_GT(p->stays, 10);
        EXPECT_EQ(p->ends, 0);
    }
    ASSERT_FALSE(shapeProbe->beginContacts.empty());
    ASSERT_FALSE(groundProbe->beginContacts.empty());
    const engine::Contact& mine = shapeProbe->beginContacts.front();
    EXPECT_EQ(mine.collider, box);
    EXPECT_EQ(mine.otherCollider, ground);
    EXPECT_EQ(mine.otherRigidbody, nullptr);
    ASSERT_GE(mine.pointCount, 1);
    EXPECT_NEAR(mine.GetContact(0).point.y, 0.0f, 0.05f);
    EXPECT_LE(std::fabs(mine.GetContact(0).point.x), 0.51f);
    EXPECT_NEAR(mine.normal.y, 1.0f, 1e-3f);  // from the ground toward us
    EXPECT_GT(mine.relativeVelocity.y, 0.0f); // we were falling onto it
    const engine::Contact& theirs = groundProbe->beginContacts.front();
    EXPECT_EQ(theirs.collider, ground);
    EXPECT_EQ(theirs.otherRigidbody, rb);
    EXPECT_NEAR(theirs.normal.y, -1.0f, 1e-3f);
    // Stays carry the point too, so the sword can follow its scrape.
    ASSERT_FALSE(shapeProbe->stayContacts.empty());
    EXPECT_GE(shapeProbe->stayContacts.back().pointCount, 1);

    rb->MovePosition({0, 10});
    StepPhysics(e, 1);
    for (PhysicsProbe* p : {groundProbe, bodyProbe, shapeProbe}) {
        EXPECT_EQ(p->ends, 1);
        EXPECT_EQ(p->begins, 1);
    }
    ASSERT_FALSE(shapeProbe->endContacts.empty());
    EXPECT_EQ(shapeProbe->endContacts.front().otherCollider, ground);
    EXPECT_EQ(shapeProbe->endContacts.front().pointCount, 0);
}

TEST(PhysicsContacts, DestroyingAToucherEndsTheContactForTheOtherSide) {
    engine::Engine e(TestEngineOptions());
    engine::BoxCollider* ground = MakeStaticBox(e, {0, -0.5f}, {20, 1});
    auto* probe = ground->gameObject().AddComponent<PhysicsProbe>();
    engine::RigidBody* box = MakeDynamicBox(e, {0, 0.55f});
    StepPhysics(e, 10);
    ASSERT_EQ(probe->begins, 1);
    e.Destroy(&box->gameObject());
    StepPhysics(e, 1);
    ASSERT_EQ(probe->ends, 1);
    EXPECT_EQ(probe->endContacts.front().otherCollider, nullptr);
}

TEST(PhysicsContacts, AColliderOfSeveralPiecesTouchesAsOne) {
    engine::Engine e(TestEngineOptions());
    engine::BoxCollider* ground = MakeStaticBox(e, {0, -0.5f}, {20, 1});
    auto* probe = ground->gameObject().AddComponent<PhysicsProbe>();
    engine::GameObject* log = e.CreateObject("log");
    log->transform().SetPosition({0, 0.4f});
    log->AddComponent<engine::RigidBody>();
    auto* capsule = log->AddComponent<engine::CapsuleCollider>();  // lying down: box and both caps touch
    capsule->SetSize({2, 0.5f});
    capsule->SetVertical(false);
    StepPhysics(e, 30);
    EXPECT_EQ(probe->begins, 1);
    EXPECT_EQ(probe->stays, static_cast<int>(probe->stayContacts.size()));
    EXPECT_LE(probe->stays, 29);
}

// Pairs that nobody hears are passed by, but one that a listener joins while it touches goes on
// as it would have: the newcomer hears it stay (or the zone's inside stay unannounced), never a
// beginning the pair had long ago; and when it parts, the end.
TEST(PhysicsContacts, AListenerThatJoinsWhileAPairTouchesHearsItStayThenEnd) {
    struct Case {
        const char* name;
        bool trigger;
        bool onBody;  // the listener joins the body's object, else the ground's
    };
    for (Case c : {Case{"solid, on the ground", false, false}, Case{"solid, on the body", false, true},
                   Case{"trigger, on the ground", true, false}, Case{"trigger, on the body", true, true}}) {
        SCOPED_TRACE(c.name);
        engine::Engine e(TestEngineOptions());
        engine::BoxCollider* ground = MakeStaticBox(e, {0, -0.5f}, {20, 1});
        ground->SetIsTrigger(c.trigger);
        engine::RigidBody* box = MakeDynamicBox(e, {0, c.trigger ? -0.5f : 0.5f});
        box->SetGravityScale(0);
        StepPhysics(e, 20);  // touching, unheard, for a while
        engine::GameObject& hearer = c.onBody ? box->gameObject() : ground->gameObject();
        auto* probe = hearer.AddComponent<PhysicsProbe>();
        StepPhysics(e, 5);
        EXPECT_EQ(probe->begins, 0);
        EXPECT_EQ(probe->enters, 0);
        EXPECT_EQ(probe->stays, c.trigger ? 0 : 5);
        box->MovePosition({0, 10});
        StepPhysics(e, 1);
        EXPECT_EQ(probe->ends, c.trigger ? 0 : 1);
        EXPECT_EQ(probe->exits, c.trigger ? 1 : 0);
    }
}

// Each hears one notification; the probe on the same objects hears them all.
struct HearsBegins : engine::Component {
    int begins = 0;
    void OnContactBegin(const engine::Contact&) override { ++begins; }
};
struct HearsStays : engine::Component {
    int stays = 0;
    void OnContactStay(const engine::Contact&) override { ++stays; }
};

TEST(PhysicsContacts, EachComponentHearsTheNotificationsItsTypeHasAlongsideOthersThatHearMore) {
    engine::Engine e(TestEngineOptions());
    engine::BoxCollider* ground = MakeStaticBox(e, {0, -0.5f}, {20, 1});
    auto* groundBegins = ground->gameObject().AddComponent<HearsBegins>();
    engine::RigidBody* box = MakeDynamicBox(e, {0, 0.6f});
    auto* boxStays = box->gameObject().AddComponent<HearsStays>();
    auto* boxProbe = box->gameObject().AddComponent<PhysicsProbe>();
    auto* boxBegins = box->gameObject().AddComponent<HearsBegins>();
    StepPhysics(e, 60);
    ASSERT_EQ(boxProbe->begins, 1);
    EXPECT_EQ(groundBegins->begins, 1);
    EXPECT_EQ(boxBegins->begins, 1);
    EXPECT_GT(boxProbe->stays, 10);
    EXPECT_EQ(boxStays->stays, boxProbe->stays);

    // The ground's side hears no stays, until a component that does joins it.
    auto* groundStays = ground->gameObject().AddComponent<HearsStays>();
    StepPhysics(e, 3);
    EXPECT_EQ(groundStays->stays, 3);
    EXPECT_EQ(groundBegins->begins, 1);
}

// What a hook does to a body in the middle of a step's notifications reaches the contacts told
// after it from the next step on: those of the same step tell where things stood after the step.
struct Meddler : engine::Component {
    std::function<void()> meddle;
    int staysLeft = 0;
    void OnContactStay(const engine::Contact&) override {
        if (--staysLeft == 0 && meddle) meddle();
    }
};

TEST(PhysicsContacts, AHookChangingABodyLeavesTheContactsToldLaterInTheSameStepAsTheStepLeftThem) {
    struct Case {
        const char* name;
        std::function<void(engine::RigidBody&)> meddle;
    };
    const std::vector<Case> cases = {
        {"pushes it", [](engine::RigidBody& b) { b.SetVelocity({3, 4}); }},
        {"kicks it", [](engine::RigidBody& b) { b.AddImpulse({0, 5}); }},
        {"teleports it", [](engine::RigidBody& b) { b.MovePosition({0.25f, 0.75f}); }},
        {"turns it", [](engine::RigidBody& b) { b.MoveRotation(30); }},
        {"makes it heavier", [](engine::RigidBody& b) { b.SetCenterOfMass({0.4f, 0.4f}); }},
        {"turns its collider off", [](engine::RigidBody& b) { b.gameObject().GetComponent<engine::BoxCollider>()->SetEnabled(false); }},
        {"makes it kinematic", [](engine::RigidBody& b) { b.SetBodyType(engine::RigidBodyType::Kinematic); }},
    };
    // The last stay the second box hears, with or without the first box's hook meddling with it.
    auto lastStay = [](const std::function<void(engine::RigidBody&)>* meddle) {
        engine::Engine e(TestEngineOptions());
        MakeStaticBox(e, {0, -0.5f}, {20, 1});
        engine::RigidBody* first = MakeDynamicBox(e, {-3, 0.5f});  // told before the second: made first
        engine::RigidBody* second = MakeDynamicBox(e, {3, 0.6f});
        second->SetVelocity({4, 0});  // sliding, so its speed shows in the contact
        auto* meddler = first->gameObject().AddComponent<Meddler>();
        auto* probe = second->gameObject().AddComponent<PhysicsProbe>();
        StepPhysics(e, 12);
        EXPECT_GT(probe->stays, 0);  // both rest on the ground by now
        meddler->staysLeft = 1;
        if (meddle) meddler->meddle = [meddle, second] { (*meddle)(*second); };
        int heard = probe->stays;
        StepPhysics(e, 1);
        EXPECT_EQ(probe->stays, heard + 1);
        return probe->stayContacts.empty() ? engine::Contact{} : probe->stayContacts.back();
    };
    engine::Contact untouched = lastStay(nullptr);
    ASSERT_GE(untouched.pointCount, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Contact told = lastStay(&c.meddle);
        ASSERT_EQ(told.pointCount, untouched.pointCount);
        for (int i = 0; i < told.pointCount; ++i) {
            EXPECT_EQ(told.points[i].x, untouched.points[i].x);
            EXPECT_EQ(told.points[i].y, untouched.points[i].y);
            EXPECT_EQ(told.separations[i], untouched.separations[i]);
        }
        EXPECT_EQ(told.normal.x, untouched.normal.x);
        EXPECT_EQ(told.normal.y, untouched.normal.y);
        EXPECT_EQ(told.relativeVelocity.x, untouched.relativeVelocity.x);
        EXPECT_EQ(told.relativeVelocity.y, untouched.relativeVelocity.y);
    }
}

// Spawns a static collider from inside the notification: only possible once the step is over.
struct SpawnOnEnter : engine::Component {
    engine::BoxCollider* spawned = nullptr;
    void OnTriggerEnter(engine::Collider&) override {
        if (spawned) return;
        engine::GameObject* g = engine::Current().CreateObject("spawned");
        g->transform().SetPosition({10, 10});
        spawned = g->AddComponent<engine::BoxCollider>();
    }
};

TEST(PhysicsTriggers, EnterAndExitArriveOnceEachAfterTheStep) {
    engine::Engine e(TestEngineOptions());
    engine::BoxCollider* zone = MakeStaticBox(e, {0, 0}, {2, 2}, 0, "zone");
    zone->SetIsTrigger(true);
    auto* zoneProbe = zone->gameObject().AddComponent<PhysicsProbe>();
    auto* spawner = zone->gameObject().AddComponent<SpawnOnEnter>();
    engine::RigidBody* ball = MakeBall(e, {0, 2}, 0.25f);
    auto* ballProbe = ball->gameObject().AddComponent<PhysicsProbe>();

    int enteredAt = -1;
    for (int step = 0; step < 100 && ball->position().y > -3; ++step) {
        StepPhysics(e, 1);
        if (enteredAt < 0 && zoneProbe->enters == 1) enteredAt = step;
    }
    EXPECT_GE(enteredAt, 0);
    for (PhysicsProbe* p : {zoneProbe, ballProbe}) {
        EXPECT_EQ(p->enters, 1);
        EXPECT_EQ(p->exits, 1);
        EXPECT_EQ(p->begins, 0);  // a trigger is not a solid contact
    }
    ASSERT_FALSE(zoneProbe->entered.empty());
    ASSERT_FALSE(ballProbe->entered.empty());
    EXPECT_EQ(zoneProbe->entered.front(), ball->gameObject().GetComponent<engine::CircleCollider>());
    EXPECT_EQ(ballProbe->entered.front(), zone);
    ASSERT_NE(spawner->spawned, nullptr);
    EXPECT_EQ(e.physics().OverlapPoint({10, 10}), spawner->spawned);
    // Triggers do not stop anything.
    EXPECT_LT(ball->position().y, -2.5f);
}

TEST(PhysicsFiltering, LayersThatNeverMeetPassThroughEachOther) {
    ASSERT_EQ(engine::LayerTable::Configure(engine::ContentDocument(R"({"layersThatNeverMeet": [["Enemy", "Default"]]})").root()), "");
    {
        engine::Engine e(TestEngineOptions());
        MakeStaticBox(e, {0, -0.5f}, {20, 1});
        engine::RigidBody* enemy = MakeDynamicBox(e, {-2, 1}, {1, 1}, engine::LayerTable::NameToLayer("Enemy"));
        engine::RigidBody* player = MakeDynamicBox(e, {2, 1}, {1, 1}, engine::LayerTable::NameToLayer("Player"));
        StepPhysics(e, 60);
        EXPECT_LT(enemy->position().y, -2.0f);
        EXPECT_NEAR(player->position().y, 0.5f, 0.03f);
        // A layer changed at run time takes effect at the next step.
        player->gameObject().layer = engine::LayerTable::NameToLayer("Enemy");
        StepPhysics(e, 30);
        EXPECT_LT(player->position().y, 0.0f);
    }
    engine::LayerTable::ResetToDefaults();
}

TEST(PhysicsFiltering, IgnoredCollidersPassAndRestoredOnesMeetAgain) {
    engine::Engine e(TestEngineOptions());
    engine::BoxCollider* ground = MakeStaticBox(e, {0, -0.5f}, {20, 1});
    engine::RigidBody* box = MakeDynamicBox(e, {0, 0.52f});
    auto* boxCollider = box->gameObject().GetComponent<engine::BoxCollider>();
    StepPhysics(e, 60);
    ASSERT_FALSE(box->IsAwake());  // ignoring must wake it, or it hangs in the air
    e.physics().IgnoreCollision(boxCollider, ground);
    EXPECT_TRUE(e.physics().IsIgnoringCollision(ground, boxCollider));
    StepPhysics(e, 40);
    EXPECT_LT(box->position().y, -1.5f);

    e.physics().IgnoreCollision(boxCollider, ground, false);
    EXPECT_FALSE(e.physics().IsIgnoringCollision(ground, boxCollider));
    box->MovePosition({0, 2});
    box->SetVelocity({});
    StepPhysics(e, 80);
    EXPECT_NEAR(box->position().y, 0.5f, 0.03f);
}

TEST(PhysicsFiltering, HingedBodiesNeverCollideWithEachOther) {
    engine::Engine e(TestEngineOptions());
    e.physics().SetGravity({});
    engine::RigidBody* hero = MakeDynamicBox(e, {0, 0}, {0.5f, 1}, 0, "hero");
    auto* heroProbe = hero->gameObject().AddComponent<PhysicsProbe>();
    engine::RigidBody* blade = MakeDynamicBox(e, {0, 0}, {2, 0.1f}, 0, "blade");  // right through the hero
    auto* hinge = blade->gameObject().AddComponent<engine::HingeJoint>();
    hinge->SetConnectedBody(hero);
    hinge->SetMotor({180, 100});
    hinge->SetUseMotor(true);
    StepPhysics(e, 50);
    EXPECT_EQ(heroProbe->begins, 0);
    EXPECT_GT(std::fabs(hinge->jointAngle()), 90.0f);
}

TEST(PhysicsContacts, ABodyRisingOutOfAOneWayPlatformIsNotPushed) {
    engine::Engine e(TestEngineOptions());
    e.physics().SetGravity({});
    engine::BoxCollider* platform = MakeStaticBox(e, {0, 2}, {4, 0.2f}, 0, "platform");
    platform->gameObject().AddComponent<engine::OneWayPlatform>();
    engine::RigidBody* ball = MakeBall(e, {0, 2.2f}, 0.25f);  // past the middle: its contact faces up
    ball->SetVelocity({0, 0.5f});
    StepPhysics(e, 4);
    EXPECT_NEAR(ball->position().y, 2.24f, 1e-4f);
    EXPECT_NEAR(ball->velocity().y, 0.5f, 1e-5f);
}

struct OneWayCase {
    const char* name;
    engine::Vec2 start;
    engine::Vec2 velocity;
    bool useOneWay;
    float endY;       // where the ball rests at the end
    float maxHeight;  // the ball's centre never rises above this
    float minEndX;    // and ends at least this far right
};
// Test names show the case, not its bytes.
void PrintTo(const OneWayCase& c, std::ostream* os) { *os << c.name; }

class OneWayPlatformTest : public ::testing::TestWithParam<OneWayCase> {};

TEST_P(OneWayPlatformTest, BodiesPassUpFromBelowAndLandFromAbove) {
    const OneWayCase& c = GetParam();
    engine::Engine e(TestEngineOptions());
    MakeStaticBox(e, {0, -0.5f}, {100, 1});
    engine::BoxCollider* platform = MakeStaticBox(e, {0, 2}, {4, 0.2f}, 0, "platform");  // 1.9 to 2.1, x -2 to 2
    platform->gameObject().AddComponent<engine::OneWayPlatform>()->useOneWay = c.useOneWay;
    engine::RigidBody* ball = MakeBall(e, c.start, 0.25f);
    ball->SetVelocity(c.velocity);
    float highest = ball->position().y;
    for (int i = 0; i < 250; ++i) {
        StepPhysics(e, 1);
        highest = std::max(highest, ball->position().y);
    }
    EXPECT_NEAR(ball->position().y, c.endY, 0.03f);
    EXPECT_LE(highest, c.maxHeight);
    EXPECT_GE(ball->position().x, c.minEndX);
}

constexpr float kTop = 2.1f + 0.25f;
constexpr float kFloor = 0.25f;
INSTANTIATE_TEST_SUITE_P(
    Cases, OneWayPlatformTest,
    ::testing::Values(OneWayCase{"RisingFromBelowPassesAndLandsOnTop", {0, 0.3f}, {0, 10}, true, kTop, 10, -1},
                      OneWayCase{"FallingFromAboveLands", {0, 4}, {0, 0}, true, kTop, 4.01f, -1},
                      // Level with the platform's edge: it must not be pushed back or popped up.
                      OneWayCase{"ComingFromTheSidePasses", {-4, 2.1f}, {8, 0}, true, kFloor, 2.11f, 0},
                      OneWayCase{"WithoutOneWayTheUndersideStopsIt", {0, 0.3f}, {0, 10}, false, kFloor, 1.7f, -1}),
    [](const ::testing::TestParamInfo<OneWayCase>& test) { return std::string(test.param.name); });

}  // namespace
