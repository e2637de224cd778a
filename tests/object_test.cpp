/*
 * Checks the engine's object model: handles to destroyed things, the order of component hooks,
 * poses through a chain of parents, and the search for components. Each test makes an engine of
 * its own without a scene, builds a few objects in code and runs frames just where the timing
 * matters. Two of the transform tests read a pose, change something on or above the object and
 * read again, because worked-out poses are kept between reads and a stale one would show up there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

#include "platform/app/engine.h"
#include "test_support.h"

namespace {

// Writes "name:hook" into a list it does not own; without a list it stays silent, which suits the
// tests that need just some component.
struct Probe : engine::Component {
    std::vector<std::string>* log = nullptr;
    void Say(const char* what) { if (log) log->push_back(gameObject().name + ":" + what); }
    void OnCreate() override { Say("create"); }
    void OnEnable() override { Say("enable"); }
    void OnStart() override { Say("start"); }
    void OnUpdate() override { Say("update"); }
    void OnDisable() override { Say("disable"); }
    void OnDestroy() override { Say("destroy"); }
};

TEST(Handles, SeeDestructionAtOnceAndMemoryIsReclaimedLater) {
    engine::Engine e(TestEngineOptions());
    engine::GameObject* parent = e.CreateObject("parent");
    engine::GameObject* child = e.CreateObject("child");
    child->transform().SetParent(&parent->transform());
    Probe* probe = child->AddComponent<Probe>();
    // Taken while all four are alive. Destroying the parent must empty them in the same call, the
    // child's component and transform included.
    engine::Ref<engine::GameObject> parentRef(parent), childRef(child);
    engine::Ref<Probe> probeRef(probe);
    engine::Ref<engine::Transform> childTransform(&child->transform());
    e.Destroy(parent);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(childTransform);
    EXPECT_TRUE(probeRef.IsDestroyed());
    RunFrames(e, 1);  // reclaiming must not disturb the handles
    EXPECT_EQ(probeRef.get(), nullptr);
    // A handle that never pointed at anything is empty too, but it does not count as destroyed;
    // that is the difference between get and IsDestroyed.
    EXPECT_FALSE(engine::Ref<Probe>().IsDestroyed());
}

TEST(Lifecycle, HooksRunInOrderAndInactiveObjectsWaitForActivation) {
    engine::Engine e(TestEngineOptions());
    // Dies before the engine, being declared after it, so the object has to be destroyed within
    // the test while its hooks can still write here.
    std::vector<std::string> log;
    engine::GameObject* a = e.CreateObject("a");
    // Switched off before the component is added: on an active object the first hooks could run
    // before the log is set and be missing from it.
    a->SetActive(false);
    Probe* p = a->AddComponent<Probe>();
    p->log = &log;
    RunFrames(e, 1);
    EXPECT_TRUE(log.empty());  // nothing runs on an inactive object, not even OnCreate
    a->SetActive(true);
    RunFrames(e, 2);
    a->SetActive(false);
    e.Destroy(a);
    std::vector<std::string> expected{"a:create", "a:enable", "a:start", "a:update", "a:update", "a:disable", "a:destroy"};
    EXPECT_EQ(log, expected);
}

TEST(Transform, WorldAndLocalRoundTripThroughRotatedScaledParents) {
    engine::Engine e(TestEngineOptions());
    engine::GameObject* root = e.CreateObject("root");
    engine::GameObject* child = e.CreateObject("child");
    root->transform().SetLocalPosition({10, 5});
    root->transform().SetLocalRotation(90);
    root->transform().SetLocalScale({2, 2, 1});
    child->transform().SetParent(&root->transform(), false);
    child->transform().SetLocalPosition({1, 0});
    engine::Vec3 world = child->transform().position();
    // The child's (1, 0) is doubled to (2, 0), turned by 90 degrees to (0, 2) and moved by (10,
    // 5), which gives (10, 7).
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.y, 7, 1e-4);
    engine::Vec2 right = child->transform().right();
    EXPECT_NEAR(right.x, 0, 1e-5);
    EXPECT_NEAR(right.y, 1, 1e-5);
    engine::Vec3 local = root->transform().InverseTransformPoint({10, 7});
    EXPECT_NEAR(local.x, 1, 1e-4);
    EXPECT_NEAR(local.y, 0, 1e-4);
    child->transform().SetPosition({0, 0});
    EXPECT_NEAR(child->transform().position().x, 0, 1e-4);
    EXPECT_NEAR(child->transform().position().y, 0, 1e-4);
    // Re-parenting with the world pose kept does not move the object.
    child->transform().SetParent(nullptr, true);
    EXPECT_NEAR(child->transform().position().x, 0, 1e-4);
    EXPECT_NEAR(child->transform().lossyScale().x, 2, 1e-5);
}

// Poses are kept between reads: every kind of change, to the object or to one above it, made
// after a read must show in the next one.
TEST(Transform, WorldPoseFollowsEveryChangeAfterItWasRead) {
    engine::Engine e(TestEngineOptions());
    engine::GameObject* root = e.CreateObject("root");
    engine::GameObject* mid = e.CreateObject("mid");
    engine::GameObject* leaf = e.CreateObject("leaf");
    mid->transform().SetParent(&root->transform(), false);
    leaf->transform().SetParent(&mid->transform(), false);
    leaf->transform().SetLocalPosition({1, 0, 0.5f});
    // The changes pile up, so leafAt is where the leaf stands after this change and the ones
    // before it.
    struct Case {
        const char* change;
        std::function<void()> apply;
        engine::Vec3 leafAt;
    };
    // With the root turned by 90 degrees, (x, y) becomes (-y, x). Mid scaled by 3 puts the leaf at
    // (3, 0) + (0, 2) = (3, 2) under the root, hence (-2, 3). In the last case mid stands at (8,
    // 0) in the world, and unturned it leaves the leaf's (0, 1) upright at (8, 1).
    std::vector<Case> cases = {
        {"mid moved", [&] { mid->transform().SetLocalPosition({0, 2, 1}); }, {1, 2, 1.5f}},
        {"root turned", [&] { root->transform().SetLocalRotation(90); }, {-2, 1, 1.5f}},
        {"mid scaled", [&] { mid->transform().SetLocalScale({3, 1, 1}); }, {-2, 3, 1.5f}},
        {"leaf moved", [&] { leaf->transform().SetLocalPosition({0, 1, 0}); }, {-3, 0, 1}},
        {"root placed in the world", [&] { root->transform().SetPosition({10, 0, 2}); }, {7, 0, 3}},
        {"mid re-parented, staying put", [&] { mid->transform().SetParent(nullptr, true); }, {7, 0, 3}},
        {"root turned back, mid no longer under it", [&] { root->transform().SetLocalRotation(0); }, {7, 0, 3}},
        {"mid turned in the world", [&] { mid->transform().SetRotation(0); }, {8, 1, 3}},
    };
    for (const Case& c : cases) {
        (void)leaf->transform().position();  // read before the change, as a frame would
        (void)leaf->transform().WorldMatrix();
        c.apply();
        engine::Vec3 at = leaf->transform().position();
        EXPECT_NEAR(at.x, c.leafAt.x, 1e-4) << c.change;
        EXPECT_NEAR(at.y, c.leafAt.y, 1e-4) << c.change;
        EXPECT_NEAR(at.z, c.leafAt.z, 1e-4) << c.change;
        // The position and the matrix are asked for separately, so both must have noticed the
        // change; the matrix holds no depth, so z is left to the position.
        engine::Affine2 m = leaf->transform().WorldMatrix();
        EXPECT_NEAR(m.tx, c.leafAt.x, 1e-4) << c.change;
        EXPECT_NEAR(m.ty, c.leafAt.y, 1e-4) << c.change;
    }
}

// A kept world matrix must be the very bits a fresh one would be: the local matrices multiplied
// from the object up to the root, in that order, after any change above it since it was kept.
engine::Affine2 WorkedOutAfresh(const engine::Transform& t) {
    engine::Affine2 m = t.LocalMatrix();
    // Each parent multiplies from the left: for a leaf under mid under root this is root * (mid *
    // leaf). Grouping it as (root * mid) * leaf may round differently, and the test compares exact
    // values.
    for (const engine::Transform* p = t.parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
    return m;
}

TEST(Transform, KeptWorldMatrixIsTheFreshOneAfterAnyChangeAbove) {
    engine::Engine e(TestEngineOptions());
    engine::GameObject* root = e.CreateObject("root");
    engine::GameObject* mid = e.CreateObject("mid");
    engine::GameObject* leaf = e.CreateObject("leaf");
    engine::GameObject* other = e.CreateObject("other");
    mid->transform().SetParent(&root->transform(), false);
    leaf->transform().SetParent(&mid->transform(), false);
    // Uneven numbers leave rounding in the products; with whole numbers and right angles a wrong
    // order of multiplication could give the same bits.
    leaf->transform().SetLocalPosition({0.3f, -1.7f, 0.25f});
    leaf->transform().SetLocalRotation(11.5f);
    other->transform().SetLocalPosition({-4.1f, 2.9f});
    other->transform().SetLocalRotation(-33.3f);
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    // The order matters: the old parent can be moved without effect because mid went under other
    // two steps before, and the last step needs the leaf under root first.
    std::vector<Case> cases = {
        {"root moved", [&] { root->transform().SetLocalPosition({7.77f, -3.1f, 1}); }},
        {"root turned", [&] { root->transform().SetLocalRotation(47.3f); }},
        {"root scaled unevenly", [&] { root->transform().SetLocalScale({1.3f, -0.7f, 1}); }},
        {"mid turned", [&] { mid->transform().SetLocalRotation(-71.9f); }},
        {"mid placed in the world", [&] { mid->transform().SetPosition({2.2f, 5.5f, 0}); }},
        {"mid moved under another, staying put", [&] { mid->transform().SetParent(&other->transform(), true); }},
        {"the new parent turned", [&] { other->transform().SetLocalRotation(19.1f); }},
        {"the old parent moved, no longer above", [&] { root->transform().SetLocalPosition({0, 0, 0}); }},
        {"mid moved under another, keeping its local pose", [&] { mid->transform().SetParent(&root->transform(), false); }},
        {"leaf moved to the root, keeping its local pose", [&] { leaf->transform().SetParent(&root->transform(), false); }},
        {"leaf put back under mid", [&] { leaf->transform().SetParent(&mid->transform(), true); }},
    };
    for (const Case& c : cases) {
        // Read before the change, as a frame would, so that a matrix is kept at every level.
        (void)leaf->transform().position();
        (void)leaf->transform().DrawMatrix();
        c.apply();
        for (const engine::GameObject* object : {root, mid, leaf}) {
            const engine::Transform& t = object->transform();
            engine::Affine2 fresh = WorkedOutAfresh(t);
            engine::Affine2 kept = t.WorldMatrix();
            EXPECT_EQ(kept.a, fresh.a) << c.change << ", " << object->name;
            EXPECT_EQ(kept.b, fresh.b) << c.change << ", " << object->name;
            EXPECT_EQ(kept.c, fresh.c) << c.change << ", " << object->name;
            EXPECT_EQ(kept.d, fresh.d) << c.change << ", " << object->name;
            EXPECT_EQ(kept.tx, fresh.tx) << c.change << ", " << object->name;
            EXPECT_EQ(kept.ty, fresh.ty) << c.change << ", " << object->name;
            // A position is the parent's matrix applied to the local position; without a parent it
            // is the local position itself.
            engine::Vec2 at = t.parent() ? WorkedOutAfresh(*t.parent()).Apply(t.localPosition().xy())
                                         : t.localPosition().xy();
            EXPECT_EQ(t.position().x, at.x) << c.change << ", " << object->name;
            EXPECT_EQ(t.position().y, at.y) << c.change << ", " << object->name;
        }
    }
}

TEST(Components, FoundOnSelfChildrenAndParents) {
    engine::Engine e(TestEngineOptions());
    engine::GameObject* root = e.CreateObject("root");
    engine::GameObject* mid = e.CreateObject("mid");
    engine::GameObject* leaf = e.CreateObject("leaf");
    mid->transform().SetParent(&root->transform());
    leaf->transform().SetParent(&mid->transform());
    Probe* onLeaf = leaf->AddComponent<Probe>();
    Probe* onRoot = root->AddComponent<Probe>();
    EXPECT_EQ(root->GetComponent<Probe>(), onRoot);
    EXPECT_EQ(mid->GetComponentInChildren<Probe>(), onLeaf);
    // The search upwards begins at the object itself, so the leaf finds its own probe and not the
    // one on the root; mid has none and goes on to root.
    EXPECT_EQ(leaf->GetComponentInParent<Probe>(), onLeaf);
    EXPECT_EQ(mid->GetComponentInParent<Probe>(), onRoot);
    leaf->SetActive(false);
    EXPECT_EQ(mid->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(mid->GetComponentInChildren<Probe>(true), onLeaf);
    std::vector<Probe*> all;
    root->GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), 2u);
}

struct Plain : engine::Component {};
struct Base : engine::Component {};
struct Derived : Base {};
struct Face {
    virtual ~Face() = default;
};
struct WithFace : Plain, Face {};  // the interface sits behind the component in memory
// Put on no object, so that a failed search is repeated too.
struct Absent : engine::Component {};

// A search answers each type the same way the second time, when what it learnt the first time
// could have been kept for the wrong type: by base, by the type itself and across an interface.
TEST(Components, FoundByBaseTypeAndInterfaceAsOftenAsAsked) {
    engine::Engine e(TestEngineOptions());
    engine::GameObject* a = e.CreateObject("a");
    engine::GameObject* b = e.CreateObject("b");
    Plain* plain = a->AddComponent<Plain>();
    Derived* derived = a->AddComponent<Derived>();
    WithFace* withFace = b->AddComponent<WithFace>();
    Base* base = b->AddComponent<Base>();
    // The first round teaches the search and the second may be answered from what was kept, so
    // both must agree.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // A Derived is found as its Base, while the plain Base on b is not found as a Derived.
        EXPECT_EQ(a->GetComponent<Base>(), derived);
        EXPECT_EQ(a->GetComponent<Derived>(), derived);
        EXPECT_EQ(a->GetComponent<Plain>(), plain);
        EXPECT_EQ(a->GetComponent<Face>(), nullptr);
        EXPECT_EQ(b->GetComponent<Plain>(), withFace);
        // The cast moves the pointer to the Face part of the object; handing back the component's
        // own address would be wrong here.
        EXPECT_EQ(b->GetComponent<Face>(), static_cast<Face*>(withFace));
        EXPECT_EQ(b->GetComponent<Base>(), base);
        EXPECT_EQ(b->GetComponent<Derived>(), nullptr);
        EXPECT_EQ(a->GetComponent<Absent>(), nullptr);
        std::vector<Face*> faces;
        b->GetComponents(faces);
        EXPECT_EQ(faces, std::vector<Face*>{withFace});
    }
}

}  // namespace
