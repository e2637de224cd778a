#pragma once
// A character the player can talk to or trade with. The player controller tells the one it stands
// next to when the player comes into and leaves its range; the Interact control calls Interact.
class IInteractable {
public:
    virtual ~IInteractable() = default;
    virtual bool CanInteract() = 0;
    virtual void Interact() = 0;
    virtual void OnInteractionRangeEntered() = 0;
    virtual void OnInteractionRangeExited() = 0;
};
