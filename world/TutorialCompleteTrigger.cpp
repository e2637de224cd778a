/*
 * Passes a touch on to the linked hint's Complete(), which ignores a hint not yet shown or already
 * completed.
 */
#include "world/TutorialCompleteTrigger.h"

#include "platform/content/content.h"
#include "world/TutorialTrigger.h"

REGISTER_COMPONENT(TutorialCompleteTrigger);

void TutorialCompleteTrigger::Reflect(engine::FieldReader& r) { r("_target", _target); }

void TutorialCompleteTrigger::OnTriggerEnter(engine::Collider&) {
    if (TutorialTrigger* target = _target.get()) target->Complete();
}
