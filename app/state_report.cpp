/*
 * Gathers a snapshot of the game into one JSON object, which main.cpp prints for --state once the
 * frame loop has ended. It reads the live objects through their Instance pointers, the static
 * lists of entities and the engine passed in, so it has to run before the engine is destroyed. A
 * part of the game that is absent shows in one of three ways, depending on the key: a plain
 * default, a key left out, or null. Whoever reads the report has to know which applies.
 */
#include "app/state_report.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "camera/CameraController.h"
#include "core/AreaEntryPoint.h"
#include "characters/BaseEnemyActor.h"
#include "characters/BaseEnemyController.h"
#include "combat/BaseProjectile.h"
#include "combat/DestroyOnCut.h"
#include "world/BreakableCrate.h"
#include "core/Main.h"
#include "core/Settings.h"
#include "core/StageManager.h"
#include "entities/PlayerActor.h"
#include "platform/audio/clip.h"
#include "platform/audio/source.h"
#include "platform/app/engine.h"
#include "platform/physics/physics.h"
#include "player/GhostRunner.h"
#include "player/PlayerController.h"
#include "player/Sword.h"
#include "ui/GameHUD.h"
#include "ui/PauseButtonUI.h"
#include "ui/PauseScreenUI.h"
#include "ui/TextUI.h"
#include "world/CheckPointTrigger.h"
#include "characters/DialogUI.h"
#include "characters/ShopPoint.h"
#include "ui/BaseUI.h"
#include "world/AchievementManager.h"
#include "world/TutorialTrigger.h"

namespace {
// Numbers go out as they are: the writer puts null for one that is not finite, so a check sees it.
double Num(double v) { return v; }
}  // namespace

