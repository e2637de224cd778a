/*
 * Runs Main's area changes in an engine, over three small scenes written to a temporary directory.
 * The base scene holds Main, the player, the camera rig and the fader and stays loaded while the
 * areas are swapped. A change fades out, unloads the old area, announces onSceneChanged, loads the
 * new area and puts the player at the entry point with the asked id. Both listeners write to one
 * log, which makes that order visible. Main, the player and the events are reached through
 * statics, so process-wide state is reset before each test.
 */
#include <gtest/gtest.h>

#include "ui/Fader.h"

#include "camera/SceneHelper.h"
#include "core/AreaEntryPoint.h"
#include "core/AreaExitPoint.h"
#include "core/EventManager.h"
#include "core/Main.h"
#include "entities/BaseEntity.h"
#include "entities/PlayerActor.h"
#include "game_state_reset.h"
#include "platform/app/engine.h"
#include "platform/physics/physics.h"
#include "player/PlayerController.h"
#include "test_support.h"

namespace {

// Base scene with Main, a player and a fader; two areas with entry points.
class TransitionTest : public ::testing::Test {
protected:
    // Declared before engine_ so that the scene files outlive the engine that loads them.
    TempDir dir_;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::string> log_;
    int sceneLoadedToken_ = 0;

    void SetUp() override {
        ResetProcessWideState();
        // The order here gives the build indices the tests use: base is 0, one is 1, two is 2.
        dir_.Write("build.json", R"({"scenes": ["scenes/base.json", "scenes/one.json", "scenes/two.json"]})");
        dir_.Write("scenes/base.json", R"({"objects": [
            {"name": "Main", "components": [
                {"type": "Main", "_startingScene": {"_scenePath": "scenes/one.json"}, "_camController": "@Rig"}],
             "children": [
                {"name": "Fader", "components": [{"type": "Fader"}]},
                {"name": "Rig", "components": [{"type": "CameraController"}]},
                {"name": "Controller", "components": [{"type": "PlayerController", "_playerActor": "@Player"}]},
                {"name": "Player", "components": [{"type": "PlayerActor"}]}]}]})");
        dir_.Write("scenes/one.json", R"({"objects": [{"name": "One", "components": [{"type": "SceneHelper"}],
            "children": [{"name": "In", "position": [5, 1], "components": [{"type": "AreaEntryPoint", "_id": 0}]},
                         {"name": "Exit", "components": [{"type": "AreaExitPoint",
                             "_scene": {"_scenePath": "scenes/two.json"}, "_entryPointId": 2}]}]}]})");
        // The ids run against the order in the file, and the x positions differ, so the player's x
        // tells which entry point was chosen: 20 for id 2, 40 for id 1.
        dir_.Write("scenes/two.json", R"({"objects": [{"name": "Two", "components": [{"type": "SceneHelper"}],
            "children": [{"name": "A", "position": [20, 3], "components": [{"type": "AreaEntryPoint", "_id": 2}]},
                         {"name": "B", "position": [40, 3], "components": [{"type": "AreaEntryPoint", "_id": 1}]}]}]})");
        engine_ = std::make_unique<engine::Engine>(TestEngineOptions(dir_.str()));
        sceneLoadedToken_ = engine_->AddSceneLoadedListener(
            [this](engine::Scene& s, engine::SceneLoadMode) { log_.push_back("loaded " + s.name); });
        EventManager::onSceneChanged.Register(EventCallback<>::MakeListener(this, [this] { LogChange(); }));
    }
    // The event is static and outlives the fixture, so a listener left behind would call into a
    // dead object. The function passed is empty: the match has to come from the owner, this.
    void TearDown() override { EventManager::onSceneChanged.Unregister(EventCallback<>::MakeListener(this, [] {})); }
    // Notes whether area one is still loaded at the moment of the event, which a check after the
    // frames could not tell.
    void LogChange() {
        bool oneLoaded = false;
        for (auto& s : engine_->scenes()) oneLoaded = oneLoaded || s->name == "one";
        log_.push_back(std::string("changed, one loaded: ") + (oneLoaded ? "yes" : "no"));
    }
    engine::Vec3 PlayerPosition() { return PlayerController::Instance->_playerActor->transform().position(); }
};

TEST_F(TransitionTest, TheFirstLoadUnloadsNothingAndPlacesThePlayer) {
    engine_->LoadSceneNow(0);
    RunFrames(*engine_, 4);
    EXPECT_EQ(log_, (std::vector<std::string>{"loaded base", "changed, one loaded: no", "loaded one"}));
    EXPECT_EQ(Main::Instance->_loadedSceneIndex, 1);
    EXPECT_FALSE(Main::Instance->_isLoading);
    EXPECT_FLOAT_EQ(PlayerPosition().x, 5);
}

