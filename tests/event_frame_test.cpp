// Frames where something happens that should leave the heap alone, played on the real course:
// the committed good run's checkpoint touches and speech bubbles opening and closing (each counted on a frame
// where nothing else that the run tells apart happened), and the pause screen opened and closed
// again once it has been opened. The benchmark bench/event_frame_bench.cpp counts every kind of
// event frame and names what allocated.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "characters/DialogUI.h"
#include "core/Main.h"
#include "core/StageManager.h"
#include "entities/BaseActor.h"
#include "game_moment.h"
#include "game_state_reset.h"
#include "platform/app/engine.h"
#include "platform/input/keycodes.h"
#include "platform/input/script_input.h"
#include "player/PlayerController.h"
#include "ui/PauseButtonUI.h"
#include "test_support.h"
#include "world/AchievementManager.h"

namespace {

// The one kind of event a frame had, "" for none, "several" for more than one or another kind.
std::string OnlyEvent(const GameMoment& b, const GameMoment& a) {
    std::vector<std::string> kinds;
    if (a.checkpointX != b.checkpointX || a.checkpointY != b.checkpointY) kinds.push_back("checkpoint");
    if (a.speaking < b.speaking) kinds.push_back("bubble closing");
    if (a.speaking > b.speaking) kinds.push_back("bubble opening");
    bool other = a.state != b.state || a.stage != b.stage || a.money != b.money || a.potions != b.potions ||
                 a.liveEntities != b.liveEntities || a.achievements != b.achievements || a.paused != b.paused;
    if (other) kinds.push_back("other");
    if (kinds.empty()) return "";
    return kinds.size() == 1 ? kinds[0] : "several";
}

struct GoodRun {
    engine::InputScript script;
    std::unique_ptr<engine::Engine> engine;
    long frame = 0;

    explicit GoodRun(std::string& error) {
        ResetProcessWideState();
        if (!script.LoadFile(std::string(LEVERBLADE_SOURCE_CONTENT_DIR) + "/../tests/runs/good.txt", error)) return;
        engine = std::make_unique<engine::Engine>(TestEngineOptions(LEVERBLADE_SOURCE_CONTENT_DIR));
        engine->LoadSceneNow(0);
    }
    // One frame of the run, with `extraKey` pressed in it (0: none); answers its update's allocations.
    long Next(int extraKey = 0) {
        engine->input.BeginFrame();
        script.Apply(frame, engine->input);
        if (extraKey) engine->input.SetKey(extraKey, true);
        long before = HeapAllocations();
        engine->Frame(script.FrameTime(frame, 1.0f / 60.0f));
        long made = HeapAllocations() - before;
        if (extraKey) engine->input.SetKey(extraKey, false);
        ++frame;
        return made;
    }
};

TEST(EventFrame, CheckpointsAndSpeechBubblesOfTheGoodRunAllocateNothing) {
    if (HeapAllocations() < 0) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    std::string error;
    GoodRun run(error);
    ASSERT_TRUE(error.empty()) << error;
    std::map<std::string, int> seen;
    int failures = 0;
    GameMoment before = GameMoment::Read();
    while (run.frame <= run.script.lastFrame() && failures < 5) {
        long frame = run.frame;
        long made = run.Next();
        GameMoment after = GameMoment::Read();
        std::string kind = OnlyEvent(before, after);
        before = after;
        if (kind != "checkpoint" && kind != "bubble opening" && kind != "bubble closing") continue;
        ++seen[kind];
        if (made != 0) {
            ADD_FAILURE() << "frame " << frame << " (" << kind << ") made " << made << " heap allocations";
            ++failures;
        }
    }
    // The run must still walk through both, or this test checks nothing.
    for (const char* kind : {"checkpoint", "bubble opening", "bubble closing"}) EXPECT_GT(seen[kind], 0) << kind;
}

// The first opening creates the screen's widgets (a load of its own); closing it, opening it
// again, the paused frames in between and closing it again find them ready. The play between the
// first close and the second opening is not counted.
TEST(EventFrame, ThePauseScreenOpenedAgainAndClosedAllocatesNothing) {
    if (HeapAllocations() < 0) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    std::string error;
    GoodRun run(error);
    ASSERT_TRUE(error.empty()) << error;
    constexpr long kFirstOpen = 600, kClose = 660, kOpenAgain = 720, kCloseAgain = 780;
    while (run.frame < kFirstOpen) run.Next();
    ASSERT_EQ(Main::Instance ? Main::Instance->_state : GameState::Loading, GameState::Game);
    int failures = 0;
    while (run.frame <= kCloseAgain && failures < 5) {
        long frame = run.frame;
        bool toggles = frame == kFirstOpen || frame == kClose || frame == kOpenAgain || frame == kCloseAgain;
        long made = run.Next(toggles ? engine::KeyCode::Escape : 0);
        bool paused = PauseButtonUI::Instance && PauseButtonUI::Instance->_isPaused;
        bool shouldBePaused = (frame >= kFirstOpen && frame < kClose) || (frame >= kOpenAgain && frame < kCloseAgain);
        ASSERT_EQ(paused, shouldBePaused) << "frame " << frame;
        bool counted = frame == kClose || frame >= kOpenAgain;
        if (counted && made != 0) {
            ADD_FAILURE() << "frame " << frame << (toggles ? " (a toggle)" : " (paused)") << " made " << made
                          << " heap allocations";
            ++failures;
        }
    }
}

}  // namespace