engine::Json StateReport(engine::Engine& engine, long lastFrame) {
    engine::Json j;
    // The index of the last frame, counted from 0: a full run of --frames 300 reports 299. It is
    // also 0 when no frame ran at all.
    j["frame"] = lastFrame;
    // Without a Main these keys stay in the report with neutral values ("None", 0, false). The lap
    // count and total are static, so they are read either way.
    Main* main = Main::Instance;
    j["state"] = main ? GameStateName(main->_state) : "None";
    j["playtime"] = main ? Num(main->_playtime) : Num(0);
    j["scene"] = main ? main->_loadedSceneIndex : 0;
    j["loading"] = main ? main->_isLoading : false;
    j["lapCount"] = Main::_lapCount;
    j["totalLapTime"] = Num(Main::_totalLapTime);
    j["bestTime"] = main ? Num(main->_bestTime) : Num(0);
    // Made an array first, so a run without splits reports [] and not a missing key. The other
    // lists below do the same.
    j["splits"] = engine::Json::array();
    if (main)
        for (float segment : main->_splits.segments()) j["splits"].push_back(Num(segment));
    // Only while a ghost is drawn, so reports of runs without one stay as they were.
    if (GhostRunner* ghost = GhostRunner::Instance)
        if (std::optional<engine::Vec2> at = ghost->shownAt()) j["ghost"] = {{"x", Num(at->x)}, {"y", Num(at->y)}};
    // The HUD is held through a more general pointer, hence the cast. If any link from Main to the
    // text is missing, hudTime is an empty string.
    GameHUD* hud = main ? dynamic_cast<GameHUD*>(main->_gameHUD.get()) : nullptr;
    TextUI* time = hud ? hud->_playtimeText.get() : nullptr;
    j["hudTime"] = time ? time->text() : "";

    PlayerController* pc = PlayerController::Instance;
    // Position and health need the actor, while inventory and checkpoint need only the controller,
    // so those two can appear without a "player".
    PlayerActor* actor = pc ? pc->_playerActor.get() : nullptr;
    if (actor) {
        engine::Vec3 p = actor->transform().position();
        // An actor without a body reports a velocity of 0; the keys stay.
        engine::Vec2 v = actor->_rigidBody ? actor->_rigidBody->velocity() : engine::Vec2{};
        j["player"] = {{"x", Num(p.x)}, {"y", Num(p.y)}, {"vx", Num(v.x)}, {"vy", Num(v.y)},
                       {"grounded", actor->_isGrounded}, {"alive", actor->_isAlive}};
        // The draw position goes out beside x and y under its own keys, so the two can be
        // compared. These keys are added to the object assigned above; assigning j["player"] again
        // would drop them.
        engine::Vec3 drawn = actor->transform().drawPosition();
        j["player"]["drawX"] = Num(drawn.x);
        j["player"]["drawY"] = Num(drawn.y);
        j["player"]["hp"] = actor->_hp;
        j["player"]["maxHp"] = actor->_maxHP;
        j["player"]["mp"] = Num(actor->_mp);
        j["player"]["maxMp"] = Num(actor->_maxMp);
    }
    if (pc) {
        engine::Json abilities = engine::Json::array();
        for (AbilityId id : pc->_unlockedAbilities) abilities.push_back(AbilityName(id));
        j["inventory"] = {{"money", pc->_money}, {"potions", pc->_potionsCount},
                          {"maxPotions", pc->_maxPotions}, {"abilities", abilities}};
    }
    engine::Json entries = engine::Json::array();
    for (AreaEntryPoint* entry : AreaEntryPoint::s_entryPoints)
        entries.push_back({{"id", entry->_id}, {"name", entry->_name}, {"x", Num(entry->transform().position().x)}});
    j["entries"] = entries;
    if (Sword* sword = pc ? pc->_sword.get() : nullptr) {
        engine::HingeJoint* joint = sword->_swordJoint.get();
        // The mass comes from the body attached to the sword's joint. Without a joint or a body it
        // reads 0, while length and angle are still reported.
        engine::RigidBody* body = joint ? joint->attachedRigidbody() : nullptr;
        j["sword"] = {{"length", sword->_length},
                      {"angle", Num(sword->transform().rotation())},
                      {"mass", Num(body ? body->mass() : 0.0f)}};
    }
    if (CameraController* cam = CameraController::Instance) {
        engine::Vec3 c = cam->transform().position();
        j["camera"] = {{"x", Num(c.x)}, {"y", Num(c.y)}};
    }
    if (StageManager* stages = StageManager::Instance) {
        j["stage"] = {{"active", stages->_activeStage}, {"complete", stages->_stageComplete},
                      {"practice", StageManager::s_isPractice()}};
        // Has to follow the assignment of j["stage"], which replaces the whole object. The key is
        // left out when there is no such room.
        if (engine::GameObject* room = stages->_dragonRoom.get()) j["stage"]["dragonRoomX"] = Num(room->transform().position().x);
        j["course"] = {{"stages", static_cast<int>(stages->_stages.size())}};
    }
    if (AudioManager* audio = AudioManager::Instance) {
        engine::AudioSource* music = audio->_bgmSource.get();
        // A clip counts only while its source is playing, so an empty name means either no source
        // or silence. The volume is reported in both states.
        const engine::AudioClip* clip = music && music->isPlaying() ? music->playingClip() : nullptr;
        j["audio"] = {{"music", clip ? clip->name : ""},
                      {"musicVolume", Num(music ? music->volume() : 0.0f)},
                      {"mute", audio->_mute}};
    }
    j["paused"] = PauseButtonUI::Instance ? PauseButtonUI::Instance->_isPaused : false;
    // Every key of the settings table with the value the game reads for it now.
    engine::Json settings = engine::Json::object();
    // Each value is read as a double, and the key's kind picks its JSON type: a Bool is true only
    // for exactly 1, an Int or KeyCode of 3.0 goes out as 3, and other kinds stay floating point.
    for (const SettingsKeys::Key& key : SettingsKeys::kAll) {
        double v = Settings::Read(engine.settings(), key);
        switch (key.kind) {
            case SettingsKeys::Kind::Bool: settings[key.name] = v == 1; break;
            case SettingsKeys::Kind::Int:
            case SettingsKeys::Kind::KeyCode: settings[key.name] = static_cast<long long>(v); break;
            default: settings[key.name] = v; break;
        }
    }
    j["settings"] = settings;
    // The menu item that has the focus while the pause screen is open.
    PauseScreenUI* screen = PauseButtonUI::Instance ? dynamic_cast<PauseScreenUI*>(PauseButtonUI::Instance->_pauseScreen.get()) : nullptr;
    // Non-null only when the screen exists and the game is paused, which is why the lines below
    // can use `screen` after testing `focused` alone. Otherwise the focus is null.
    engine::GameObject* focused = screen && PauseButtonUI::Instance->_isPaused ? screen->FocusedItem() : nullptr;
    if (focused) j["focus"] = {{"page", screen->PageName()}, {"item", focused->name}, {"index", screen->focusIndex()},
                               {"assigning", screen->assigning()}};
    else j["focus"] = nullptr;
    if (pc) j["checkpoint"] = {{"x", Num(pc->_checkPointPos.x)}, {"y", Num(pc->_checkPointPos.y)}};
    j["speech"] = engine::Json::array();
    // One list holds every kind of entity, and the cast picks out those that can speak. Only a
    // bubble showing now is reported.
    for (BaseEntity* entity : BaseEntity::s_allEntities)
        if (auto* speaker = dynamic_cast<BaseActor*>(entity))
            if (DialogUI* bubble = speaker->_dialogUI.get(); bubble && bubble->showing())
                j["speech"].push_back({{"speaker", speaker->gameObject().name}, {"text", bubble->_dialog}});
    j["hints"] = engine::Json::array();
    // A hint with no text to show now is left out, so the array holds just the visible ones.
    for (TutorialTrigger* hint : TutorialTrigger::s_all)
        if (std::string text = hint->VisibleText(); !text.empty()) j["hints"].push_back(text);
    j["shops"] = engine::Json::array();
    for (BaseEntity* entity : BaseEntity::s_allEntities)
        if (auto* shop = dynamic_cast<ShopPoint*>(entity)) {
            // A negative stock means unlimited: -1 gives unlimited true, 0 gives false. soldOut
            // tells whether the sign is active, not whether the stock is 0, and is false for a
            // shop without a sign.
            BaseUI* sign = shop->_soldOutIndicator.get();
            j["shops"].push_back({{"name", shop->gameObject().name}, {"item", shop->_itemName}, {"cost", shop->_cost},
                                  {"stock", shop->_stock}, {"unlimited", shop->_stock < 0},
                                  {"soldOut", sign && sign->gameObject().activeInHierarchy()}});
        }
    j["achievements"] = engine::Json::array();
    for (AchievementId id : AchievementManager::s_acceptedThisRun) j["achievements"].push_back(std::string(AchievementName(id)));
    engine::Json enemies = engine::Json::array();
    for (BaseEnemyActor* enemy : BaseEnemyActor::_enemyActors) {
        // The list can still hold dead enemies; only living ones are reported.
        if (!enemy->_isAlive) continue;
        engine::Vec3 p = enemy->transform().position();
        // An enemy without a controller is still listed, with the state "None".
        BaseEnemyController* brain = enemy->gameObject().GetComponent<BaseEnemyController>();
        enemies.push_back({{"x", Num(p.x)}, {"y", Num(p.y)}, {"hp", enemy->_hp},
                           {"state", brain ? EnemyStateName(brain->_state) : "None"}});
    }
    j["enemies"] = enemies;
    int projectiles = 0;
    // Only a count is kept, and projectiles no longer alive are not in it.
    for (BaseEntity* entity : BaseEntity::s_allEntities)
        if (entity->_isAlive && dynamic_cast<BaseProjectile*>(entity)) ++projectiles;
    j["projectiles"] = projectiles;
    j["crates"] = engine::Json::array();
    for (BaseEntity* entity : BaseEntity::s_allEntities)
        if (auto* crate = dynamic_cast<BreakableCrate*>(entity); crate && crate->_isAlive)
            j["crates"].push_back({{"x", Num(crate->transform().position().x)}, {"hp", crate->_hp}});
    j["cuttables"] = engine::Json::array();
    // These are looked up among all the engine's components, not in the entity list used above.
    // Destroyed ones are skipped, so the list shrinks as things are cut.
    for (engine::Component* c : engine.allComponents())
        if (auto* cuttable = dynamic_cast<DestroyOnCut*>(c); cuttable && !cuttable->IsDestroyed())
            j["cuttables"].push_back({{"name", cuttable->gameObject().name},
                                      {"x", Num(cuttable->transform().position().x)},
                                      {"level", cuttable->_requiredCutLevel}});
    return j;
}
