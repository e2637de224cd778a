#pragma once
// Class-wide values live for the whole process, so each test that runs the game starts them over.
#include "core/AreaEntryPoint.h"
#include "core/Main.h"
#include "core/StageManager.h"
#include "entities/BaseEntity.h"
#include "entities/EntityPool.h"
#include "world/AchievementManager.h"

inline void ResetProcessWideState() {
    BaseEntity::s_allEntities.clear();
    Main::_lapCount = 0;
    Main::_totalLapTime = 0;
    Main::s_sceneToLoad = 0;
    StageManager::s_resetStage = 0;
    AchievementManager::s_acceptedThisRun.clear();
    EntityPool::_entityMapping.clear();
    AreaEntryPoint::s_startEntryName.clear();
}
