#pragma once
// Turns SDL's events into the engine's input state: keyboard, mouse, touch and gamepads.
#include <map>

#include "platform/input/gamepad.h"

union SDL_Event;

typedef struct _SDL_GameController SDL_GameController;

namespace engine {

class Engine;

class EventPump {
public:
    explicit EventPump(Engine& engine);
    ~EventPump();
    // Reads every pending event. Returns false when the window was asked to close.
    bool Poll();
    // The key code for an SDL key symbol, or 0.
    static int KeyCodeForSdlKey(int sdlKey);
    void Handle(const SDL_Event& e);
    // Gamepad buttons: the SDL button index is the joystick button number; triggers are 15 and 16.
    static constexpr int kLeftTriggerButton = PadButton::LeftTrigger;
    static constexpr int kRightTriggerButton = PadButton::RightTrigger;

private:
    Engine& engine_;
    std::map<int, SDL_GameController*> pads_;  // by joystick instance id
    bool quit_ = false;
};

}  // namespace engine
