#pragma once
// The on-screen touch panel: hold buttons to walk and turn the sword, and a checkpoint button.
// The player controller takes its input from here exactly while this panel's object is active.
#include "platform/core/object.h"
#include "platform/ui/button.h"

// A button that is held while at least one finger lies on it, whichever finger pressed first;
// several buttons can be held at once with several fingers.
class HoldableButton : public UIButton {
public:
    bool _pressed = false;
    bool Pressed() const;
};

class MobileControlsUI : public Component {
public:
    static inline MobileControlsUI* Instance = nullptr;
    Ref<HoldableButton> _moveLeft;
    Ref<HoldableButton> _moveRight;
    Ref<HoldableButton> _swordLeft;
    Ref<HoldableButton> _swordRight;
    Ref<UIButton> _checkpointButton;  // its click returns to the last checkpoint

    void Reflect(FieldReader& r) override;
    void OnCreate() override;
    void OnDestroy() override;
    void Checkpoint();
    static bool IsMobile() { return true; }
};

// Switches the touch panel on where there is a touch screen (or --touch asks for it) and off
// elsewhere, before the panel is created.
class TouchControlsSwitch : public Component {
public:
    Ref<GameObject> _panel;
    void Reflect(FieldReader& r) override;
    void OnCreate() override;
};
