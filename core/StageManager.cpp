/*
 * Switches the course to a stage and moves the dragon room just past it, starting at s_resetStage
 * in the one instance that ClaimInstance accepts.
 */
#include "core/StageManager.h"

#include <algorithm>

#include "core/Singleton.h"
#include "platform/content/content.h"
#include "platform/app/engine.h"

REGISTER_COMPONENT(StageManager);

void StageManager::Reflect(engine::FieldReader& r) {
    r("_dragonRoom", _dragonRoom);
    r("_stages", _stages);
    r("_stageSpacing", _stageSpacing);
}

void StageManager::OnCreate() {
    if (!ClaimInstance(Instance, this)) return;
    SetStage(s_resetStage);
}

void StageManager::OnDestroy() {
    ReleaseInstance(Instance, this);
}

void StageManager::SetStage(int stageNum) {
    int last = static_cast<int>(_stages.size()) - 1;
    // Of five stages, 7 becomes 4; an empty list gives 0.
    _activeStage = stageNum < 0 ? 0 : std::min(stageNum, std::max(last, 0));
    for (size_t i = 0; i < _stages.size(); ++i)
        if (engine::GameObject* stage = _stages[i].get()) stage->SetActive(static_cast<int>(i) <= _activeStage);
    // Active stage 2 at spacing 30 puts the room at x = 90.
    if (engine::GameObject* room = _dragonRoom.get()) room->transform().SetPosition({_stageSpacing * (_activeStage + 1), 0, 0});
}
