/*
 * Checks the order and the reach of event dispatch by what ends up in a log. The listeners of a
 * test share one vector of strings, and their handlers append name and value to it, so an expected
 * vector states who was called, in which order and how often. The list-changing handlers edit the
 * event while it is still dispatching, and a second dispatch then shows what the edits left
 * behind.
 */
#include <gtest/gtest.h>

#include "core/EventCallback.h"
#include "core/EventManager.h"

namespace {

// Filled by position, so field order matters: log, name, event, victim. UnregisterSelf needs event
// set, and UnregisterVictim needs victim as well, since both are used without a null check.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    EventCallback<int>* event = nullptr;
    Listener* victim = nullptr;
    void OnValue(int v) { log->push_back(name + std::to_string(v)); }
    void OnOther(int v) { log->push_back(name + "other" + std::to_string(v)); }
    void UnregisterSelf(int v) {
        log->push_back(name + std::to_string(v));
        event->Unregister(this, &Listener::UnregisterSelf);
    }
    void UnregisterVictim(int v) {
        log->push_back(name + std::to_string(v));
        event->Unregister(victim, &Listener::OnValue);
        event->Register(victim, &Listener::OnValue);  // a newcomer waits for the next dispatch
    }
};

TEST(EventCallback, EmptyDispatchAndMissingUnregisterAreHarmless) {
    EventCallback<> e;
    e.Dispatch();
    EventCallback<int, float, char, bool> four;
    std::vector<std::string> log;
    Listener a{&log, "a"};
    four.Unregister(EventCallback<int, float, char, bool>::MakeListener(&a, [](int, float, char, bool) {}));
    four.Dispatch(1, 2.0f, 'c', true);
    EXPECT_EQ(four.Count(), 0u);
}

TEST(EventCallback, DuplicatesAreCalledPerEntryAndRemovedOneAtATime) {
    EventCallback<int> e;
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    e.Register(&a, &Listener::OnValue);
    e.Register(&b, &Listener::OnValue);
    e.Register(&a, &Listener::OnValue);
    e.Dispatch(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1"}));
    // A listener value made anew for the same object and handler removes the last entry.
    e.Unregister(EventCallback<int>::MakeListener(&a, &Listener::OnValue));
    log.clear();
    e.Dispatch(2);
    // The order tells which entry went: a, b, a lost its last a. Had the first gone, this would
    // read b2, a2.
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2"}));
    // Same object, other handler: not the same listener.
    e.Unregister(&a, &Listener::OnOther);
    EXPECT_EQ(e.Count(), 2u);
}

TEST(EventCallback, ChangesDuringDispatchApplyToLaterDispatches) {
    EventCallback<int> e;
    std::vector<std::string> log;
    Listener self{&log, "s", &e}, other{&log, "o"}, remover{&log, "r", &e, &other};
    e.Register(&self, &Listener::UnregisterSelf);
    e.Register(&remover, &Listener::UnregisterVictim);
    e.Register(&other, &Listener::OnValue);
    e.Dispatch(1);
    // Everyone of the starting list is called, also the one unregistered mid-dispatch.
    EXPECT_EQ(log, (std::vector<std::string>{"s1", "r1", "o1"}));
    log.clear();
    e.Dispatch(2);
    EXPECT_EQ(log, (std::vector<std::string>{"r2", "o2"}));
}

TEST(EventManager, HoldersAreIndependentAndLiveForTheProcess) {
    std::vector<std::string> log;
    Listener a{&log, "hp"};
    EventManager::onPlayerHpChanged.Register(&a, &Listener::OnValue);
    EventManager::onPlayerMoneyChanged.Dispatch(5);
    EventManager::onPlayerHpChanged.Dispatch(-3);
    // The holder is static and outlives the local listener, so leaving it registered would keep a
    // pointer to a dead object for later tests.
    EventManager::onPlayerHpChanged.Unregister(&a, &Listener::OnValue);
    EventManager::onPlayerHpChanged.Dispatch(7);
    EXPECT_EQ(log, (std::vector<std::string>{"hp-3"}));
}

}  // namespace
