#include "player/IInteractable.h"
#include "player/PlayerController.h"

// Setting the same target again makes it leave and come back, so its line shows anew.
// A target destroyed meanwhile is not told anything.
void PlayerController::SetInteractionTarget(IInteractable* target) {
    if (IInteractable* current = interactionTarget()) current->OnInteractionRangeExited();
    _interactionTarget = target;
    _interactionTargetLife.Reset(dynamic_cast<engine::Component*>(target));
    _interactionTargetInRange = target != nullptr;
    if (target) target->OnInteractionRangeEntered();
}

// The target is told, but stays the current one: the next SetInteractionTarget tells it once more.
// It is out of range from then on: the Interact control and its touch button leave it alone.
void PlayerController::RemoveInteractionTarget(IInteractable* target) {
    if (!target) return;
    if (target == _interactionTarget) _interactionTargetInRange = false;
    target->OnInteractionRangeExited();
}

void PlayerController::Interact() {
    IInteractable* target = targetInRange();
    if (target && target->CanInteract()) target->Interact();
}
