/*
 * Plays the end of a run and checks what the win screen shows, what it stores as the best time and
 * when it declares the run complete. SetUp loads a small scene to get Main, then builds the screen
 * while it is switched off; Win fills in the times on Main and switches the screen on, which sets
 * it going. The order matters, because the screen works from the values Main holds at that moment.
 * The practice stage and lap count are static and outlive the engine, so TearDown puts them back
 * to zero.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Main.h"
#include "core/StageManager.h"
#include "entities/BaseEntity.h"
#include "game_state_reset.h"
#include "platform/app/engine.h"
#include "platform/ui/text.h"
#include "test_support.h"
#include "ui/BaseScreenUI.h"
#include "ui/TextUI.h"
#include "ui/WinUI.h"

namespace {

// Main from a small base scene and a win screen built in code, inactive until the run is won.
class WinScreenTest : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<engine::Engine> engine;
    // These pointers lead into the engine's objects and are dead once it is reset; SetUp fetches
    // them again.
    Main* main = nullptr;
    engine::GameObject* screen = nullptr;
    WinUI* win = nullptr;

    void SetUp() override {
        ResetProcessWideState();
        dir.Write("build.json", R"({"scenes": ["scenes/base.json", "scenes/area.json"]})");
        dir.Write("scenes/base.json", R"({"objects": [{"name": "Main", "components": [
            {"type": "Main", "_startingScene": {"_scenePath": "scenes/area.json"}}]}]})");
        dir.Write("scenes/area.json", R"({"objects": []})");
        engine = std::make_unique<engine::Engine>(TestEngineOptions(dir.str()));
        engine->LoadSceneNow(0);
        // Valid only after the base scene has been loaded, since that scene creates Main.
        main = Main::Instance;
        RunFrames(*engine, 70);

        screen = engine->CreateObject("WinScreen");
        // Off before anything is attached, so neither the screen nor its children wake until Win,
        // when all the fields below are set.
        screen->SetActive(false);
        win = screen->AddComponent<WinUI>();
        win->_completionText = Text("Completion", "Course complete");
        win->_playtimeText = Text("Playtime", "{0}");
        win->_bestTimeText = Text("BestTime", "Best: {0}");
        win->_restartText = Text("Restart", "Click to go again");
        // Still early enough to count: the label sits under an inactive parent and has not woken
        // yet.
        win->_restartText->_visibleOnAwake = false;
        win->_congratsTexts.emplace_back(Text("Cheer", "Well done"));
        win->_headerScreen = Panel("Header");
        win->_footerScreen = Panel("Footer");
    }
    void TearDown() override {
        StageManager::s_resetStage = 0;
        Main::_lapCount = 0;
    }

    TextUI* Text(const char* name, const char* format) {
        engine::GameObject* go = engine->CreateObject(name);
        // Parented before its components are added; under the inactive screen they stay asleep.
        go->transform().SetParent(&screen->transform(), false);
        go->AddComponent<engine::UIText>()->text = format;
        return go->AddComponent<TextUI>();
    }
    BaseScreenUI* Panel(const char* name) {
        engine::GameObject* go = engine->CreateObject(name);
        go->transform().SetParent(&screen->transform(), false);
        return go->AddComponent<BaseScreenUI>();
    }
    // The run is won: Main ends, and the screen is switched on as EndGame's fade would.
    void Win(float playtime, float bestTime, bool showBestTime) {
        main->_playtime = playtime;
        main->_bestTime = bestTime;
        main->_showBestTime = showBestTime;
        main->_state = GameState::Ending;
        screen->SetActive(true);
        RunFrames(*engine, 2);
    }
    std::string Shown(engine::Ref<TextUI>& t) { return t->text(); }
    bool Visible(engine::Ref<TextUI>& t) { return t->gameObject().activeSelf(); }
};

TEST_F(WinScreenTest, TheRecordRule) {
    struct Case {
        const char* name;
        int practiceStage;
        float playtime, bestTime;
        bool showBestTime;
        bool bestVisible;
        const char* bestText;
        float storedAfter;
        bool announced;
    };
    // A best time of 0 means that there is no record yet. The label shows the old record, 100 s as
    // 1:40, even when it has just been beaten. A tie is no new record, a hidden label does not
    // stop a faster time from being stored, and a practice run changes nothing.
    const Case cases[] = {
        {"first run", 0, 100, 0, true, true, "Best: No record", 100, false},
        {"beats the record", 0, 90, 100, true, true, "Best: 1:40", 90, true},
        {"ties the record", 0, 100, 100, true, true, "Best: 1:40", 100, false},
        {"slower", 0, 120, 100, true, true, "Best: 1:40", 100, false},
        {"record label off", 0, 90, 100, false, false, nullptr, 90, true},
        {"practice", 2, 50, 100, true, false, nullptr, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        // SetUp constructs the new engine before assigning it, so without this reset the old one
        // would still be alive at that moment.
        engine.reset();  // one engine at a time
        SetUp();
        // Set after SetUp, which begins by resetting process-wide state.
        StageManager::s_resetStage = c.practiceStage;
        Win(c.playtime, c.bestTime, c.showBestTime);
        EXPECT_EQ(Visible(win->_bestTimeText), c.bestVisible);
        // Rows with a hidden label have no text to compare.
        if (c.bestText) {
            EXPECT_EQ(Shown(win->_bestTimeText), c.bestText);
        }
        EXPECT_FLOAT_EQ(main->_bestTime, c.storedAfter);
        EXPECT_EQ(Shown(win->_completionText), c.announced ? "New Best Time!" : "Course complete");
        EXPECT_NE(Shown(win->_playtimeText).find("<size=70%>"), std::string::npos);
    }
}

TEST_F(WinScreenTest, ANewRecordSwingsTheCompletionLine) {
    Win(90, 100, true);
    engine::Transform& t = win->_completionText->transform();
    // Starting values beyond any expected angle, so the first frame replaces both.
    float lowest = 100, highest = -100;
    for (int i = 0; i < 120; ++i) {
        RunFrames(*engine, 1);
        lowest = std::min(lowest, t.localRotation());
        highest = std::max(highest, t.localRotation());
    }
    // An angle below zero as well as one above 4.5 shows a swing to both sides, not a lean to one.
    EXPECT_LT(lowest, 0);
    EXPECT_GT(highest, 4.5f);
}

TEST_F(WinScreenTest, TheRunIsCompleteOnlyWhenTheRestartPromptIsFullyIn) {
    Win(100, 0, false);
    EXPECT_LT(win->_restartText->alpha(), 0.01f);
    // With the 2 frames in Win this makes 654, just short of 11 s at 60 frames a second. The 12
    // frames further down lead to 666, just past it, which pins the completion to that moment.
    RunFrames(*engine, 60 * 11 - 8);
    EXPECT_EQ(main->_state, GameState::Ending);
    EXPECT_EQ(Main::_lapCount, 0);
    RunFrames(*engine, 12);
    EXPECT_EQ(main->_state, GameState::Complete);
    // The lap is counted along with the change to Complete, and once only.
    EXPECT_EQ(Main::_lapCount, 1);
    EXPECT_NEAR(win->_restartText->alpha(), 1, 1e-4);
    EXPECT_NEAR(win->_congratsTexts[0]->alpha(), 0, 1e-4);  // faded 3 s in, over 2 s
}

}  // namespace
