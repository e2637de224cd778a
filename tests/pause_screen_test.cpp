// The pause screen as shipped (the base scene and its pause menu template), driven the way a
// player drives it: keys, pad buttons and clicks through the input state, one frame at a time.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "audio/AudioManager.h"
#include "camera/CameraController.h"
#include "core/Main.h"
#include "core/StageManager.h"
#include "entities/GameplayUtils.h"
#include "game_state_reset.h"
#include "platform/app/engine.h"
#include "platform/input/keycodes.h"
#include "platform/render/render.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "player/PlayerController.h"
#include "test_support.h"
#include "ui/MenuInput.h"
#include "ui/MuteButtonUI.h"
#include "ui/PauseButtonUI.h"
#include "ui/PauseScreenUI.h"

namespace {

using namespace engine::KeyCode;

// Brings the shipped game up to a running game, with its settings kept in a directory of the
// test's own, and leaves pointers to the pause button, the pause screen and the ad service. Tests
// mix input through the engine with direct calls on the screen. A restart builds new UI objects,
// so a test that restarts must fetch them from Instance again instead of using these.
class PauseScreenTest : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<engine::Engine> e;
    PauseButtonUI* pause = nullptr;
    PauseScreenUI* screen = nullptr;
    // Null when the engine runs with another ad service; the test that counts adverts then leaves
    // the count out.
    engine::LoggingAdService* ads = nullptr;

    void SetUp() override {
        ResetProcessWideState();
        e = std::make_unique<engine::Engine>(WithSettingsIn(TestEngineOptions(LEVERBLADE_SOURCE_CONTENT_DIR), dir));
        e->LoadSceneNow(0);
        // Loading ignores keys for its one second, so the Space below has to wait until the title
        // is up.
        RunFrames(*e, 70);
        Press({Space});  // the run starts
        RunFrames(*e, 5);
        pause = PauseButtonUI::Instance;
        ASSERT_NE(pause, nullptr);
        screen = dynamic_cast<PauseScreenUI*>(pause->_pauseScreen.get());
        ASSERT_NE(screen, nullptr);
        ads = dynamic_cast<engine::LoggingAdService*>(e->ads.get());
        ASSERT_EQ(Main::Instance->_state, GameState::Game);
    }
    void TearDown() override { StageManager::s_resetStage = 0; }

    // One frame in which these codes go down (and come up at the start of the next).
    void Press(std::initializer_list<int> codes) {
        e->input.BeginFrame();
        for (int c : codes) e->input.SetKey(c, true);
        e->Frame(1.0f / 60);
        // The release gets a frame of its own, so the same key pressed again counts as a new
        // press; a press therefore takes two frames.
        e->input.BeginFrame();
        for (int c : codes) e->input.SetKey(c, false);
        e->Frame(1.0f / 60);
    }
    void Keys(std::initializer_list<int> codes) {
        for (int c : codes) Press({c});
    }
    // Gives page and item as in "Main/Resume", with "-" for the item when nothing has the focus.
    std::string Focus() const {
        engine::GameObject* item = screen->FocusedItem();
        return screen->PageName() + "/" + (item ? item->name : "-");
    }
};

TEST_F(PauseScreenTest, EscapeTwiceRunsOnAtFullSpeedAndAsksForThePauseAdvertTwice) {
    // Starting the run may have asked for adverts already, so the count is taken as a difference:
    // one pause and one resume add 2.
    int before = ads ? ads->requests : 0;
    Press({Escape});
    EXPECT_TRUE(pause->_isPaused);
    EXPECT_EQ(e->time.timeScale, 0);
    EXPECT_EQ(Focus(), "Main/Resume");
    Press({Escape});
    EXPECT_FALSE(pause->_isPaused);
    EXPECT_EQ(e->time.timeScale, 1);
    if (ads) EXPECT_EQ(ads->requests - before, 2);
    // The pad's Start does the same, and B on the main menu resumes too.
    Press({MenuInput::PAD_START});
    EXPECT_TRUE(pause->_isPaused);
    Press({MenuInput::PAD_B});
    EXPECT_FALSE(pause->_isPaused);
}

