/*
 * Turns the running game into plain numbers and compares two such sets. Read pulls them from the
 * singletons and the static entity lists; whatever is absent keeps the default of its field, so it
 * also works before a scene is up. EventsSince touches no game state, only the two moments.
 */
#include "game_moment.h"

#include "characters/BaseEnemyActor.h"
#include "characters/DialogUI.h"
#include "core/Main.h"
#include "core/StageManager.h"
#include "entities/BaseActor.h"
#include "entities/BaseEntity.h"
#include "entities/PlayerActor.h"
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
        // Without an actor hp and maxHp stay 0, even when the controller already supplies the
        // other player values.
        if (PlayerActor* actor = pc->_playerActor.get()) {
            m.hp = actor->_hp;
            m.maxHp = actor->_maxHP;
        }
    }
    for (BaseEnemyActor* enemy : BaseEnemyActor::_enemyActors) m.enemiesAlive += enemy->_isAlive ? 1 : 0;
    for (BaseEntity* entity : BaseEntity::s_allEntities) {
        m.liveEntities += entity->_isAlive ? 1 : 0;
        // Only actors have a bubble, hence the cast; other entities count towards liveEntities
        // alone.
        if (auto* speaker = dynamic_cast<BaseActor*>(entity))
            if (DialogUI* bubble = speaker->_dialogUI.get(); bubble && bubble->showing()) ++m.speaking;
    }
    m.achievements = static_cast<int>(AchievementManager::s_acceptedThisRun.size());
    m.paused = PauseButtonUI::Instance && PauseButtonUI::Instance->_isPaused;
    return m;
}

// Here b is the earlier moment. Words come in the order of the checks below: money from 5 to 8
// with hp from 3 to 2 gives "pickup hurt".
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
    // These compare totals, so one bubble closing as another opens leaves speaking equal and adds
    // no word.
    add(speaking > b.speaking, "dialog-open");
    add(speaking < b.speaking, "dialog-close");
    add(liveEntities > b.liveEntities, "spawn");
    add(achievements != b.achievements, "achievement");
    add(paused && !b.paused, "pause-open");
    add(!paused && b.paused, "pause-close");
    return out;
}
