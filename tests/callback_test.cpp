// The inline callable that tweens and delayed calls keep: what it holds it calls, moves and
// destroys exactly once, an empty function or null pointer makes an empty callback, and a capture
// of a handle and a std::function passed on (a widget's fade) stays off the heap.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "alloc_counter.h"
#include "platform/core/callback.h"

namespace {

using engine::Callback;

// Counts how many live copies of it there are.
struct Tracked {
    std::shared_ptr<int> alive;
    explicit Tracked(std::shared_ptr<int> counter) : alive(std::move(counter)) { ++*alive; }
    Tracked(Tracked&& o) noexcept : alive(o.alive) { ++*alive; }
    Tracked(const Tracked& o) : alive(o.alive) { ++*alive; }
    ~Tracked() { --*alive; }
};

TEST(Callback, CallsWhatItHoldsWithItsArgumentsAndAnswersItsResult) {
    int seen = 0;
    Callback<int(int)> twice = [&seen](int x) { seen = x; return 2 * x; };
    EXPECT_EQ(twice(21), 42);
    EXPECT_EQ(seen, 21);
    Callback<void(float)> fromFunction = std::function<void(float)>([&seen](float v) { seen = static_cast<int>(v); });
    fromFunction(7.5f);
    EXPECT_EQ(seen, 7);
}

TEST(Callback, EmptyFunctionsAndNullPointersMakeEmptyCallbacks) {
    EXPECT_FALSE(Callback<void()>());
    EXPECT_FALSE(Callback<void()>(nullptr));
    EXPECT_FALSE(Callback<void()>(std::function<void()>()));
    void (*none)() = nullptr;
    EXPECT_FALSE(Callback<void()>(none));
    EXPECT_TRUE(Callback<void()>([] {}));
}

// Small and large captures alike: a move leaves one owner, and the capture is destroyed once,
// when its last owner goes or is reset.
TEST(Callback, ACaptureLivesExactlyAsLongAsItsOneOwner) {
    for (bool large : {false, true}) {
        SCOPED_TRACE(large ? "a capture beyond the inline room" : "an inline capture");
        auto counter = std::make_shared<int>(0);
        {
            Callback<int()> a;
            if (large) a = [t = Tracked(counter), pad = std::array<char, 200>{}] { return *t.alive + pad[0]; };
            else a = [t = Tracked(counter)] { return *t.alive; };
            EXPECT_EQ(*counter, 1);
            Callback<int()> b = std::move(a);
            EXPECT_FALSE(a);
            EXPECT_EQ(*counter, 1);
            EXPECT_EQ(b(), 1);
            Callback<int()> c;
            c = std::move(b);
            EXPECT_EQ(*counter, 1);
            c = nullptr;
            EXPECT_EQ(*counter, 0);
            c = [t = Tracked(counter)] { return 0; };
            EXPECT_EQ(*counter, 1);
        }
        EXPECT_EQ(*counter, 0);
    }
}

TEST(Callback, AHandleAndAFunctionPassedOnStayOffTheHeap) {
    if (HeapAllocations() < 0) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    auto life = std::make_shared<int>(1);          // what an object handle holds
    std::function<void()> then = [] {};             // a caller's completion, passed on
    std::function<void(float)> setter = [](float) {};
    long before = HeapAllocations();
    {
        Callback<void()> fade = [life, setter = std::move(setter), then = std::move(then)] {
            if (*life) setter(0);
            then();
        };
        Callback<void()> moved = std::move(fade);
        moved();
    }
    EXPECT_EQ(HeapAllocations() - before, 0);
}

}  // namespace
