/*
 * Runs the player controller through whole engine frames at a fixed step and checks the hero,
 * sword, pause state, fader and settings afterwards. The base fixture builds one small world, and
 * the derived fixtures add test parameters, a touch panel or a view of the key bindings. Input is
 * set before a frame and its effect is read from the objects after it. The controller's first
 * frame loads the bindings and moves the hero to the stage start, so a test that rebinds a field
 * or moves the hero does so after Start(), while stored settings and the active stage have to be
 * in place before it.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/Main.h"
#include "core/ReplayBindings.h"
#include "core/StageManager.h"
#include "hero_scene.h"
#include "platform/app/engine.h"
#include "platform/physics/physics.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "player/MobileControlsUI.h"
#include "player/PlayerController.h"
#include "player/Sword.h"
#include "test_support.h"
#include "ui/Fader.h"
#include "ui/PauseButtonUI.h"

namespace {

// Frame counts below convert through this step: 30 frames are 0.5 s, 60 frames are 1 s.
constexpr float kFrame = 1.0f / 60.0f;
// Differs from x = 7, where SetUp creates the hero, so a test can tell a placed hero from one that
// was left alone.
constexpr engine::Vec3 kRespawn{2, 0, 0};

// The hero on wide ground with its controller, a stage manager, the pause button and a fader that
// survives a restart (so a cross-fade started before one would still show). The scene is a loaded
// build scene, so a full reset replaces it.
class ControllerTest : public ::testing::Test {
protected:
    // Declared before the engine and therefore destroyed after it, so the scene files stay on disk
    // for as long as the engine lives.
    TempDir dir;
    std::unique_ptr<engine::Engine> engine;
    FormSprites forms{5};
    EntityPasses* passes = nullptr;
    StageManager* stages = nullptr;
    PauseButtonUI* pause = nullptr;
    Fader* fader = nullptr;
    HeroRig rig;
    PlayerActor* actor = nullptr;
    // This and the other raw pointers refer to objects the engine holds. A full reset destroys the
    // controller with its scene, so after one a test may use the fader, which is kept across
    // loads, but not pc.
    PlayerController* pc = nullptr;

    // The order counts. The scene files are written before the engine is built on their directory,
    // and the scene is loaded before any object is created, so that the objects belong to a scene
    // that a reset can replace.
    void SetUp() override {
        dir.Write("build.json", R"({"scenes": ["scenes/empty.json"]})");
        dir.Write("scenes/empty.json", R"({"objects": []})");
        engine = std::make_unique<engine::Engine>(TestEngineOptions(dir.str()));
        engine::Engine& e = *engine;
        e.LoadSceneNow(0);
        MakeStaticBox(e, {0, -0.5f}, {200, 1});
        passes = MakeEntityPasses(e);
        stages = e.CreateObject("Stages")->AddComponent<StageManager>();
        pause = e.CreateObject("Pause")->AddComponent<PauseButtonUI>();
        engine::GameObject* faderObj = e.CreateObject("Fader");
        // The object is inactive while its components are added, so _shownOnStart is already false
        // when the fader first becomes active. Otherwise it could start out black and spoil the
        // alpha checks.
        faderObj->SetActive(false);
        faderObj->AddComponent<engine::UIImage>();
        fader = faderObj->AddComponent<Fader>();
        fader->_shownOnStart = false;
        faderObj->SetActive(true);
        e.DontDestroyOnLoad(faderObj);
        rig = MakeHeroRig(e, {7, 0}, forms);
        actor = rig.actor;
        pc = e.CreateObject("PlayerController")->AddComponent<PlayerController>();
        // These links and the respawn position are filled in before any frame runs, because the
        // controller uses them in its first update.
        pc->_playerActor = actor;
        pc->_sword = rig.sword;
        pc->_respawnPos = kRespawn;
    }

    // One frame with these keys held; `pressed` go down in this frame and come up after it.
    void Frame(std::initializer_list<int> pressed = {}) {
        // A new input frame is opened before the keys go down, so the presses belong to the frame
        // that runs next. Keys set through Hold() are not touched here and stay down.
        engine->input.BeginFrame();
        for (int k : pressed) engine->input.SetKey(k, true);
        engine->Frame(kFrame);
        // Releasing the keys afterwards makes the same key a fresh press in the next call, which
        // the pause and checkpoint tests rely on when they press R several times.
        for (int k : pressed) engine->input.SetKey(k, false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Hold(int key, bool down = true) { engine->input.SetKey(key, down); }
    // The first frame places the hero at the stage start; then it settles on the ground.
    void Start() {
        Frames(30);
        // A failed ASSERT leaves Start() but not the test that called it, so the test goes on with
        // the failure recorded.
        ASSERT_TRUE(actor->_isGrounded);
    }
    float X() const { return actor->transform().position().x; }
    void PutPlayerAt(float x) { actor->transform().SetPosition({x, 0, 0}); }
};

// ---------------------------------------------------------------- the first frame

struct StageCase {
    // One row gives the stage and what the sword should be after the first frame. Each growth adds
    // 0.25 to a mass of 1, so stage 3 means three growths and 1 + 3 * 0.25 = 1.75.
    int activeStage;
    int length;
    float mass;
};
// Test names show the case, not its bytes.
void PrintTo(const StageCase& c, std::ostream* os) { *os << "stage " << c.activeStage << ", length " << c.length; }
class FirstFrame : public ControllerTest, public ::testing::WithParamInterface<StageCase> {};

// The sword starts at length 0 and catches up with the stage in a single frame. For stage 3 the
// length, the base attack and the index of the sprite all become 3 together, while stage 0 leaves
// the length at 0 but still sets the sprite.
TEST_P(FirstFrame, GrowsTheSwordOncePerStageBehindAndPutsTheHeroAtTheStart) {
    stages->_activeStage = GetParam().activeStage;
    Frame();
    EXPECT_EQ(rig.sword->_length, GetParam().length);
    EXPECT_FLOAT_EQ(rig.swordBody->mass(), GetParam().mass);
    EXPECT_EQ(actor->_baseAtk, GetParam().length);
    EXPECT_EQ(rig.graphic->sprite, forms.list[GetParam().length]) << "the sword's state is set even without growth";
    EXPECT_NEAR(X(), kRespawn.x, 1e-4f);
    EXPECT_EQ(pc->_checkPointPos, kRespawn);
    EXPECT_FALSE(pc->_firstUpdate);
    // Growth that ran again would show here: the stage is unchanged, so the length has to stay the
    // same once _firstUpdate is false.
    Frames(5);
    EXPECT_EQ(rig.sword->_length, GetParam().length) << "only once";
}

INSTANTIATE_TEST_SUITE_P(Stages, FirstFrame,
                         ::testing::Values(StageCase{0, 0, 1}, StageCase{1, 1, 1.25f}, StageCase{3, 3, 1.75f}));

// Without a stage manager the first-frame work is put off, not skipped. The controller looks again
// in later frames, so a manager created afterwards is found and the hero is placed in the very
// next frame.
TEST_F(ControllerTest, TheFirstFrameWaitsForTheStageManager) {
    engine->Destroy(&stages->gameObject());
    Frames(3);
    EXPECT_TRUE(pc->_firstUpdate);
    EXPECT_NEAR(X(), 7, 0.05f) << "not placed yet";
    engine->CreateObject("Stages again")->AddComponent<StageManager>();
    Frame();
    EXPECT_FALSE(pc->_firstUpdate);
    EXPECT_NEAR(X(), kRespawn.x, 1e-4f);
}

// ---------------------------------------------------------------- walking and the sword

struct ControlCase {
    // Keys and mouse buttons share one list because both go through SetKey. A negative walk or
    // motor value means left, a positive one right.
    std::vector<int> held;
    float walk;
    float motor;  // 0: the motor is off
};
void PrintTo(const ControlCase& c, std::ostream* os) {
    *os << "held";
    for (int k : c.held) *os << " " << engine::KeyCodeName(k);
}
class Controls : public ControllerTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(Controls, HeldKeysAndMouseButtonsGiveTheWalkAndTheSwordMotor) {
    Start();
    for (int key : GetParam().held) Hold(key);
    Frames(2);
    EXPECT_EQ(actor->_moveDir, GetParam().walk);
    // A motor value of 0 stands for a motor that is off, so speed and torque are compared just for
    // the rows that turn the sword.
    EXPECT_EQ(rig.hinge->useMotor(), GetParam().motor != 0);
    if (GetParam().motor != 0) {
        EXPECT_FLOAT_EQ(rig.hinge->motorSpeed(), GetParam().motor);
        EXPECT_FLOAT_EQ(rig.hinge->maxMotorTorque(), 250);
    }
}

using namespace engine::KeyCode;
// Each direction is one control with a key and a mouse button behind it. That is why LeftArrow
// with Mouse1 cancels like LeftArrow with RightArrow, and why the walk and the sword can act
// together in the last row.
INSTANTIATE_TEST_SUITE_P(
    Keys, Controls,
    ::testing::Values(ControlCase{{}, 0, 0}, ControlCase{{A}, -1, 0}, ControlCase{{D}, 1, 0},
                      ControlCase{{A, D}, 0, 0},  // both walk keys cancel out
                      ControlCase{{LeftArrow}, 0, -500}, ControlCase{{RightArrow}, 0, 500},
                      ControlCase{{Mouse0}, 0, -500}, ControlCase{{Mouse1}, 0, 500},
                      ControlCase{{LeftArrow, RightArrow}, 0, 0},  // both sword controls: motor off
                      ControlCase{{Mouse0, Mouse1}, 0, 0}, ControlCase{{LeftArrow, Mouse1}, 0, 0},
                      ControlCase{{D, RightArrow}, 1, 500}));

TEST_F(ControllerTest, TheSameKeyOnBothWalkBindingsWalksNowhere) {
    Start();
    // Has to come after Start(), since the first frame loads the bindings from the settings and
    // would overwrite the field. With both on A, left gives -1 and right gives +1, which sum to 0.
    pc->_moveRightKey = pc->_moveLeftKey;
    Hold(A);
    Frames(2);
    EXPECT_EQ(actor->_moveDir, 0);
}

TEST_F(ControllerTest, AWalkKeyHeldInTheAirWalksOnlyFromTheLanding) {
    Start();
    actor->transform().SetPosition({2, 3, 0});
    // A few physics steps have to pass before the grounded flag notices that the hero was lifted
    // to height 3.
    Frames(3);
    ASSERT_FALSE(actor->_isGrounded);
    Hold(D);
    Hold(RightArrow);
    // The loop's check would also hold if the hero stayed in one state throughout. These two flags
    // prove that the 120 frames, 2 s, covered both the fall and the landing.
    bool sawAir = false, sawGround = false;
    for (int i = 0; i < 120; ++i) {
        Frame();
        // The controller reads the ground state of the last physics step, which is what we see now.
        ASSERT_EQ(actor->_moveDir, actor->_isGrounded ? 1 : 0) << "frame " << i;
        ASSERT_TRUE(rig.hinge->useMotor()) << "the sword turns in the air too";
        sawAir = sawAir || !actor->_isGrounded;
        sawGround = sawGround || actor->_isGrounded;
    }
    EXPECT_TRUE(sawAir);
    EXPECT_TRUE(sawGround) << "walking starts on landing without a new press";
}

TEST_F(ControllerTest, WithoutControlNothingWalksOrTurnsButTheCheckpointKeyStillWorks) {
    Start();
    // This flag gates walking and the sword motor but not the checkpoint key, which is read
    // regardless of it.
    pc->_allowControl = false;
    Hold(D);
    Hold(LeftArrow);
    Hold(Mouse1);
    Frames(3);
    EXPECT_EQ(actor->_moveDir, 0);
    EXPECT_FALSE(rig.hinge->useMotor());
    Frame({R});
    EXPECT_TRUE(pc->_isReturningToCheckpoint);
}

// ---------------------------------------------------------------- pause

TEST_F(ControllerTest, EscapePausesAndSkipsTheFrameAndUnpausesAndRunsTheFrame) {
    Start();
    Hold(D);
    // D is held and R goes down together with Escape, so a walk direction or a started return
    // would show that the controller read on after pausing.
    Frame({Escape, R});
    EXPECT_TRUE(pause->_isPaused);
    EXPECT_EQ(engine->time.timeScale, 0);
    EXPECT_EQ(actor->_moveDir, 0) << "nothing else is read in the frame that pauses";
    EXPECT_FALSE(pc->_isReturningToCheckpoint);

    Frame({R});
    EXPECT_EQ(actor->_moveDir, 0) << "nothing but Escape is read while paused";
    EXPECT_FALSE(pc->_isReturningToCheckpoint);

    // Time runs again and the same frame continues into the controls: the held D gives 1 and the
    // new press of R starts a return.
    Frame({Escape, R});
    EXPECT_FALSE(pause->_isPaused);
    EXPECT_EQ(engine->time.timeScale, 1);
    EXPECT_EQ(actor->_moveDir, 1) << "the unpausing frame runs the controls";
    EXPECT_TRUE(pc->_isReturningToCheckpoint);
}

// ---------------------------------------------------------------- full reset and checkpoint

struct ResetCase {
    // The key bound to the checkpoint in this row; the reset key keeps its default binding.
    int checkpointKey;
    std::vector<int> pressed;
};
void PrintTo(const ResetCase& c, std::ostream* os) {
    *os << "checkpoint on " << engine::KeyCodeName(c.checkpointKey) << ", pressed";
    for (int k : c.pressed) *os << " " << engine::KeyCodeName(k);
}
class FullReset : public ControllerTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(FullReset, WinsOverTheCheckpointKeyInTheSameFrame) {
    Start();
    pc->_checkPointKey = GetParam().checkpointKey;
    // The lap totals are static and outlive the scene, so they get nonzero values first. Finding 0
    // afterwards then proves that the reset cleared them.
    Main::_lapCount = 3;
    Main::_totalLapTime = 100;
    // A Ref turns false once its object is destroyed, whereas the raw pc would be left dangling
    // and could not be tested.
    engine::Ref<PlayerController> old(pc);
    engine->input.BeginFrame();
    for (int k : GetParam().pressed) engine->input.SetKey(k, true);
    engine->Frame(kFrame);
    EXPECT_FALSE(old) << "the run restarted: the scene was loaded anew";
    EXPECT_EQ(Main::_lapCount, 0);
    EXPECT_EQ(Main::_totalLapTime, 0);
    Frames(30);
    EXPECT_EQ(fader->alpha(), 0) << "no checkpoint return was started";
}

// In the second row one press satisfies both actions, so the result depends on the controller
// testing the reset first.
INSTANTIATE_TEST_SUITE_P(Keys, FullReset,
                         ::testing::Values(ResetCase{R, {R, Alpha0}},  // both keys at once
                                           ResetCase{Alpha0, {Alpha0}}));  // one key bound to both

TEST_F(ControllerTest, ACheckpointReturnFadesOutMovesTheHeroAndItsSwordAndFadesIn) {
    Start();
    PutPlayerAt(12);
    Frames(5);
    Frame({R});
    EXPECT_TRUE(pc->_isReturningToCheckpoint);
    // Counts the frames until the hero is within 0.01 of the stage start. If it does not get
    // there, the loop stops after 40 frames with the counter at 41, and the assertion below fails
    // instead of the test hanging.
    int frames = 0;
    while (std::abs(X() - kRespawn.x) > 0.01f && frames++ < 40) Frame();
    ASSERT_LT(frames, 40) << "no checkpoint reached since the respawn: back to the stage start";
    EXPECT_NEAR(fader->alpha(), 1, 1e-4f) << "moved while the screen is black";
    // A rotation may be stored a full turn away from 0. The remainder maps it into -180 to 180, so
    // 360 compares as 0 and 359.9995 as -0.0005.
    EXPECT_NEAR(std::remainder(rig.sword->transform().rotation(), 360.0f), 0, 1e-3f) << "the sword is set upright";
    // The flag outlasts the move and drops after the fade-in, which keeps further presses out
    // until the screen is clear.
    EXPECT_TRUE(pc->_isReturningToCheckpoint);
    Frames(25);
    EXPECT_FALSE(pc->_isReturningToCheckpoint);
    EXPECT_NEAR(fader->alpha(), 0, 1e-4f);
    // The sword is its own body, hung half a unit above the hero's origin. Its distance from that
    // point shows that it was moved too and not left behind at x = 12.
    engine::Vec2 hinge = actor->transform().position().xy() + engine::Vec2{0, 0.5f};
    EXPECT_LT((rig.swordBody->position() - hinge).Length(), 0.05f) << "the sword came along";
}

TEST_F(ControllerTest, ASecondPressDuringAReturnIsDropped) {
    Start();
    // Set to 10 so that a return to the checkpoint cannot be mistaken for one to the stage start
    // at x = 2.
    pc->_checkPointPos = {10, 0, 0};
    Frame({R});
    Frames(25);  // 0.43 s: past the teleport, still fading in
    ASSERT_NEAR(X(), 10, 0.1f);
    // The hero is moved away after the teleport, so a second return, whether started now or queued
    // for later, would pull it back to 10 within the 60 frames.
    PutPlayerAt(20);
    Frame({R});
    Frames(60);
    EXPECT_NEAR(X(), 20, 0.5f) << "one return only";
    EXPECT_FALSE(pc->_isReturningToCheckpoint);

    Frame({R});
    Frames(25);
    EXPECT_NEAR(X(), 10, 0.1f) << "a press after the return has finished returns again";
}

TEST_F(ControllerTest, NoReturnWhileTheStageIsComplete) {
    Start();
    PutPlayerAt(12);
    stages->_stageComplete = true;
    Frame({R});
    EXPECT_FALSE(pc->_isReturningToCheckpoint);
    // The flag alone would not reveal a delayed move, so a full second passes before the position
    // is checked.
    Frames(60);
    EXPECT_NEAR(X(), 12, 0.5f);
}

TEST_F(ControllerTest, TheTouchPanelsCheckpointButtonAsksForTheAdvertEvenWhenRefused) {
    Start();
    // The downcast relies on the test engine being built with the logging advert service; its
    // request counter is what the test compares.
    auto* ads = static_cast<engine::LoggingAdService*>(engine->ads.get());
    MobileControlsUI* panel = engine->CreateObject("Panel")->AddComponent<MobileControlsUI>();
    int before = ads->requests;
    stages->_stageComplete = true;
    panel->Checkpoint();
    EXPECT_EQ(ads->requests, before + 1);
    EXPECT_FALSE(pc->_isReturningToCheckpoint);
    // The same button now starts a return, and the flag is up straight after the call with no
    // frame in between.
    stages->_stageComplete = false;
    panel->Checkpoint();
    EXPECT_TRUE(pc->_isReturningToCheckpoint);
}

// ---------------------------------------------------------------- touch

// The touch panel laid out as in the base scene: walk buttons at the lower left, sword buttons at
// the lower right, 200 reference pixels square.
class TouchControls : public ControllerTest {
protected:
    MobileControlsUI* panel = nullptr;
    std::map<std::string, HoldableButton*> buttons;

    void SetUp() override {
        // The base set-up has to come first because it creates the engine that the canvas and the
        // buttons are made in.
        ControllerTest::SetUp();
        engine::GameObject* canvas = engine->CreateObject("Canvas");
        canvas->AddComponent<engine::UICanvas>();
        engine::GameObject* panelObj = engine->CreateObject("TouchPanel");
        panelObj->transform().SetParent(&canvas->transform(), false);
        panel = panelObj->AddComponent<MobileControlsUI>();
        struct Place { const char* name; engine::Vec2 anchor; engine::Vec2 position; };
        // Offsets count from the anchor corner, hence the negative x on the right side. Neighbours
        // are 230 apart and 200 wide, so a gap of 30 lies between them and a touch at one centre
        // hits a single button.
        for (const Place& p : {Place{"MoveLeft", {0, 0}, {130, 150}}, Place{"MoveRight", {0, 0}, {360, 150}},
                               Place{"SwordLeft", {1, 0}, {-360, 150}}, Place{"SwordRight", {1, 0}, {-130, 150}}}) {
            engine::GameObject* b = engine->CreateObject(p.name);
            b->transform().SetParent(&panelObj->transform(), false);
            b->transform().SetLocalPosition(p.position);
            auto* rect = b->AddComponent<engine::UIRect>();
            rect->SetAnchor(p.anchor);
            rect->size = {200, 200};
            buttons[p.name] = b->AddComponent<HoldableButton>();
        }
        panel->_moveLeft = buttons["MoveLeft"];
        panel->_moveRight = buttons["MoveRight"];
        panel->_swordLeft = buttons["SwordLeft"];
        panel->_swordRight = buttons["SwordRight"];
    }
    // Gives the middle of a button in screen pixels, the space touches are given in. The name must
    // be one of the four made in SetUp, as the map lookup would otherwise insert a null button.
    engine::Vec2 Centre(const char* name) {
        engine::UIFrame f;
        EXPECT_TRUE(engine::FindUIFrame(buttons[name]->gameObject(), f));
        return f.toScreen.Apply((f.box.min + f.box.max) * 0.5f);
    }
};

// The finger ids 1 and 2 keep the touches apart, so moving finger 2 changes the sword while finger
// 1 goes on walking.
TEST_F(TouchControls, TwoFingersOnTwoButtonsActInTheSameFrame) {
    Start();
    engine->input.TouchDown(1, Centre("MoveRight"));
    engine->input.TouchDown(2, Centre("SwordLeft"));
    Frame();
    EXPECT_EQ(actor->_moveDir, 1);
    EXPECT_TRUE(rig.hinge->useMotor());
    EXPECT_FLOAT_EQ(rig.hinge->motorSpeed(), -500);
    engine->input.TouchMove(2, Centre("SwordRight"));  // a finger that slides over holds the other button
    Frame();
    EXPECT_FLOAT_EQ(rig.hinge->motorSpeed(), 500);
    EXPECT_EQ(actor->_moveDir, 1);
}

TEST_F(TouchControls, OnTheTouchPathTheKeyboardAndMouseAreIgnoredForWalkingAndTheSword) {
    Start();
    engine->input.TouchDown(1, Centre("MoveLeft"));  // a finger down is also mouse button 0
    ASSERT_TRUE(engine->input.GetMouseButton(0));
    Hold(D);
    Hold(RightArrow);
    Frame();
    // If the held D counted as well, it would cancel the left button and give 0; -1 shows that the
    // touch button alone decided.
    EXPECT_EQ(actor->_moveDir, -1);
    EXPECT_FALSE(rig.hinge->useMotor());
    // The finger is lifted before the keyboard takes over. As mouse button 0 it is also a left
    // sword control and would cancel the held RightArrow.
    engine->input.TouchUp(1);
    panel->gameObject().SetActive(false);  // an inactive panel hands back to the keyboard
    Frame();
    EXPECT_EQ(actor->_moveDir, 1);
    EXPECT_FLOAT_EQ(rig.hinge->motorSpeed(), 500);
}

// ---------------------------------------------------------------- key mapping

struct StoredKeys {
    // Setting names with their codes; a name that is missing here is expected to come out as its
    // default.
    std::map<std::string, int> stored;
    std::vector<int> expected;  // move left, move right, sword left, sword right, checkpoint, reset
};
void PrintTo(const StoredKeys& c, std::ostream* os) {
    *os << "stored";
    for (const auto& [key, value] : c.stored) *os << " " << key << "=" << value;
}
class KeyMapping : public ControllerTest, public ::testing::WithParamInterface<StoredKeys> {
protected:
    std::vector<int> Bindings() const {
        return {pc->_moveLeftKey, pc->_moveRightKey, pc->_swordLeftKey,
                pc->_swordRightKey, pc->_checkPointKey, pc->_fullResetKey};
    }
};

TEST_P(KeyMapping, TheFirstFrameLoadsTheStoredBindingsAsTheyAre) {
    // The store is filled before the first frame because that is when the controller reads it.
    for (const auto& [key, value] : GetParam().stored) engine->settings().SetInt(key, value);
    pc->_moveLeftKey = 0;  // whatever the fields held before, the store (or the default) wins
    Frame();
    EXPECT_EQ(Bindings(), GetParam().expected);
}

// Each name fills just its own slot: storing MoveLeft as 65 changes the first entry and leaves the
// other five at their defaults. The last row stores all six.
INSTANTIATE_TEST_SUITE_P(
    Stores, KeyMapping,
    ::testing::Values(StoredKeys{{}, {97, 100, 276, 275, 114, 48}},
                      StoredKeys{{{"MoveLeft", 65}}, {65, 100, 276, 275, 114, 48}},  // no key: used as is
                      StoredKeys{{{"MoveLeft", 276}, {"MoveRight", 275}, {"SwordLeft", 97}, {"SwordRight", 100},
                                  {"Checkpoint", 120}, {"FullReset", 282}},
                                 {276, 275, 97, 100, 120, 282}}));

// A replay holds its recording's bindings over the player's: the controller walks with the
// recording's keys, and a rebinding the recording makes holds for the rest of the replay.
TEST_F(KeyMapping, AReplayPlaysWithItsRecordingsBindingsOverThePlayers) {
    // The player's own store gets 122 for four actions, so any binding that leaked through the
    // replay would appear as 122 in the list below.
    for (const char* key : {"MoveLeft", "MoveRight", "SwordLeft", "SwordRight"}) engine->settings().SetInt(key, 122);
    engine::ReplayHeader header;
    header.present = true;
    header.format = 2;
    header.bindings = {{"MoveRight", 108}};  // L
    // Called before Start(), so that the recording's bindings are in force when the first frame
    // loads them.
    ReplayBindings::HoldForReplay(engine->settings(), header);
    Start();
    EXPECT_EQ(Bindings(), (std::vector<int>{97, 108, 276, 275, 114, 48})) << "the header's, and the defaults for the rest";
    float x = X();
    Hold(108);
    Frames(20);
    EXPECT_GT(X(), x + 0.1f) << "the recording's walk-right key walks";
    pc->_swordLeftKey = 106;
    pc->SaveKeyMapping();
    EXPECT_EQ(engine->settings().GetInt("SwordLeft"), 106) << "the replay reads its own rebinding";
}

// The vectors are compared element by element, so both tables need the same names in the same
// order. A binding added to one and not to the other fails here.
TEST_F(KeyMapping, EveryBindingTheControllerLoadsIsOneARecordingKeeps) {
    std::vector<std::string> loaded, kept;
    for (size_t i = 0; i < PlayerController::BINDING_COUNT; ++i) loaded.push_back(PlayerController::BINDINGS[i].key.name);
    for (const SettingsKeys::Key& key : SettingsKeys::kBindings) kept.push_back(key.name);
    EXPECT_EQ(loaded, kept);
}

// The code 65 is kept as stored and not mapped to A, so holding A does nothing.
TEST_F(KeyMapping, AStoredCodeOutsideTheNumberingLeavesTheActionWithoutAKey) {
    engine->settings().SetInt("MoveLeft", 65);
    Start();
    Hold(A);
    Frames(2);
    EXPECT_EQ(actor->_moveDir, 0);
}

TEST_F(KeyMapping, SavingWritesAllSixAndDefaultsAreSavedToo) {
    // The first frame loads the defaults into the fields. Saving after one change then has to
    // write the five untouched bindings as well as the new one.
    Frame();
    pc->_checkPointKey = 120;
    pc->SaveKeyMapping();
    EXPECT_FALSE(engine->settings().dirty()) << "saved at once";
    std::map<std::string, int> stored;
    for (const char* key : {"MoveLeft", "MoveRight", "SwordLeft", "SwordRight", "Checkpoint", "FullReset"}) {
        ASSERT_TRUE(engine->settings().HasKey(key)) << key;
        stored[key] = engine->settings().GetInt(key);
    }
    EXPECT_EQ(stored, (std::map<std::string, int>{{"Checkpoint", 120}, {"FullReset", 48}, {"MoveLeft", 97},
                                                   {"MoveRight", 100}, {"SwordLeft", 276}, {"SwordRight", 275}}));

    // These two values are put in the fields without being saved. Restoring has to overwrite them,
    // and the stored Checkpoint goes from 120 back to 114.
    pc->_moveLeftKey = 1;
    pc->_fullResetKey = 2;
    pc->RestoreDefaultKeyMapping();
    EXPECT_EQ(Bindings(), (std::vector<int>{97, 100, 276, 275, 114, 48}));
    EXPECT_EQ(engine->settings().GetInt("Checkpoint"), 114);
    EXPECT_EQ(engine->settings().GetInt("MoveLeft"), 97);
    EXPECT_FALSE(engine->settings().dirty());
}

}  // namespace
