// The engine's per-frame loops visit only the components that run a hook, yet in the order and
// with the mid-frame behaviour of a walk over every component: registration order, changes made
// by a hook seen by the components that come after it, never by those before.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/engine.h"
#include "platform/content/content.h"
#include "test_support.h"

namespace {

struct Recorder : engine::Component {
    std::vector<std::string>* log = nullptr;
    std::function<void()> onUpdate, onFixedUpdate;
    void Say(const char* what) { log->push_back(gameObject().name + ":" + what); }
    void OnStart() override { Say("start"); }
    void OnFixedUpdate() override {
        Say("fixed");
        if (onFixedUpdate) std::exchange(onFixedUpdate, nullptr)();
    }
    void OnUpdate() override {
        Say("update");
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void OnLateUpdate() override { Say("late"); }
    void Idle(bool idle) { SetUpdateIdle(idle); }
};

// Three objects a, b and c, made in that order, each with a recorder that has started.
struct ThreeRecorders {
    engine::Engine e{TestEngineOptions()};
    std::vector<std::string> log;
    engine::GameObject* objects[3];
    Recorder* recorders[3];
    ThreeRecorders() {
        const char* names[] = {"a", "b", "c"};
        for (int i = 0; i < 3; ++i) {
            objects[i] = e.CreateObject(names[i]);
            recorders[i] = objects[i]->AddComponent<Recorder>();
            recorders[i]->log = &log;
        }
        e.Frame(1.0f / 60.0f);
        log.clear();
    }
    // The updates of one frame, as "a b c".
    std::string UpdatesOfAFrame() {
        log.clear();
        e.Frame(1.0f / 60.0f);
        std::string out;
        for (const std::string& line : log)
            if (line.ends_with(":update")) out += (out.empty() ? "" : " ") + line.substr(0, line.find(':'));
        return out;
    }
};

TEST(HookOrder, UpdatesKeepRegistrationOrderThroughDisableAndReactivation) {
    ThreeRecorders w;
    w.recorders[0]->SetEnabled(false);
    w.objects[1]->SetActive(false);
    EXPECT_EQ(w.UpdatesOfAFrame(), "c");
    w.objects[1]->SetActive(true);  // back first, still second in order
    w.recorders[0]->SetEnabled(true);
    EXPECT_EQ(w.UpdatesOfAFrame(), "a b c");
}

TEST(HookOrder, OneFrameRunsStartThenFixedThenUpdateThenLate) {
    engine::Engine e(TestEngineOptions());
    std::vector<std::string> log;
    engine::GameObject* a = e.CreateObject("a");
    a->AddComponent<Recorder>()->log = &log;
    e.Frame(1.0f / 50.0f);  // exactly one physics step
    std::vector<std::string> expected{"a:fixed", "a:start", "a:update", "a:late"};
    EXPECT_EQ(log, expected);
}

// b's update changes a (before it) or c (after it) in the middle of the update walk.
struct MidFrameCase {
    const char* name;
    int target;                      // 0: a, 2: c
    bool disabledBefore;             // the target's recorder is off when the frame begins
    void (*change)(ThreeRecorders&, int target);
    const char* updates;             // the frame's updates
    bool idleBefore = false;         // the target's update is idle when the frame begins
};

void Disable(ThreeRecorders& w, int t) { w.recorders[t]->SetEnabled(false); }
void Enable(ThreeRecorders& w, int t) { w.recorders[t]->SetEnabled(true); }
void Deactivate(ThreeRecorders& w, int t) { w.objects[t]->SetActive(false); }
void Destroy(ThreeRecorders& w, int t) { w.e.Destroy(w.objects[t]); }
void Idle(ThreeRecorders& w, int t) { w.recorders[t]->Idle(true); }
void Wake(ThreeRecorders& w, int t) { w.recorders[t]->Idle(false); }
void DisableAndEnable(ThreeRecorders& w, int t) {
    w.recorders[t]->SetEnabled(false);
    w.recorders[t]->SetEnabled(true);
}

class HookOrderMidFrame : public testing::TestWithParam<MidFrameCase> {};

TEST_P(HookOrderMidFrame, LaterComponentsSeeTheChangeEarlierOnesDoNot) {
    const MidFrameCase& c = GetParam();
    ThreeRecorders w;
    if (c.disabledBefore) w.recorders[c.target]->SetEnabled(false);
    if (c.idleBefore) w.recorders[c.target]->Idle(true);
    w.recorders[1]->onUpdate = [&] { c.change(w, c.target); };
    EXPECT_EQ(w.UpdatesOfAFrame(), c.updates);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, HookOrderMidFrame,
    testing::Values(MidFrameCase{"DisablingALaterOneSkipsIt", 2, false, Disable, "a b"},
                    MidFrameCase{"DisablingAnEarlierOneLeavesWhatRan", 0, false, Disable, "a b c"},
                    MidFrameCase{"EnablingALaterOneRunsItNow", 2, true, Enable, "a b c"},
                    MidFrameCase{"EnablingAnEarlierOneWaitsForTheNextFrame", 0, true, Enable, "b c"},
                    MidFrameCase{"DeactivatingALaterObjectSkipsIt", 2, false, Deactivate, "a b"},
                    MidFrameCase{"DestroyingALaterObjectSkipsIt", 2, false, Destroy, "a b"},
                    MidFrameCase{"OffAndOnAgainLaterRunsOnce", 2, false, DisableAndEnable, "a b c"},
                    MidFrameCase{"OffAndOnAgainEarlierDoesNotRunTwice", 0, false, DisableAndEnable, "a b c"},
                    MidFrameCase{"IdlingALaterOneSkipsIt", 2, false, Idle, "a b"},
                    MidFrameCase{"WakingALaterOneRunsItNow", 2, false, Wake, "a b c", true},
                    MidFrameCase{"WakingAnEarlierOneWaitsForTheNextFrame", 0, false, Wake, "b c", true}),
    [](const testing::TestParamInfo<MidFrameCase>& param) { return std::string(param.param.name); });

TEST(HookOrder, AComponentTurnedOffAndOnByItselfRunsOnce) {
    ThreeRecorders w;
    w.recorders[1]->onUpdate = [&] {
        w.recorders[1]->SetEnabled(false);
        w.recorders[1]->SetEnabled(true);
    };
    EXPECT_EQ(w.UpdatesOfAFrame(), "a b c");
    EXPECT_EQ(w.UpdatesOfAFrame(), "a b c");
}

// Idle is the component's own word: turning it off and on, or its object, does not end it, and
// its other hooks go on.
TEST(HookOrder, AnIdleUpdateWaitsThroughDisableAndDeactivationUntilWoken) {
    ThreeRecorders w;
    w.recorders[1]->Idle(true);
    w.recorders[1]->SetEnabled(false);
    w.recorders[1]->SetEnabled(true);
    w.objects[1]->SetActive(false);
    w.objects[1]->SetActive(true);
    EXPECT_EQ(w.UpdatesOfAFrame(), "a c");
    EXPECT_NE(std::find(w.log.begin(), w.log.end(), "b:late"), w.log.end());
    w.recorders[1]->SetEnabled(false);
    w.recorders[1]->Idle(false);  // woken while off: it runs once it is back on
    EXPECT_EQ(w.UpdatesOfAFrame(), "a c");
    w.recorders[1]->SetEnabled(true);
    EXPECT_EQ(w.UpdatesOfAFrame(), "a b c");
}

TEST(HookOrder, AComponentAddedInAnUpdateStartsNextFrameAndOneAddedInAStepStepsNow) {
    ThreeRecorders w;
    w.recorders[0]->onUpdate = [&] { w.objects[0]->AddComponent<Recorder>()->log = &w.log; };
    EXPECT_EQ(w.UpdatesOfAFrame(), "a b c");
    // Nor does it run a late update before it has started.
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "a:late"), 1);
    EXPECT_EQ(w.UpdatesOfAFrame(), "a b c a");  // the newcomer comes last, after its first start
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "a:late"), 2);

    w.recorders[2]->onFixedUpdate = [&] { w.objects[1]->AddComponent<Recorder>()->log = &w.log; };
    w.log.clear();
    w.e.Frame(1.0f / 50.0f);
    std::vector<std::string> steps;
    for (const std::string& line : w.log)
        if (line.ends_with(":fixed")) steps.push_back(line);
    std::vector<std::string> expected{"a:fixed", "b:fixed", "c:fixed", "a:fixed", "b:fixed"};
    EXPECT_EQ(steps, expected);
}

