#include "event_frames.h"

#include <fstream>
#include <sstream>

#include "alloc_counter.h"
#include "bench_options.h"
#include "characters/BaseEnemyActor.h"
#include "characters/DialogUI.h"
#include "core/AreaEntryPoint.h"
#include "core/Main.h"
#include "core/ReplayBindings.h"
#include "core/StageManager.h"
#include "entities/BaseEntity.h"
#include "entities/EntityPool.h"
#include "entities/PlayerActor.h"
#include "platform/input/replay_header.h"
#include "player/PlayerController.h"
#include "ui/PauseButtonUI.h"
#include "world/AchievementManager.h"

GameMoment GameMoment::Read() {
    GameMoment m;
    if (Main* main = Main::Instance) m.state = static_cast<int>(main->_state);
    if (StageManager* stages = StageManager::Instance) m.stage = stages->_activeStage;
    if (PlayerController* pc = PlayerController::Instance) {
        m.checkpointX = pc->_checkPointPos.x;
        m.checkpointY = pc->_checkPointPos.y;
        m.money = pc->_money;
        m.potions = pc->_potionsCount;
        m.abilities = static_cast<int>(pc->_unlockedAbilities.size());
        if (PlayerActor* actor = pc->_playerActor.get()) {
            m.hp = actor->_hp;
            m.maxHp = actor->_maxHP;
        }
    }
    for (BaseEnemyActor* enemy : BaseEnemyActor::_enemyActors) m.enemiesAlive += enemy->_isAlive ? 1 : 0;
    for (BaseEntity* entity : BaseEntity::s_allEntities) {
        m.liveEntities += entity->_isAlive ? 1 : 0;
        if (auto* speaker = dynamic_cast<BaseActor*>(entity))
            if (DialogUI* bubble = speaker->_dialogUI.get(); bubble && bubble->showing()) ++m.speaking;
    }
    m.achievements = static_cast<int>(AchievementManager::s_acceptedThisRun.size());
    m.paused = PauseButtonUI::Instance && PauseButtonUI::Instance->_isPaused;
    return m;
}

std::string GameMoment::EventsSince(const GameMoment& b) const {
    std::string out;
    auto add = [&](bool happened, const char* word) {
        if (!happened) return;
        if (!out.empty()) out += ' ';
        out += word;
    };
    add(state != b.state, "state");
    add(stage != b.stage, "stage");
    add(checkpointX != b.checkpointX || checkpointY != b.checkpointY, "checkpoint");
    add(money != b.money || potions != b.potions || abilities != b.abilities || maxHp != b.maxHp, "pickup");
    add(hp < b.hp, "hurt");
    add(enemiesAlive < b.enemiesAlive, "enemy-death");
    add(speaking > b.speaking, "dialog-open");
    add(speaking < b.speaking, "dialog-close");
    add(liveEntities > b.liveEntities, "spawn");
    add(achievements != b.achievements, "achievement");
    add(paused && !b.paused, "pause-open");
    add(!paused && b.paused, "pause-close");
    return out;
}

GoodRunReplay::GoodRunReplay(std::string& error) {
    std::string path = std::string(LEVERBLADE_SOURCE_CONTENT_DIR) + "/../tests/runs/good.txt";
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    engine::ReplayHeader header;
    if (!engine::ReadReplayHeader(text.str(), path, header, error)) return;
    if (!script_.Parse(text.str(), error, path)) return;
    // Class-wide values carry over from an earlier run in this process: start them over.
    BaseEntity::s_allEntities.clear();
    Main::_lapCount = 0;
    Main::_totalLapTime = 0;
    Main::s_sceneToLoad = 0;
    StageManager::s_resetStage = 0;
    AchievementManager::s_acceptedThisRun.clear();
    EntityPool::_entityMapping.clear();
    AreaEntryPoint::s_startEntryName.clear();
    engine::EngineOptions options = BenchOptions();
    options.contentDir = LEVERBLADE_SOURCE_CONTENT_DIR;
    if (header.hasSeed) options.seed = header.seed;
    engine_ = std::make_unique<engine::Engine>(options);
    ReplayBindings::HoldForReplay(engine_->settings(), header);
    engine_->LoadSceneNow(0);
}

GoodRunReplay::~GoodRunReplay() = default;

long GoodRunReplay::Next() {
    engine::Input& input = engine_->input;
    input.BeginFrame();
    script_.Apply(frame_, input);
    if (releaseKey_) input.SetKey(releaseKey_, false);
    releaseKey_ = 0;
    if (tapKey_) input.SetKey(tapKey_, true);
    std::swap(tapKey_, releaseKey_);
    float dt = script_.FrameTime(frame_, 1.0f / 60.0f);
    long before = HeapAllocations();
    engine_->Frame(dt);
    ++frame_;
    return HeapAllocations() - before;
}
