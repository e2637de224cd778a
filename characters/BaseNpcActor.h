#pragma once
// A friendly character: it fidgets with idle flavour animations at random intervals, says a line
// from its dialog data when the player comes into its range and falls silent when the player
// leaves. Its range is a trigger area on its own object, on a layer only the hero's body meets.
#include <vector>

#include "entities/BaseActor.h"
#include "player/IInteractable.h"

class SpriteAnimData;

class BaseNpcActor : public BaseActor, public IInteractable {
public:
    std::vector<SpriteAnimData*> _flavorAnims;
    float _minFlavorAnimTime = 2;
    float _maxFlavorAnimTime = 5;
    std::vector<SpriteAnimData*> _interactAnims;
    float _flavorAnimTimer = 0;

    void Reflect(engine::FieldReader& r) override;

    bool CanInteract() override { return true; }
    void Interact() override;
    void OnInteractionRangeEntered() override;
    void OnInteractionRangeExited() override;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // The controller must never be left holding a character that is gone.
    void OnDestroy() override;

protected:
    void ControlledUpdate() override;
};