// Which hooks a type has decides which loops see it: a hook missed here would never run.
struct OnlyCreates : engine::Component {
    void OnCreate() override {}
};
struct HiddenUpdate : engine::Component {
protected:
    void OnUpdate() override {}
};
struct LateBase : engine::Component {
    void OnLateUpdate() override {}
};
struct InheritsLate : LateBase {
    void OnCreate() override {}
};

struct HearsTriggerExits : engine::Component {
    void OnTriggerExit(engine::Collider&) override {}
};
struct ContactStays : engine::Component {
    void OnContactStay(const engine::Contact&) override {}
};
struct InheritsContactStays : ContactStays {
    void OnUpdate() override {}
};

TEST(HookOrder, ATypeRunsTheHooksItOrAParentOverrides) {
    EXPECT_EQ(engine::HooksOf<OnlyCreates>(), 0);
    EXPECT_EQ(engine::HooksOf<HiddenUpdate>(), engine::kHookUpdate);
    EXPECT_EQ(engine::HooksOf<InheritsLate>(), engine::kHookLateUpdate);
    EXPECT_EQ(engine::HooksOf<Recorder>(),
              engine::kHookStart | engine::kHookFixedUpdate | engine::kHookUpdate | engine::kHookLateUpdate);
    // One notification overridden is enough to hear touches.
    EXPECT_EQ(engine::HooksOf<HearsTriggerExits>(), engine::kHookTouches);
    EXPECT_EQ(engine::HooksOf<InheritsContactStays>(), engine::kHookTouches | engine::kHookUpdate);
    // Physics tells a component only the notifications its type has.
    EXPECT_EQ(engine::TouchHooksOf<HearsTriggerExits>(), engine::kHearsTriggerExit);
    EXPECT_EQ(engine::TouchHooksOf<InheritsContactStays>(), engine::kHearsContactStay);
    EXPECT_EQ(engine::TouchHooksOf<OnlyCreates>(), 0);
    EXPECT_EQ(engine::ComponentRegistry::Get().MakeComponent("BoxCollider")->touchHooks(), 0);
    // Components made from content know their hooks too; terrain has none.
    EXPECT_EQ(engine::ComponentRegistry::Get().MakeComponent("BoxCollider")->hooks(), 0);
    EXPECT_NE(engine::ComponentRegistry::Get().MakeComponent("ParticleEmitter")->hooks() & engine::kHookUpdate, 0);
}

TEST(HookOrder, AProtectedUpdateStillRuns) {
    struct Counts : engine::Component {
        int* updates = nullptr;
    protected:
        void OnUpdate() override { ++*updates; }
    };
    engine::Engine e(TestEngineOptions());
    int updates = 0;
    e.CreateObject("x")->AddComponent<Counts>()->updates = &updates;
    RunFrames(e, 3);
    EXPECT_EQ(updates, 3);
}

}  // namespace
