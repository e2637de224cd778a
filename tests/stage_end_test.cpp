/*
 * Plays the end of a stage from the hero's touch on a trigger through to the next stage or the end
 * of the run, checking state just before and just after each timed step. The fixture builds a
 * small course in code and leaves it asleep; a test picks the stage with Begin, fires a trigger
 * with Touch and moves time on with RunTo. The trigger, dragon, blacksmith, stage manager and
 * player are then watched through their fields. Static state such as the chosen stage and the
 * achievement callback outlives an engine, so it is reset around each fixture test. A last test
 * loads the real content and checks that its parts are wired the way the sequence needs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "characters/DialogUI.h"
#include "core/Main.h"
#include "core/StageManager.h"
#include "entities/BaseEntity.h"
#include "entities/PlayerActor.h"
#include "entities/SpriteAnimator.h"
#include "game_state_reset.h"
#include "hero_scene.h"
#include "platform/app/engine.h"
#include "platform/input/keycodes.h"
#include "platform/ui/text.h"
#include "player/PlayerController.h"
#include "player/Sword.h"
#include "test_support.h"
#include "ui/Fader.h"
#include "ui/WinUI.h"
#include "world/AchievementManager.h"
#include "world/BlackSmith.h"
#include "world/Dragon.h"
#include "world/SwordTrigger.h"
#include "world/TutorialTrigger.h"
#include "world/GreetingTrigger.h"
#include "ui/TextUI.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Well away from the x of 7 where the rig is built, so a respawn can be told from a hero who
// stayed put.
const engine::Vec3 kRespawn{2, 0, 0};

// A speech bubble as the course builds it: the bubble component and its label below.
DialogUI* MakeBubble(engine::Engine& e, const char* name) {
    engine::GameObject* go = e.CreateObject(name);
    // Kept inactive until the label is assigned, so that whatever the bubble does on waking finds
    // `_text` in place.
    go->SetActive(false);
    engine::GameObject* text = e.CreateObject("Text");
    text->transform().SetParent(&go->transform(), false);
    DialogUI* ui = go->AddComponent<DialogUI>();
    ui->_text = text->AddComponent<engine::UIText>();
    go->SetActive(true);
    return ui;
}

// Main from a small base scene, then a three-stage course with the hero, the dragon, the
// blacksmith and one end trigger per stage, built in code. Main's passes step the entities.
class StageEndTest : public ::testing::Test {
protected:
    // Declared before the engine so that it is destroyed after it: the engine's content folder
    // outlasts the engine.
    TempDir dir;
    std::unique_ptr<engine::Engine> engine;
    FormSprites forms{5};
    // The raw pointers from here on are borrowed from the engine's scenes and are valid only while
    // `engine` lives.
    Main* main = nullptr;
    StageManager* stages = nullptr;
    HeroRig rig;
    PlayerController* pc = nullptr;
    Dragon* dragon = nullptr;
    BlackSmith* smith = nullptr;
    engine::GameObject* fire = nullptr;
    engine::Transform* head = nullptr;
    engine::Transform* eyes = nullptr;
    std::vector<SwordTrigger*> triggers;
    std::vector<AchievementId> reported;
    // RunTo takes times on this one clock, and a later Touch does not restart it. Frames run by
    // Begin are not counted.
    float clock = 0;  // seconds since the touch

    void SetUp() override {
        ResetProcessWideState();
        // The callback is static and captures this fixture, so TearDown must clear it before the
        // fixture goes.
        AchievementManager::s_onAccepted = [this](AchievementId id) { reported.push_back(id); };
        // The order matters: scene 0 is the base scene holding Main, which then brings in the area
        // named as its starting scene.
        dir.Write("build.json", R"({"scenes": ["scenes/base.json", "scenes/area.json"]})");
        dir.Write("scenes/base.json", R"({"objects": [
            {"name": "Main", "components": [
                {"type": "Main", "_startingScene": {"_scenePath": "scenes/area.json"}},
                {"type": "AchievementManager"}],
             "children": [{"name": "Fader", "components": [{"type": "UIImage"}, {"type": "Fader"}]}]}]})");
        dir.Write("scenes/area.json", R"({"objects": []})");
        engine = std::make_unique<engine::Engine>(TestEngineOptions(dir.str()));
        engine::Engine& e = *engine;
        e.LoadSceneNow(0);
        main = Main::Instance;
        RunFrames(e, 70);  // loading is over, the area is in

        MakeStaticBox(e, {0, -0.5f}, {200, 1});
        engine::GameObject* course = e.CreateObject("Course");
        // Stays asleep until Begin, because the stage to open has to be chosen before the manager
        // wakes.
        course->SetActive(false);
        stages = course->AddComponent<StageManager>();
        for (int i = 0; i < 3; ++i) stages->_stages.emplace_back(e.CreateObject("Stage" + std::to_string(i)));
        stages->_dragonRoom = e.CreateObject("Room");

        rig = MakeHeroRig(e, {7, 0}, forms);
        pc = e.CreateObject("PlayerController")->AddComponent<PlayerController>();
        pc->_playerActor = rig.actor;
        pc->_sword = rig.sword;
        pc->_respawnPos = kRespawn;

        engine::GameObject* dragonObj = e.CreateObject("Dragon");
        // Asleep like the course, so its parts, bubble and triggers are all assigned before Begin
        // wakes it.
        dragonObj->SetActive(false);
        fire = e.CreateObject("Fire");
        fire->transform().SetParent(&dragonObj->transform(), false);
        fire->AddComponent<engine::SpriteRenderer>();
        engine::GameObject* headObj = e.CreateObject("Head");
        headObj->transform().SetParent(&dragonObj->transform(), false);
        engine::GameObject* eyesObj = e.CreateObject("Eyes");
        eyesObj->transform().SetParent(&headObj->transform(), false);
        head = &headObj->transform();
        eyes = &eyesObj->transform();
        dragon = dragonObj->AddComponent<Dragon>();
        dragon->_fireAnimator = fire->AddComponent<SpriteAnimator>();
        dragon->_head = head;
        dragon->_eyes = eyes;
        dragon->_headSpriteRenderer = headObj->AddComponent<engine::SpriteRenderer>();
        dragon->_dialogUI = MakeBubble(e, "DragonBubble");
        // The position in `_swordTriggers` stands for the stage: trigger 0 ends stage 0, and so
        // on.
        for (int i = 0; i < 3; ++i) {
            triggers.push_back(e.CreateObject("End" + std::to_string(i))->AddComponent<SwordTrigger>());
            triggers.back()->_dialog = "dragon line";
            triggers.back()->_blackSmithDialog = "smith line";
            dragon->_swordTriggers.emplace_back(triggers.back());
        }

        engine::GameObject* smithObj = e.CreateObject("BlackSmith");
        smithObj->SetActive(false);
        smith = smithObj->AddComponent<BlackSmith>();
        smith->_dialogUI = MakeBubble(e, "SmithBubble");
        smithObj->SetActive(true);
    }
    void TearDown() override {
        AchievementManager::s_onAccepted = nullptr;
        StageManager::s_resetStage = 0;
    }

    // Opens the course at `stage` and wakes the dragon into its first frame.
    void Begin(int stage) {
        // The selection comes first, then the course, then the dragon. Activating the course
        // before setting it would open whichever stage was selected earlier.
        StageManager::s_resetStage = stage;
        stages->gameObject().SetActive(true);
        dragon->gameObject().SetActive(true);
        main->StartGame();
        RunFrames(*engine, 2);
    }
    // Calls the handler directly with the hero's collider, so the sequence starts at an exact
    // moment and does not depend on physics bringing the two together.
    void Touch(SwordTrigger* trigger) { trigger->OnTriggerEnter(*rig.actor->_collider.get()); }
    // Runs frames until `t` seconds have passed since the touch.
    void RunTo(float t) {
        // The half frame of slack keeps summed float error from adding a frame. For 0.6 s the
        // limit is about 0.592: after 35 frames the clock reads 0.583 and one more runs, after 36
        // it reads 0.6 and the loop stops.
        while (clock < t - kFrame * 0.5f) {
            engine->Frame(kFrame);
            clock += kFrame;
        }
    }
    bool BubbleShows(BaseActor* actor, const std::string& line) {
        DialogUI* ui = actor->_dialogUI.get();
        // Both parts are needed: a hidden bubble may still hold its last line, and a visible one
        // may be showing another.
        return ui->_dialog == line && ui->_text->gameObject().activeSelf();
    }
};

// The times come in pairs around each step: the dragon speaks at about 0.5 s, the fire strikes at
// 2.5 s, the stage changes at 5 s and control returns at 5.5 s. Changing a delay in the game means
// moving its pair here.
TEST_F(StageEndTest, AMiddleStageBurnsRespawnsGrowsAndOpensTheNextStage) {
    Begin(0);
    EXPECT_FALSE(fire->activeSelf());
    EXPECT_FLOAT_EQ(head->localPosition().y, dragon->_headSleepPosition);
    triggers[0]->_achievementId = static_cast<AchievementId>(3);
    Touch(triggers[0]);
    EXPECT_TRUE(stages->_stageComplete);
    // No frame has run since the touch, so the report must come from the touch itself and not from
    // a later step of the sequence.
    EXPECT_EQ(reported, std::vector<AchievementId>{static_cast<AchievementId>(3)});

    RunTo(0.4f);
    EXPECT_TRUE(pc->_allowControl);
    RunTo(0.6f);
    EXPECT_TRUE(BubbleShows(dragon, "dragon line"));
    EXPECT_FALSE(pc->_allowControl);
    EXPECT_FLOAT_EQ(eyes->localScale().y, 0.25f);

    RunTo(2.4f);
    EXPECT_TRUE(rig.actor->_isAlive);
    RunTo(2.6f);
    EXPECT_TRUE(fire->activeSelf());
    EXPECT_FALSE(rig.actor->_isAlive);

    // The hero has burnt by now, but the stage and sword must not change yet, while the player
    // could still see it.
    RunTo(4.9f);
    EXPECT_EQ(stages->_activeStage, 0);
    EXPECT_EQ(rig.sword->_length, 0);
    RunTo(5.1f);  // behind the fader: back at the start with a longer sword and the next stage
    EXPECT_GT(Fader::Instance->alpha(), 0.9f);
    EXPECT_EQ(stages->_activeStage, 1);
    EXPECT_EQ(rig.sword->_length, 1);
    EXPECT_NEAR(rig.actor->transform().position().x, kRespawn.x, 0.1f);
    EXPECT_FALSE(fire->activeSelf());
    // Moving the hero and reviving him are separate steps: for another half second he stands at
    // the start without control and not yet alive.
    EXPECT_FALSE(pc->_allowControl);
    EXPECT_FALSE(rig.actor->_isAlive);

    RunTo(5.4f);
    EXPECT_FALSE(BubbleShows(smith, "smith line"));
    RunTo(5.6f);
    EXPECT_TRUE(pc->_allowControl);
    EXPECT_TRUE(rig.actor->_isAlive);
    EXPECT_FALSE(stages->_stageComplete);
    EXPECT_TRUE(BubbleShows(smith, "smith line"));
    EXPECT_EQ(main->_state, GameState::Game);
}

// The last stage takes a different branch: about 3.5 s after the touch the game goes to Ending,
// with no fire, no respawn and no further growth.
TEST_F(StageEndTest, TheLastStageEndsTheRunWithoutBurningAnyone) {
    Begin(2);
    ASSERT_TRUE(stages->isLastStage());
    float x = rig.actor->transform().position().x;
    Touch(triggers[2]);
    RunTo(3.4f);
    EXPECT_EQ(main->_state, GameState::Game);
    RunTo(3.6f);
    EXPECT_EQ(main->_state, GameState::Ending);
    // Well past 5.5 s, when a middle stage would have finished, so a burn or respawn wrongly
    // started here would have shown by now.
    RunTo(8);
    EXPECT_TRUE(rig.actor->_isAlive);
    EXPECT_FALSE(fire->activeSelf());
    EXPECT_EQ(rig.sword->_length, 2);  // the two stages behind, grown once each on the first frame
    // A respawn would move the hero about five units, from 7 to 2, so a tolerance of one allows
    // for settling but not for that.
    EXPECT_NEAR(rig.actor->transform().position().x, x, 1.0f);
    EXPECT_FALSE(pc->_allowControl);
    // The flag stays set here, unlike after a middle stage, where it is cleared to let the next
    // stage end.
    EXPECT_TRUE(stages->_stageComplete);
    EXPECT_EQ(stages->_activeStage, 2);
}

TEST_F(StageEndTest, AStageEndsOnceAndTouchesDuringASequenceAreIgnored) {
    Begin(0);
    Touch(triggers[0]);
    Touch(triggers[0]);
    RunTo(1);
    Touch(triggers[1]);  // another stage's end while this one runs: not queued
    // An ignored touch does not spend the trigger, so stage 1 can still be ended later.
    EXPECT_FALSE(triggers[1]->_activated);
    RunTo(7);
    EXPECT_EQ(stages->_activeStage, 1);
    EXPECT_EQ(rig.sword->_length, 1);
    Touch(triggers[0]);  // the fired trigger stays spent
    // Seven more seconds would be enough for a whole second sequence, so an unchanged stage shows
    // that none was started.
    RunTo(14);
    EXPECT_EQ(stages->_activeStage, 1);
    EXPECT_FALSE(stages->_stageComplete);
    EXPECT_EQ(reported.size(), 1u);  // one firing, one report
}

// Opening at stage 2 marks triggers 0 and 1 as spent from the start. Otherwise walking back
// through an earlier end would complete the open stage.
TEST_F(StageEndTest, StagesBehindAStageSelectionCannotEndAgain) {
    Begin(2);
    EXPECT_TRUE(triggers[0]->_activated);
    EXPECT_TRUE(triggers[1]->_activated);
    EXPECT_FALSE(triggers[2]->_activated);
}

// The development keys step the stage as a selection would: the stage stepped past cannot end
// again, and a stage stepped back to can, with the hero back at the start of the open course.
TEST_F(StageEndTest, StagesSteppedPastWithTheDevelopmentKeysCannotEndAgain) {
    engine::Current().app.developmentBuild = true;
    Begin(0);
    // One press is a frame with the key down and a frame with it released. Both run outside RunTo,
    // so `clock` does not count them.
    auto press = [&](int key) {
        engine->input.BeginFrame();
        engine->input.SetKey(key, true);
        engine->Frame(kFrame);
        engine->input.SetKey(key, false);
        engine->input.BeginFrame();
        engine->Frame(kFrame);
    };
    press(engine::KeyCode::RightBracket);
    ASSERT_EQ(stages->_activeStage, 1);
    Touch(triggers[0]);  // walking back through stage 0's end
    EXPECT_FALSE(stages->_stageComplete);
    RunTo(8);
    EXPECT_EQ(stages->_activeStage, 1) << "stage 0's end must not end stage 1";
    // Stepping with the key changes the stage but does not grow the sword, so growth here would
    // mean that the old trigger had fired after all.
    EXPECT_EQ(rig.sword->_length, 0);

    // Put far from the start so that being near x 2 afterwards can only come from the step back.
    rig.actor->transform().SetPosition({40, 0, 0});
    press(engine::KeyCode::LeftBracket);
    ASSERT_EQ(stages->_activeStage, 0);
    EXPECT_NEAR(rig.actor->transform().position().x, kRespawn.x, 0.1f) << "the stage it stood in has closed";
    // The same trigger that was refused at stage 1 is armed again, since stage 0 is now the open
    // one.
    Touch(triggers[0]);
    EXPECT_TRUE(stages->_stageComplete) << "the stage stepped back to ends once more";
}

// Having no achievement must not stop the trigger from firing: it is spent as usual and only the
// report is left out.
TEST_F(StageEndTest, AnUndefinedAchievementReportsNothing) {
    Begin(0);
    triggers[0]->_achievementId = AchievementId::UNDEFINED;
    Touch(triggers[0]);
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(triggers[0]->_activated);
}

TEST_F(StageEndTest, TheEndCompletesTheStagesHintAndReportsItsAchievement) {
    engine::GameObject* label = engine->CreateObject("HintText");
    label->AddComponent<engine::UIText>()->text = "Reach the dragon";
    TutorialTrigger* hint = engine->CreateObject("Hint")->AddComponent<TutorialTrigger>();
    hint->_text = label->AddComponent<TextUI>();
    Begin(0);
    // The hint is on show before the touch, so its completion is tested from the state a player
    // would see.
    hint->Show();
    triggers[0]->_tutorial = hint;
    triggers[0]->_achievementId = AchievementId::COMPLETE_STAGE_1;
    Touch(triggers[0]);
    EXPECT_TRUE(hint->_completed);
    EXPECT_EQ(reported, std::vector<AchievementId>{AchievementId::COMPLETE_STAGE_1});
    // Just past 5.5 s, the moment the blacksmith gets his line.
    RunTo(5.6f);
    EXPECT_TRUE(smith->holdsGrowthLine()) << "the blacksmith's word on the new length is held";
    EXPECT_EQ(smith->_dialogUI->_dialog, "smith line");
}

}  // namespace

namespace {

// The shipped course: every stage has an end the dragon knows of, and both speakers have a voice.
TEST(StageEndContent, TheCourseWiresTheDragonTheBlacksmithAndTheWinScreen) {
    // This test does not use the fixture, so it has to clear the static state left by earlier
    // tests itself, before the engine is built.
    ResetProcessWideState();
    engine::Engine e(TestEngineOptions(LEVERBLADE_SOURCE_CONTENT_DIR));
    e.LoadSceneNow(0);
    RunFrames(e, 70);
    ASSERT_NE(StageManager::Instance, nullptr);
    ASSERT_NE(Dragon::Instance, nullptr);
    ASSERT_NE(BlackSmith::Instance, nullptr);
    const auto& triggers = Dragon::Instance->_swordTriggers;
    // An assertion, because the loop below uses one index for both lists and would run past the
    // stages if there were more triggers.
    ASSERT_EQ(triggers.size(), StageManager::Instance->_stages.size());
    for (size_t i = 0; i < triggers.size(); ++i) {
        SwordTrigger* t = triggers[i].get();
        ASSERT_NE(t, nullptr) << i;
        EXPECT_FALSE(t->_dialog.empty()) << i;
        EXPECT_FALSE(t->_blackSmithDialog.empty()) << i;
        EXPECT_EQ(t->transform().parent(), &StageManager::Instance->_stages[i]->transform()) << i;  // opens with its stage
        // Relies on the stage achievements being numbered in a row: the trigger at index 2 must
        // carry COMPLETE_STAGE_1 plus 2.
        EXPECT_EQ(static_cast<int>(t->_achievementId), static_cast<int>(AchievementId::COMPLETE_STAGE_1) + static_cast<int>(i))
            << "each stage's end earns its own achievement";
        // Compares with the earlier triggers only, which still covers every pair once: index 2 is
        // checked against 0 and 1.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(triggers[j]->_dialog, t->_dialog) << "the dragon repeats itself at stage " << i;
    }
    // The dragon room greets on every stage, and its hint is the first end's.
    std::vector<GreetingTrigger*> greetings;
    for (const auto& scene : e.scenes())
        for (engine::GameObject* root : scene->roots) root->GetComponentsInChildren(greetings, true);
    ASSERT_EQ(greetings.size(), 1u);
    // At least one greeting line per stage; extra lines are allowed.
    EXPECT_GE(greetings[0]->_greetingLines.size(), triggers.size());
    EXPECT_NE(triggers[0]->_tutorial.get(), nullptr);
    EXPECT_NE(Dragon::Instance->_dialogUI.get(), nullptr);
    EXPECT_NE(BlackSmith::Instance->_dialogUI.get(), nullptr);
    EXPECT_NE(Dragon::Instance->_fireAnimator->GetAnimData(Dragon::ANIM_ID_FIRE_START), nullptr);
    // Asserted rather than expected, since the next line goes through the pointer.
    ASSERT_NE(Main::Instance->_winScreen.get(), nullptr);
    EXPECT_NE(Main::Instance->_winScreen->GetComponent<WinUI>(), nullptr);
}

}  // namespace