TEST_F(PauseScreenTest, ChangesWhileRunningAreIgnoredAndTogglesWhilePausedAreSavedAtOnce) {
    // The game is running here, so the setters must change neither the live values nor the store.
    screen->SetShowMilliseconds(true);
    screen->SetMusicVolume(0.2f);
    EXPECT_FALSE(Main::Instance->_showMilliseconds);
    EXPECT_FLOAT_EQ(AudioManager::Instance->_globalMusicVolume, 1);
    EXPECT_FALSE(e->settings().HasKey("Milliseconds"));

    Press({Escape});
    Keys({DownArrow, Return});  // Settings
    EXPECT_EQ(Focus(), "Settings/SfxVolume");
    // Down goes from the effects to the music row; three steps left take 1 to 0.7, 0.1 each.
    Keys({DownArrow, LeftArrow, LeftArrow, LeftArrow});
    EXPECT_NEAR(AudioManager::Instance->_globalMusicVolume, 0.7f, 1e-6);
    EXPECT_TRUE(e->settings().dirty()) << "volumes wait for the next save";
    Keys({DownArrow, DownArrow, DownArrow, Return});  // milliseconds on
    EXPECT_TRUE(Main::Instance->_showMilliseconds);
    EXPECT_FALSE(e->settings().dirty()) << "a switch saves at once, the volume with it";
    // A second store opened on the same file reads what is on disk, not what the first holds in
    // memory.
    engine::SettingsStore again(e->settings().path());
    EXPECT_EQ(again.GetInt("Milliseconds"), 1);
    EXPECT_NEAR(again.GetFloat("MusicVol"), 0.7f, 1e-6);
    // Right past the end stays at the end.
    Keys({UpArrow, UpArrow, UpArrow});
    // From 0.7 three steps reach 1; the other two would make 1.2 and must be cut off.
    for (int i = 0; i < 5; ++i) Press({RightArrow});
    EXPECT_FLOAT_EQ(AudioManager::Instance->_globalMusicVolume, 1);
}

TEST_F(PauseScreenTest, PagesOpenOneAtATimeAndTheScreenAlwaysReopensOnItsMainMenu) {
    Press({Escape});
    screen->ShowSubmenu(2);
    std::set<std::string> active;
    for (auto& p : screen->_subMenus)
        if (p->activeSelf()) active.insert(p->name);
    EXPECT_EQ(active, std::set<std::string>{"Stages"});
    screen->ShowSubmenu(99);
    for (auto& p : screen->_subMenus) EXPECT_FALSE(p->activeSelf()) << p->name;
    screen->ShowSubmenu(0);
    Press({Escape});  // back: the main menu, on the item that opened the page
    EXPECT_EQ(Focus(), "Main/Settings");
    screen->ShowSubmenu(1);
    pause->Toggle();
    RunFrames(*e, 40);
    pause->Toggle();
    EXPECT_EQ(Focus(), "Main/Resume");
    for (auto& p : screen->_subMenus) EXPECT_FALSE(p->activeSelf()) << p->name;
}

TEST_F(PauseScreenTest, FocusWrapsAndStepsOverWhatIsPutAway) {
    Press({Escape});
    Press({UpArrow});
    EXPECT_EQ(Focus(), "Main/Quit") << "up from the top wraps to the bottom";
    Press({DownArrow});
    EXPECT_EQ(Focus(), "Main/Resume");
    // An item put away (a stage the course lacks, the quit button in a browser) is stepped over.
    screen->_mainMenuItems[6]->SetActive(false);  // Our website
    // Six steps down from Resume would reach entry 6; as it is put away they end on entry 7, and
    // up from there skips it again to entry 5.
    Keys({DownArrow, DownArrow, DownArrow, DownArrow, DownArrow, DownArrow});
    EXPECT_EQ(Focus(), "Main/Sound");
    Press({UpArrow});
    EXPECT_EQ(Focus(), "Main/Speedrun");
}

struct KeyText {
    int code;
    const char* shown;
};
void PrintTo(const KeyText& k, std::ostream* os) { *os << k.code << " as " << k.shown; }
class KeyCodeText : public ::testing::TestWithParam<KeyText> {};
TEST_P(KeyCodeText, ShowsTheNameWithoutAlphaOrArrow) {
    EXPECT_EQ(PauseScreenUI::KeyCodeToString(GetParam().code), GetParam().shown);
}
// 53 loses its Alpha and 275 its Arrow, while 261 keeps Keypad. 510 and 0 come out as their
// numbers. The shown texts also become the test names, so they must differ from each other and
// hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(KeyNames, KeyCodeText,
                         ::testing::Values(KeyText{53, "5"}, KeyText{275, "Right"}, KeyText{261, "Keypad5"},
                                           KeyText{106, "J"}, KeyText{32, "Space"}, KeyText{324, "Mouse1"},
                                           KeyText{333, "JoystickButton3"}, KeyText{510, "510"}, KeyText{0, "0"}),
                         [](const ::testing::TestParamInfo<KeyText>& p) { return std::string(p.param.shown); });

