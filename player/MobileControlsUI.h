#pragma once
// The on-screen touch panel: hold buttons to walk and turn the sword, and a checkpoint button;
// an interact button while a character is in range and a drink button while a potion is held.
// The player controller takes its input from here exactly while this panel's object is active.
#include "platform/core/object.h"
#include "platform/ui/button.h"

// A button that is held while at least one finger lies on it, whichever finger pressed first;
// several buttons can be held at once with several fingers.
class HoldableButton : public engine::UIButton {
public:
    bool _pressed = false;
    bool Pressed() const;
};

class MobileControlsUI : public engine::Component {
public:
    static inline MobileControlsUI* Instance = nullptr;
    engine::Ref<HoldableButton> _moveLeft;
    engine::Ref<HoldableButton> _moveRight;
    engine::Ref<HoldableButton> _swordLeft;
    engine::Ref<HoldableButton> _swordRight;
    engine::Ref<engine::UIButton> _checkpointButton;  // its click returns to the last checkpoint
    engine::Ref<engine::UIButton> _interactButton;
    engine::Ref<engine::UIButton> _drinkButton;

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void Checkpoint();
    void Interact();
    void Drink();
    static bool IsMobile() { return true; }
};

// Switches the touch panel on where there is a touch screen (or --touch asks for it) and off
// elsewhere, before the panel is created.
class TouchControlsSwitch : public engine::Component {
public:
    engine::Ref<engine::GameObject> _panel;
    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
};
