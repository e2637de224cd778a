#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/app/engine.h"
#include "test_support.h"

namespace {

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
    EXPECT_FALSE(engine::Ref<Probe>().IsDestroyed());
}

TEST(Lifecycle, HooksRunInOrderAndInactiveObjectsWaitForActivation) {
    engine::Engine e(TestEngineOptions());
    std::vector<std::string> log;
    engine::GameObject* a = e.CreateObject("a");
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
    EXPECT_EQ(leaf->GetComponentInParent<Probe>(), onLeaf);
    EXPECT_EQ(mid->GetComponentInParent<Probe>(), onRoot);
    leaf->SetActive(false);
    EXPECT_EQ(mid->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(mid->GetComponentInChildren<Probe>(true), onLeaf);
    std::vector<Probe*> all;
    root->GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), 2u);
}

}  // namespace