// A pad button's name is the longest a binding shows: every name must stay inside its key cap,
// drawn at the window's size.
TEST(PauseScreenKeyCaps, EveryKeyNameFitsItsCap) {
    TempDir dir;
    ResetProcessWideState();
    engine::EngineOptions options = WithSettingsIn(TestEngineOptions(LEVERBLADE_SOURCE_CONTENT_DIR), dir);
    // Set before the engine is made, which is why this test builds its own instead of using the
    // fixture.
    options.width = 1280;
    options.height = 720;
    engine::Engine e(options);
    e.LoadSceneNow(0);
    RunFrames(e, 70);
    auto* screen = dynamic_cast<PauseScreenUI*>(PauseButtonUI::Instance->_pauseScreen.get());
    ASSERT_NE(screen, nullptr);
    PauseButtonUI::Instance->Toggle();
    screen->ShowSubmenu(1);  // Controls
    // One label tries each name in turn; its parent is the cap, whose width is the limit.
    engine::UIText* label = screen->_swordLeft.get();
    ASSERT_NE(label, nullptr);
    float cap = label->transform().parent()->gameObject().GetComponent<engine::UIRect>()->size.x;
    std::string widest;
    float widestWidth = 0;
    for (int code : PauseScreenUI::ENUM_VALUES()) {
        label->SetText(PauseScreenUI::KeyCodeToString(code));
        // The text has to be drawn before its size is read, or the size would be that of an
        // earlier name.
        e.renderer().Render();
        if (label->renderedSize().x > widestWidth) widestWidth = label->renderedSize().x, widest = label->text;
    }
    EXPECT_LE(widestWidth, cap - 10) << "\"" << widest << "\" is wider than its cap";
    StageManager::s_resetStage = 0;
}

TEST_F(PauseScreenTest, RebindingTakesTheNextKeyOrButtonAndClicksEscapeOrBCancel) {
    PlayerController* pc = PlayerController::Instance;
    engine::UIText* label = screen->_moveLeft.get();
    Press({Escape});
    Keys({DownArrow, DownArrow, Return});  // Controls
    EXPECT_EQ(Focus(), "Controls/MoveLeft");
    Press({Return});
    // Still waiting after the whole press: the Return that began the wait must not be taken as the
    // new key.
    EXPECT_TRUE(screen->assigning());
    EXPECT_EQ(label->color.r, screen->_assignIndicatorColor.r);
    Press({106});  // J
    EXPECT_FALSE(screen->assigning());
    EXPECT_EQ(pc->_moveLeftKey, 106);
    EXPECT_EQ(label->text, "J");
    EXPECT_EQ(label->color.g, screen->_defaultKeyColor.g);
    EXPECT_EQ(engine::SettingsStore(e->settings().path()).GetInt("MoveLeft"), 106) << "saved at once";

    // A right click binds the right mouse button; a pad button binds too.
    Press({Return});
    Press({Mouse1});
    EXPECT_EQ(pc->_moveLeftKey, Mouse1);
    Press({Return});
    Press({MenuInput::PAD_A + 3});  // Y
    EXPECT_EQ(pc->_moveLeftKey, engine::KeyCode::Joystick(0, 3));

    // Left click, Escape and B give up and leave the binding; Escape stays on the page.
    for (int cancel : {Mouse0, static_cast<int>(Escape), MenuInput::PAD_B}) {
        // The binding is Joystick(0, 3) from the step above and has to come through the three
        // attempts unchanged; Escape and B must also do nothing else, such as resuming or leaving
        // the page.
        Press({Return});
        ASSERT_TRUE(screen->assigning());
        Press({cancel});
        EXPECT_FALSE(screen->assigning()) << cancel;
        EXPECT_EQ(pc->_moveLeftKey, engine::KeyCode::Joystick(0, 3)) << cancel;
        EXPECT_EQ(label->color.g, screen->_defaultKeyColor.g);
        EXPECT_TRUE(pause->_isPaused);
        EXPECT_EQ(screen->PageName(), "Controls") << cancel;
    }
    // Start while waiting is bound, not a way out of the screen.
    Press({Return});
    Press({MenuInput::PAD_START});
    EXPECT_TRUE(pause->_isPaused);
    EXPECT_EQ(pc->_moveLeftKey, MenuInput::PAD_START);

    screen->RestoreDefaultMapping();
    EXPECT_EQ(pc->_moveLeftKey, 97);
    std::string shown;
    for (auto* l : {&screen->_moveLeft, &screen->_moveRight, &screen->_swordLeft, &screen->_swordRight,
                    &screen->_checkpoint, &screen->_fullReset, &screen->_interact, &screen->_drink})
        shown += (*l)->text + " ";
    EXPECT_EQ(shown, "A D Left Right R 0 E Q ");
    EXPECT_EQ(engine::SettingsStore(e->settings().path()).GetInt("MoveLeft"), 97);
}

