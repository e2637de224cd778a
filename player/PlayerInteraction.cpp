#include "player/IInteractable.h"
#include "player/PlayerController.h"

// Setting the same target again makes it leave and come back, so its line shows anew.
void PlayerController::SetInteractionTarget(IInteractable* target) {
    if (_interactionTarget) _interactionTarget->OnInteractionRangeExited();
    _interactionTarget = target;
    if (target) target->OnInteractionRangeEntered();
}

// The target is told, but stays the current one: the next SetInteractionTarget tells it once more.
void PlayerController::RemoveInteractionTarget(IInteractable* target) {
    if (target) target->OnInteractionRangeExited();
}