TEST_F(TransitionTest, ASwapUnloadsTheOldAreaFirstAndArrivesAtTheAskedEntryPoint) {
    engine_->LoadSceneNow(0);
    RunFrames(*engine_, 4);
    log_.clear();
    Main::Instance->TransitionToScene("scenes/two.json", 2);
    // Set within the call, before a frame has run, so that another request in the meantime can be
    // turned away.
    EXPECT_TRUE(Main::Instance->_isLoading);
    RunFrames(*engine_, 45);  // half a second of fade, then the swap
    EXPECT_EQ(log_, (std::vector<std::string>{"changed, one loaded: no", "loaded two"}));
    EXPECT_EQ(Main::Instance->_loadedSceneIndex, 2);
    EXPECT_FALSE(Main::Instance->_isLoading);
    EXPECT_FLOAT_EQ(PlayerPosition().x, 20);
}

TEST_F(TransitionTest, AnExitPointTouchedDuringASwapDoesNothing) {
    engine_->LoadSceneNow(0);
    RunFrames(*engine_, 4);
    // Looks below the roots of the loaded scenes, as the exit point is a child of area one's root.
    AreaExitPoint* exit = nullptr;
    for (auto& s : engine_->scenes())
        for (engine::GameObject* r : s->roots)
            if (engine::Transform* t = r->transform().Find("Exit")) exit = t->gameObject().GetComponent<AreaExitPoint>();
    ASSERT_NE(exit, nullptr);
    // Stands in for a swap under way. The 60 frames that follow would be enough for a real one, so
    // an unchanged index means that none began.
    Main::Instance->_isLoading = true;
    // Whatever enters is not looked at; any collider will do.
    engine::Collider* visitor = engine_->CreateObject("visitor")->AddComponent<engine::BoxCollider>();
    exit->OnTriggerEnter(*visitor);
    RunFrames(*engine_, 60);
    EXPECT_EQ(Main::Instance->_loadedSceneIndex, 1);
    Main::Instance->_isLoading = false;
    exit->OnTriggerEnter(*visitor);
    // The id from the scene file is taken over at the touch, before the fade.
    EXPECT_EQ(Main::Instance->_entryPointId, 2);
    RunFrames(*engine_, 60);
    EXPECT_EQ(Main::Instance->_loadedSceneIndex, 2);
}

TEST_F(TransitionTest, RespawnEventsMoveThePlayerOnlyToMatchingEntryPoints) {
    engine_->LoadSceneNow(0);
    RunFrames(*engine_, 4);
    Main::Instance->TransitionToScene("scenes/two.json", 2);
    RunFrames(*engine_, 45);
    // No entry point has id 7, so the player stays at 20. The next dispatch moves the player at
    // once, with no frame in between.
    EventManager::RespawnPlayer.Dispatch(7);
    EXPECT_FLOAT_EQ(PlayerPosition().x, 20);
    EventManager::RespawnPlayer.Dispatch(1);
    EXPECT_FLOAT_EQ(PlayerPosition().x, 40);
}

TEST_F(TransitionTest, AnAreaOpenedOnItsOwnComesBackThroughTheBaseScene) {
    // Loading area two directly means there is no Main yet. Its index is kept in a static, which
    // survives the move to the base scene, and Main then loads that area.
    engine_->LoadSceneNow(2);
    EXPECT_EQ(Main::s_sceneToLoad, 2);
    RunFrames(*engine_, 5);
    EXPECT_EQ(engine_->activeScene()->buildIndex, 0);
    ASSERT_NE(Main::Instance, nullptr);
    EXPECT_EQ(Main::Instance->_loadedSceneIndex, 2);
    // The static would otherwise carry the request into a later test.
    Main::s_sceneToLoad = 0;
}

TEST_F(TransitionTest, EverySwapUncoversTheScreenAgain) {
    engine_->LoadSceneNow(0);
    RunFrames(*engine_, 70);  // the first area is uncovered by Main's own fade-in
    Fader* fader = Fader::Instance;
    ASSERT_NE(fader, nullptr);
    EXPECT_FLOAT_EQ(fader->alpha(), 0);
    for (const char* scene : {"scenes/two.json", "scenes/one.json"}) {
        // Area two has no entry point 0, so the first swap also shows that the screen is uncovered
        // when no entry point matches.
        Main::Instance->TransitionToScene(scene, 0);
        RunFrames(*engine_, 45);
        EXPECT_FALSE(Main::Instance->_isLoading) << scene;
        RunFrames(*engine_, 60);
        EXPECT_FLOAT_EQ(fader->alpha(), 0) << "the screen should not stay black after the swap to " << scene;
    }
}

}  // namespace