TEST_F(PauseScreenTest, StageSelectRestartsInPracticeAndColoursThatStagesButton) {
    screen->StageSelect(1);
    RunFrames(*e, 70);
    Press({Space});
    RunFrames(*e, 5);
    ASSERT_NE(StageManager::Instance, nullptr);
    EXPECT_EQ(StageManager::Instance->_activeStage, 1);
    EXPECT_TRUE(StageManager::s_isPractice());
    auto* again = dynamic_cast<PauseScreenUI*>(PauseButtonUI::Instance->_pauseScreen.get());
    ASSERT_NE(again, nullptr);
    PauseButtonUI::Instance->Toggle();
    // Green alone is compared, so this holds as long as the active colour differs from the usual
    // one there.
    engine::Color c1 = again->_stageSelectButtons[1]->gameObject().GetComponent<engine::UIImage>()->color;
    engine::Color c0 = again->_stageSelectButtons[0]->gameObject().GetComponent<engine::UIImage>()->color;
    EXPECT_EQ(c1.g, again->_activeResetStageColor.g);
    EXPECT_NE(c0.g, again->_activeResetStageColor.g);
}

TEST_F(PauseScreenTest, LosingTheFocusOrThePadInUsePausesButAnotherPadsUnplugDoesNot) {
    e->input.BeginFrame();
    e->input.NoteFocusLost();
    e->Frame(1.0f / 60);
    EXPECT_TRUE(pause->_isPaused);
    Press({Escape});
    EXPECT_FALSE(pause->_isPaused);

    e->input.BeginFrame();
    // Pad 1 is the one in use: losing pad 2 changes nothing, losing pad 1 pauses the game.
    e->input.SetActivePad(1);
    e->input.NotePadRemoved(2);
    e->Frame(1.0f / 60);
    EXPECT_FALSE(pause->_isPaused) << "not the pad in use";
    e->input.BeginFrame();
    e->input.NotePadRemoved(1);
    e->Frame(1.0f / 60);
    EXPECT_TRUE(pause->_isPaused);
}

TEST_F(PauseScreenTest, TheSoundRowSwitchesMuteAndKeepsTheFocus) {
    MuteButtonUI* mute = nullptr;
    Press({Escape});
    Keys({UpArrow, UpArrow});
    EXPECT_EQ(Focus(), "Main/Sound");
    // The focus sits on the row, whose component swaps two buttons: hiding one and showing the
    // other must not lose the focus.
    mute = screen->FocusedItem()->GetComponent<MuteButtonUI>();
    ASSERT_NE(mute, nullptr);
    Press({Return});
    EXPECT_TRUE(AudioManager::Instance->_mute);
    EXPECT_FALSE(mute->_muteButton->activeSelf());
    EXPECT_TRUE(mute->_unmuteButton->activeSelf());
    EXPECT_EQ(Focus(), "Main/Sound") << "the row keeps the focus";
    Press({Return});
    EXPECT_FALSE(AudioManager::Instance->_mute);
    EXPECT_TRUE(mute->_muteButton->activeSelf());
}

TEST_F(PauseScreenTest, TheWebsiteButtonAndOpenWebsiteOpenOnlyTheMakersPage) {
    std::vector<std::string> opened;
    // The opener is static and the lambda refers to a local list, so it is taken away again below;
    // between the two there are only EXPECTs, as a failed ASSERT would leave the test early with
    // the opener still set.
    engine::Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); return true; });
    Press({Escape});
    Keys({DownArrow, DownArrow, DownArrow, DownArrow, DownArrow, DownArrow});
    EXPECT_EQ(Focus(), "Main/Website");
    Press({Return});
    GameplayUtils::OpenWebsite();
    engine::Application::SetUrlOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{GameplayUtils::WEBSITE_ADDRESS, GameplayUtils::WEBSITE_ADDRESS}));
}

TEST_F(PauseScreenTest, ATapOnTheScreensButtonsWorksAsAClick) {
    auto centre = [](const engine::GameObject& go) {
        engine::UIFrame f;
        EXPECT_TRUE(engine::FindUIFrame(go, f)) << go.name;
        // Middle of the box in its own coordinates, carried to the screen: a box from (0, 0) to
        // (40, 20) gives (20, 10) to transform.
        return f.toScreen.Apply((f.box.min + f.box.max) * 0.5f);
    };
    // Down and up carry the same touch number, 7, so that they make one tap, and each has a frame
    // of its own.
    auto tap = [&](engine::Vec2 at) {
        e->input.BeginFrame();
        e->input.TouchDown(7, at);
        e->Frame(1.0f / 60);
        e->input.BeginFrame();
        e->input.TouchUp(7);
        e->Frame(1.0f / 60);
    };
    tap(centre(*pause->_pauseButton));
    EXPECT_TRUE(pause->_isPaused) << "the on-screen pause button";
    RunFrames(*e, 30);  // the slide in
    // Its place is worked out at this moment, which is why the slide had to finish first.
    tap(centre(screen->_submenuButtons[0]->gameObject()));
    EXPECT_EQ(screen->PageName(), "Settings");
    tap(centre(*pause->_unpauseButton));
    EXPECT_FALSE(pause->_isPaused) << "the on-screen unpause button";
}

}  // namespace
