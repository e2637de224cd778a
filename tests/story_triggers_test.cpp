/*
 * Checks the story parts of the course: hints, the dragon's greeting, achievements with their
 * banner and list, and the validation of story data. The tests call OnTriggerEnter and
 * OnTriggerExit by hand with a chosen collider, then step frames so that fades, delays and queues
 * can run. StoryTest holds the shared scene, and the greeting and achievement fixtures call its
 * SetUp first, then add their own objects. Process-wide state is reset before each engine is made,
 * because the run's accepted achievements and the reset stage are static.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <string>
#include <vector>

#include "characters/DialogUI.h"
#include "core/EventManager.h"
#include "core/Main.h"
#include "core/SettingsKeys.h"
#include "core/StageManager.h"
#include "entities/PlayerActor.h"
#include "game_state_reset.h"
#include "hero_scene.h"
#include "platform/ui/text.h"
#include "player/PlayerController.h"
#include "test_support.h"
#include "ui/AchievementBannerUI.h"
#include "ui/AchievementListUI.h"
#include "ui/BaseScreenUI.h"
#include "ui/BaseUI.h"
#include "ui/TextUI.h"
#include "world/AchievementManager.h"
#include "world/AchievementTrigger.h"
#include "world/Dragon.h"
#include "world/GreetingTrigger.h"
#include "world/TutorialCompleteTrigger.h"
#include "world/TutorialTrigger.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A stage manager, the hero and its controller, stepped by the entity passes Main would run.
class StoryTest : public ::testing::Test {
protected:
    // Declared before the engine so that it is destroyed after it: the engine's settings options
    // are built from this folder.
    TempDir dir;
    // A pointer, because the engine may be made only after SetUp has reset the process-wide state.
    std::unique_ptr<engine::Engine> e;
    StageManager* stages = nullptr;
    PlayerController* pc = nullptr;
    PlayerActor* hero = nullptr;

    void SetUp() override {
        ResetProcessWideState();
        e = std::make_unique<engine::Engine>(WithSettingsIn(TestEngineOptions(), dir));
        MakeEntityPasses(*e);
        stages = e->CreateObject("Stages")->AddComponent<StageManager>();
        hero = MakeActor<PlayerActor>(*e, {0, 0}, "Player");
        pc = e->CreateObject("PlayerController")->AddComponent<PlayerController>();
        pc->_playerActor = hero;
        // Gives the new components a first frame before a test touches them.
        RunFrames(*e, 1);
    }
    void TearDown() override { StageManager::s_resetStage = 0; }

    // Handing this to a trigger stands for the hero walking in, with no overlap or physics step
    // needed.
    engine::Collider& HeroBody() { return *hero->_collider.get(); }
    // A body that is not the hero, placed far away at (50, 50) so that it does not bump into the
    // scene under test. Each call makes another one.
    engine::Collider& Stranger() {
        engine::BoxCollider* box = MakeDynamicBox(*e, {50, 50})->gameObject().GetComponent<engine::BoxCollider>();
        return *box;
    }
    // A world-space hint label, hidden until shown, as the scenes author it.
    TutorialTrigger* MakeHint(const std::string& text) {
        engine::GameObject* label = e->CreateObject("HintText");
        // Inactive until its fields are set, so that _visibleOnAwake is already false when the
        // label wakes.
        label->SetActive(false);
        label->AddComponent<engine::UIText>()->text = text;
        TextUI* textUI = label->AddComponent<TextUI>();
        textUI->_visibleOnAwake = false;
        label->SetActive(true);
        TutorialTrigger* hint = e->CreateObject("Hint")->AddComponent<TutorialTrigger>();
        hint->_text = textUI;
        return hint;
    }
    // Adding 0.5 rounds to the nearest frame where a plain cast would cut off: 0.15 s is 9 frames,
    // even if the division gives a little less than 9.
    void Run(float seconds) { RunFrames(*e, static_cast<int>(seconds / kFrame + 0.5f)); }
};

// ---- hints

TEST_F(StoryTest, AHintFadesInOnEntryAndOutForGoodOnExit) {
    TutorialTrigger* hint = MakeHint("Turn the blade");
    EXPECT_EQ(hint->VisibleText(), "");
    hint->OnTriggerEnter(HeroBody());
    Run(0.5f);
    // VisibleText gives the whole text as soon as the fade has begun. Only alpha tells how far it
    // has come, and it reaches 1 within the 1.5 s run so far.
    EXPECT_EQ(hint->VisibleText(), "Turn the blade") << "fading in";
    Run(1.0f);
    EXPECT_FLOAT_EQ(hint->_text->alpha(), 1.0f);
    hint->OnTriggerExit(HeroBody());
    // The hint counts as completed from the moment of the exit, while its text still needs the
    // fade of the next 1.1 s to go.
    EXPECT_TRUE(hint->_completed);
    Run(1.1f);
    EXPECT_EQ(hint->VisibleText(), "");
    // Coming back does nothing more: a completed hint stays away.
    hint->OnTriggerEnter(HeroBody());
    hint->OnTriggerExit(HeroBody());
    Run(1.5f);
    EXPECT_EQ(hint->VisibleText(), "");
}

TEST_F(StoryTest, ACompletionBeforeTheHintWasShownIsIgnored) {
    TutorialTrigger* hint = MakeHint("Lever up");
    // Leaving the hint's area no longer completes it, so the separate complete trigger is the one
    // way left to end it.
    hint->_completeOnExit = false;
    TutorialCompleteTrigger* done = e->CreateObject("Done")->AddComponent<TutorialCompleteTrigger>();
    done->_target = hint;
    // Had this early completion been recorded, the hint could not appear on the later entry, and
    // the player would miss it.
    done->OnTriggerEnter(HeroBody());
    EXPECT_FALSE(hint->_completed);
    hint->OnTriggerEnter(HeroBody());
    Run(1.2f);
    EXPECT_EQ(hint->VisibleText(), "Lever up") << "it can still be shown later";
    hint->OnTriggerExit(HeroBody());
    Run(1.2f);
    EXPECT_EQ(hint->VisibleText(), "Lever up") << "this one is completed only by its trigger";
    // The same call that was ignored above now works, because the hint has been shown in the
    // meantime.
    done->OnTriggerEnter(HeroBody());
    Run(1.2f);
    EXPECT_EQ(hint->VisibleText(), "");
}

TEST_F(StoryTest, AHintShownAtTheRunStartWaitsForItsDelay) {
    TutorialTrigger* hint = MakeHint("Welcome");
    hint->_showOnGameState = true;
    // With entry switched off and the game state switched on, only the start of the run can bring
    // this hint up.
    hint->_showOnEntry = false;
    hint->_showDelay = 1.0f;
    // Keeps the default settings, to show that the start event leaves ordinary hints hidden.
    TutorialTrigger* other = MakeHint("Not yet");
    RunFrames(*e, 1);
    EventManager::onGameStarted.Dispatch();
    // The delay is 1 s: at 0.5 s nothing may show yet, and at 1.5 s the text is there.
    Run(0.5f);
    EXPECT_EQ(hint->VisibleText(), "") << "still in its delay";
    Run(1.0f);
    EXPECT_EQ(hint->VisibleText(), "Welcome");
    EXPECT_EQ(other->VisibleText(), "");
    hint->OnTriggerEnter(HeroBody());  // does not show it twice
    EXPECT_TRUE(hint->_shown);
}

TEST_F(StoryTest, AHintNamingAControlShowsItsBindingAsItIsNow) {
    TutorialTrigger* hint = MakeHint("Tap {0} and {1}");
    // The numbers in the text are places in this list: {0} is the sword right key and {1} the
    // checkpoint key.
    hint->_controls = {PlayerController::SWORD_RIGHT_KEY, PlayerController::CHECKPOINT_KEY};
    hint->OnTriggerEnter(HeroBody());
    Run(1.2f);
    EXPECT_EQ(hint->VisibleText(), "Tap Right and R") << "keys read as on the rebinding page";
    // The digit keys follow Alpha0 in order, so adding 7 gives the key read as "7". The hint is
    // not entered again: a label already on show must pick up the new binding within a frame.
    pc->_swordRightKey = engine::KeyCode::Alpha0 + 7;  // rebound on the pause screen
    RunFrames(*e, 1);
    EXPECT_EQ(hint->VisibleText(), "Tap 7 and R");
}

// ---- the greeting

class GreetingTest : public StoryTest {
protected:
    Dragon* dragon = nullptr;
    GreetingTrigger* greeting = nullptr;
    // The dragon and its bubble both stay inactive until their references are set. The bubble is
    // activated first, so the dialog is ready when the dragon wakes.
    void SetUp() override {
        StoryTest::SetUp();
        engine::GameObject* go = e->CreateObject("Dragon");
        go->SetActive(false);
        dragon = go->AddComponent<Dragon>();
        engine::GameObject* bubble = e->CreateObject("DragonBubble");
        bubble->SetActive(false);
        engine::GameObject* text = e->CreateObject("Text");
        text->transform().SetParent(&bubble->transform(), false);
        DialogUI* ui = bubble->AddComponent<DialogUI>();
        ui->_text = text->AddComponent<engine::UIText>();
        bubble->SetActive(true);
        dragon->_dialogUI = ui;
        go->SetActive(true);
        greeting = e->CreateObject("Greeting")->AddComponent<GreetingTrigger>();
        // The active stage is the index into these lines: stage 0 takes the first and stage 2 the
        // third.
        greeting->_greetingLines = {"Welcome, small one.", "Back again?", "Third time."};
        RunFrames(*e, 1);
    }
    // An empty result means that the bubble is hidden or that its line is empty. Text left over in
    // a hidden bubble does not count as said.
    std::string Said() { return dragon->_dialogUI->showing() ? dragon->_dialogUI->_dialog : ""; }
};

TEST_F(GreetingTest, TheDragonWakesSlowsThePlayerAndGreetsOncePerStage) {
    greeting->OnTriggerEnter(HeroBody());
    EXPECT_FLOAT_EQ(hero->_maxSpeedMultiplier, 0.1f);
    // The waking takes between 2.4 s and 2.55 s. These two runs stop on either side of its end,
    // where the speed is given back and the line appears together.
    Run(2.4f);
    EXPECT_FLOAT_EQ(hero->_maxSpeedMultiplier, 0.1f) << "a tenth of the speed until the head is up";
    EXPECT_EQ(Said(), "");
    Run(0.15f);
    EXPECT_FLOAT_EQ(hero->_maxSpeedMultiplier, 1.0f);
    EXPECT_EQ(Said(), "Welcome, small one.");

    // Hidden by hand, so that a second greeting would be seen as a new line and not mistaken for
    // the first one still showing.
    dragon->_dialogUI->Hide();
    greeting->OnTriggerEnter(HeroBody());  // the same stage again
    // Longer than a whole waking, so a late second greeting would be caught too.
    Run(3);
    EXPECT_EQ(Said(), "");
    EXPECT_FLOAT_EQ(hero->_maxSpeedMultiplier, 1.0f);

    // The stage is set directly, passing over stage 1. "Back again?" must be skipped, which shows
    // that the line follows the stage and not the number of greetings so far.
    stages->_activeStage = 2;
    greeting->OnTriggerEnter(HeroBody());
    Run(2.6f);
    EXPECT_EQ(Said(), "Third time.") << "the line of the active stage";
    EXPECT_EQ(greeting->_greetingIndex, 2);
}

TEST_F(GreetingTest, AStageBeyondTheLinesGreetsWithoutALineAndStillFreesThePlayer) {
    // Index 4 lies past the three lines. The missing line must not cut the sequence short, or the
    // hero would stay at a tenth of its speed.
    stages->_activeStage = 4;
    greeting->OnTriggerEnter(HeroBody());
    Run(2.6f);
    EXPECT_EQ(Said(), "");
    EXPECT_FLOAT_EQ(hero->_maxSpeedMultiplier, 1.0f);
}

// ---- achievements

class AchievementTest : public StoryTest {
protected:
    AchievementManager* manager = nullptr;
    AchievementBannerUI* banner = nullptr;
    BaseUI* panel = nullptr;
    void SetUp() override {
        StoryTest::SetUp();
        engine::GameObject* go = e->CreateObject("Achievements");
        manager = go->AddComponent<AchievementManager>();
        banner = go->AddComponent<AchievementBannerUI>();
        engine::GameObject* panelObj = e->CreateObject("Panel");
        panelObj->transform().SetParent(&go->transform(), false);
        panel = panelObj->AddComponent<BaseUI>();
        // A short slide of half a second each way, which the waiting times in the tests below
        // allow for.
        panel->_transitionInTime = panel->_transitionOutTime = 0.5f;
        banner->_panel = panel;
        manager->_banner = banner;
        RunFrames(*e, 1);
    }
    // Asks the lasting record of earned achievements, which is separate from s_acceptedThisRun,
    // the list for the current run.
    bool Stored(AchievementId id) { return AchievementManager::IsEarned(id); }
};

struct FilterCase {
    const char* name;
    AchievementId id;
    int practiceStage;  // s_resetStage: anything but 0 is practice
    int required;       // the trigger's sword length, -1 for any
    int active;         // the active stage
    bool accepted;
};
// googletest finds this overload by the argument's type and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class AchievementFilter : public AchievementTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(AchievementFilter, OnlyDefinedIdsOutsidePracticeAtTheRightLengthCount) {
    const FilterCase& c = GetParam();
    StageManager::s_resetStage = c.practiceStage;
    // There is no sword in this fixture: the required length is compared with the active stage. A
    // requirement of 2 is met by stage 2 and refused at stages 1 and 3, so it means exactly that
    // length, not at least that length.
    stages->_activeStage = c.active;
    AchievementTrigger* trigger = e->CreateObject("Place")->AddComponent<AchievementTrigger>();
    trigger->_id = c.id;
    trigger->_requiredSwordLength = c.required;
    trigger->OnTriggerEnter(HeroBody());
    EXPECT_EQ(AchievementManager::s_acceptedThisRun.size(), c.accepted ? 1u : 0u);
    // UNDEFINED is no achievement to look up, so for it only the run's list is checked.
    if (c.id != AchievementId::UNDEFINED) EXPECT_EQ(Stored(c.id), c.accepted);
}

// The function at the end names each test after its case. googletest wants these names to be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, AchievementFilter,
    ::testing::Values(
        FilterCase{"AnyLength", AchievementId::EXTRA_DRAGON_HEAD, 0, -1, 3, true},
        FilterCase{"RequiredLengthMet", AchievementId::EXTRA_LENGTH_2_TOP_PATH, 0, 2, 2, true},
        FilterCase{"RequiredLengthShort", AchievementId::EXTRA_LENGTH_2_TOP_PATH, 0, 2, 1, false},
        FilterCase{"RequiredLengthLong", AchievementId::EXTRA_LENGTH_2_TOP_PATH, 0, 2, 3, false},
        FilterCase{"Undefined", AchievementId::UNDEFINED, 0, -1, 0, false},
        FilterCase{"NotAnAchievement", static_cast<AchievementId>(7), 0, -1, 0, false},
        FilterCase{"Practice", AchievementId::EXTRA_SKIP_STAGE_4, 3, -1, 3, false}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

TEST_F(AchievementTest, OnlyTheHeroEarnsAtAnAchievementPlace) {
    AchievementTrigger* trigger = e->CreateObject("Head")->AddComponent<AchievementTrigger>();
    trigger->_id = AchievementId::EXTRA_DRAGON_HEAD;
    // The stranger comes first, while the run's list is still empty, so that anything it earned
    // could not be hidden by the hero's entry.
    trigger->OnTriggerEnter(Stranger());
    EXPECT_TRUE(AchievementManager::s_acceptedThisRun.empty()) << "an enemy on the dragon's head earns nothing";
    trigger->OnTriggerEnter(HeroBody());
    trigger->OnTriggerEnter(HeroBody());
    EXPECT_EQ(AchievementManager::s_acceptedThisRun, std::vector<AchievementId>{AchievementId::EXTRA_DRAGON_HEAD})
        << "every entry reaches the hook; the run lists it once";
}

TEST_F(AchievementTest, EarnedOnesAreKeptOneKeyEachAndAnnouncedOnceInTurn) {
    // Every id has its own key in the settings table.
    ASSERT_EQ(std::size(SettingsKeys::AchievementKeys), kAllAchievements.size());
    // Both lists are walked with one index, so they must keep the same order. The size check above
    // is an ASSERT because a shorter table would be read past its end here.
    for (size_t i = 0; i < kAllAchievements.size(); ++i)
        EXPECT_EQ(AchievementManager::StoreKey(kAllAchievements[i]), SettingsKeys::AchievementKeys[i].name);

    // Both are unlocked within one frame, so there is one save for two changes and the banner has
    // to queue the second.
    manager->UnlockAchievement(AchievementId::TIME_SUB_10);
    manager->UnlockAchievement(AchievementId::TIME_SUB_5);
    // The value can be read at once; only the writing waits for the end of the frame.
    EXPECT_EQ(e->settings().GetInt("Achievement.TIME_SUB_10"), 1);
    EXPECT_TRUE(e->settings().saveRequested()) << "saved when the frame ends, once for both";
    EXPECT_EQ(AchievementManager::EarnedAchievements(),
              (std::vector<AchievementId>{AchievementId::TIME_SUB_10, AchievementId::TIME_SUB_5}));

    RunFrames(*e, 1);
    EXPECT_FALSE(e->settings().dirty()) << "saved by the end of the frame";
    EXPECT_FALSE(e->settings().saveRequested());
    EXPECT_EQ(banner->showing(), AchievementId::TIME_SUB_10);
    // 4.2 s is long enough for one announcement to pass but not two: the second is showing after
    // the first wait, and nothing is left after the next.
    Run(4.2f);
    EXPECT_EQ(banner->showing(), AchievementId::TIME_SUB_5) << "the second waits for the first to go";
    Run(4.2f);
    EXPECT_EQ(banner->showing(), AchievementId::UNDEFINED);

    // Earned before (this launch or an earlier one): the hook accepts it, the banner stays away.
    manager->UnlockAchievement(AchievementId::TIME_SUB_10);
    RunFrames(*e, 2);
    EXPECT_EQ(banner->showing(), AchievementId::UNDEFINED);
}

// The win screen's heading fills the top of the screen where the banner comes in: from the end of
// the run on, banners take their place beside it, and one caught at the top by the end moves.
TEST_F(AchievementTest, FromTheEndOfTheRunTheBannerShowsBesideTheWinScreen) {
    engine::GameObject* screenObj = e->CreateObject("SlidingPanel");
    screenObj->SetActive(false);
    screenObj->transform().SetParent(&banner->transform(), false);
    // A panel that moves between an outer and an inner place takes over from the fixture's plain
    // one, since this test is about position and scale.
    BaseScreenUI* screen = screenObj->AddComponent<BaseScreenUI>();
    screen->_originalPos = {560, 420, 0};
    screen->_outPos = {0.8f, 1, 0};
    screen->_transitionInTime = screen->_transitionOutTime = 0.5f;
    banner->_panel = screen;
    Main main;
    // The Main here is a local object and not a component in the scene, so the static pointer is
    // set by hand. It must be cleared before the test ends, or it would point at a destroyed
    // object.
    Main::Instance = &main;
    main._state = GameState::Game;
    // Compares x and y to within half a unit, which forgives the last remainder of a slide; z is
    // ignored.
    auto at = [&](engine::Vec3 p) {
        engine::Vec3 now = screenObj->transform().localPosition();
        return std::fabs(now.x - p.x) < 0.5f && std::fabs(now.y - p.y) < 0.5f;
    };

    manager->UnlockAchievement(AchievementId::EXTRA_DRAGON_HEAD);
    Run(1.0f);
    EXPECT_TRUE(at({560, 420, 0})) << "during the run: the top place";
    EXPECT_FLOAT_EQ(screenObj->transform().localScale().x, 1);

    main._state = GameState::Ending;  // the win screen is on its way
    // The banner first leaves the top and then comes in at its new place: 0.5 s out and 0.5 s in
    // make 1.0 s, which fits into 1.2 s.
    Run(1.2f);
    EXPECT_EQ(banner->showing(), AchievementId::EXTRA_DRAGON_HEAD) << "shown again in full";
    EXPECT_TRUE(at(banner->_winScreenPos));
    EXPECT_FLOAT_EQ(screenObj->transform().localScale().x, banner->_winScreenScale);

    manager->UnlockAchievement(AchievementId::TIME_SUB_10);
    main._state = GameState::Complete;
    // The first banner has to finish before the queued one can take its turn and slide in, hence
    // the longer wait.
    Run(5.0f);
    EXPECT_EQ(banner->showing(), AchievementId::TIME_SUB_10);
    EXPECT_TRUE(at(banner->_winScreenPos));
    Main::Instance = nullptr;
}

TEST_F(AchievementTest, ThePagesListShowsTheEarnedOnesInGoldAndCountsThem) {
    AchievementTexts texts;
    AchievementText head;
    head._id = static_cast<int>(AchievementId::EXTRA_DRAGON_HEAD);
    head._title = "Head Start";
    head._description = "Stand on the dragon's head";
    // Only one achievement gets a wording, so the others in the list must fall back to the names
    // of their ids.
    texts._texts = {head};
    manager->UnlockAchievement(AchievementId::EXTRA_DRAGON_HEAD);
    std::string list = AchievementListUI::ListText(&texts);
    // Earned entries take the gold colour and the rest the grey one, so the colour code in front
    // of a title tells which it is.
    EXPECT_NE(list.find("<color=#FFD36B>Head Start</color>"), std::string::npos) << list;
    EXPECT_NE(list.find("<color=#6E6890>COMPLETE_STAGE_1</color>"), std::string::npos) << "no wording: its name";

    engine::GameObject* page = e->CreateObject("Page");
    page->SetActive(false);
    engine::GameObject* label = e->CreateObject("Count");
    label->transform().SetParent(&page->transform(), false);
    label->AddComponent<engine::UIText>()->text = "{0} of {1} earned";
    AchievementListUI* ui = page->AddComponent<AchievementListUI>();
    ui->_count = label->AddComponent<TextUI>();
    // The count is filled in as the page becomes active: {0} is the number earned and {1} the
    // number there are, so one unlock reads "1 of 13".
    page->SetActive(true);  // the page opens
    EXPECT_EQ(ui->_count->text(), "1 of 13 earned");
}

// Mistakes in story data are named with their file and field when the game starts, not found later.
TEST(StoryContent, AMisspeltControlOrAnUnknownAchievementIsReportedAtLoad) {
    TempDir dir;
    dir.Write("build.json", R"({"scenes": ["scenes/a.json"]})");
    dir.Write("scenes/a.json", R"({"objects": [
        {"name": "Hint", "components": [{"type": "TutorialTrigger", "_controls": ["SwordRight", "Jump"]}]},
        {"name": "Place", "components": [{"type": "AchievementTrigger", "_id": 7}]},
        {"name": "End", "components": [{"type": "SwordTrigger", "_achievementId": 1005}]}]})");
    engine::Engine e(TestEngineOptions(dir.str()));
    // Stays empty if validation throws nothing, and then the searches below fail.
    std::string error;
    try {
        e.ValidateContent();
    } catch (const engine::ContentError& err) {
        error = err.what();
    }
    // All three mistakes must come in a single message, so validation may not stop at the first.
    // Indexes count from 0: "Jump" is the second control and is reported as _controls[1], while
    // the valid "SwordRight" before it is not reported.
    for (const char* part : {"scenes/a.json: objects[0].components[0]._controls[1]: no such control: \"Jump\"",
                             "objects[1].components[0]._id: no such achievement: 7",
                             "objects[2].components[0]._achievementId: no such achievement: 1005"})
        EXPECT_NE(error.find(part), std::string::npos) << error;
}

}  // namespace
