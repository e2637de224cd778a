#include "world/BlackSmith.h"

#include "characters/DialogUI.h"
#include "core/Singleton.h"
#include "core/StageManager.h"
#include "platform/app/engine.h"
#include "platform/content/content.h"

REGISTER_COMPONENT(BlackSmith);

void BlackSmith::Reflect(engine::FieldReader& r) {
    BaseNpcActor::Reflect(r);
    r("_growthLineTime", _growthLineTime);
}

void BlackSmith::OnCreate() {
    if (!ClaimInstance(Instance, this)) return;
    BaseNpcActor::OnCreate();
}

void BlackSmith::OnDestroy() {
    ReleaseInstance(Instance, this);
    BaseNpcActor::OnDestroy();
}

void BlackSmith::ShowGrowthLine(const std::string& text) {
    ShowDialog(text);
    _growthLineTimer = _growthLineTime;
}

namespace {
// The respawn at the end of a stage puts the player next to him before his line is due.
bool StageEndRunning() { return StageManager::Instance && StageManager::Instance->_stageComplete; }
}  // namespace

void BlackSmith::OnInteractionRangeEntered() {
    _playerInRange = true;
    if (holdsGrowthLine() || StageEndRunning()) return;
    BaseNpcActor::OnInteractionRangeEntered();
}

void BlackSmith::OnInteractionRangeExited() {
    _playerInRange = false;
    if (holdsGrowthLine() || StageEndRunning()) return;
    BaseNpcActor::OnInteractionRangeExited();
}

void BlackSmith::ControlledUpdate() {
    BaseNpcActor::ControlledUpdate();
    if (!holdsGrowthLine()) return;
    _growthLineTimer -= engine::DeltaTime();
    // A player who has walked on by now no longer hears him.
    if (!holdsGrowthLine() && !_playerInRange)
        if (DialogUI* bubble = _dialogUI.get()) bubble->Hide();
}
