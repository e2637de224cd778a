/*
 * Checks the pump from SDL event to Input state, with hand-built events for touch and focus and
 * SDL's virtual joysticks for pads. The pad tests follow one cycle: change the virtual device,
 * call BeginFrame to clear the last frame's presses, Poll, then read Input. They start the
 * controller subsystem before attaching a device and leave it again at the end, because SDL counts
 * each start.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/app/engine.h"
#include "platform/input/event_pump.h"
#include "tests/test_support.h"

namespace {

TEST(EventPump, KeysMapToTheFixedNumbering) {
    struct Case { int sdl; int code; };
    // Covers each way through the mapping: values passed straight on, table entries, both
    // function-key runs (F15 is 294 + 2 = 296) and a key without a code, which gives 0.
    for (Case c : {Case{SDLK_a, 97}, Case{SDLK_z, 122}, Case{SDLK_0, 48}, Case{SDLK_SPACE, 32}, Case{SDLK_ESCAPE, 27},
                   Case{SDLK_LEFT, 276}, Case{SDLK_RIGHT, 275}, Case{SDLK_UP, 273}, Case{SDLK_F1, 282},
                   Case{SDLK_F15, 296}, Case{SDLK_KP_0, 256}, Case{SDLK_KP_ENTER, 271}, Case{SDLK_LSHIFT, 304},
                   Case{SDLK_EQUALS, 61}, Case{SDLK_LEFTBRACKET, 91}, Case{SDLK_RGUI, 309}, Case{SDLK_AUDIOPLAY, 0}})
        EXPECT_EQ(engine::EventPump::KeyCodeForSdlKey(c.sdl), c.code) << SDL_GetKeyName(c.sdl);
}

TEST(EventPump, TouchScreensDoNotClickTwice) {
    engine::Engine e(TestEngineOptions());
    engine::EventPump pump(e);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    pump.Handle(finger);
    SDL_Event emulated{};
    emulated.type = SDL_MOUSEBUTTONDOWN;
    emulated.button.which = SDL_TOUCH_MOUSEID;
    // The right button makes a leak visible: the finger already holds mouse button 0, so an
    // emulated left click would change nothing that could be checked.
    emulated.button.button = SDL_BUTTON_RIGHT;
    pump.Handle(emulated);
    EXPECT_EQ(e.input.touchCount(), 1);
    EXPECT_TRUE(e.input.GetMouseButtonDown(0));   // the tap is the click
    EXPECT_FALSE(e.input.GetMouseButton(1));      // the emulated mouse event is ignored
}

TEST(EventPump, AGamepadReportsJoystickCodesForAnyAndForItsOwnSlot) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    engine::Engine e(TestEngineOptions());
    engine::EventPump pump(e);
    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    pump.Poll();  // the device-added event opens the pad
    // SDL finds a joystick by instance id only while it is open, so a non-null result also shows
    // that the pump opened it.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickUpdate();
    // Clears earlier presses, so the key-down checked below comes from the Poll that follows.
    e.input.BeginFrame();
    pump.Poll();
    // Slot 0 stands for any pad and slot 1 is this pad's own, the lowest free one; SetPadButton
    // sets both.
    EXPECT_TRUE(e.input.GetKey(engine::KeyCode::Joystick(0, SDL_CONTROLLER_BUTTON_LEFTSHOULDER)));
    EXPECT_TRUE(e.input.GetKeyDown(engine::KeyCode::Joystick(1, SDL_CONTROLLER_BUTTON_LEFTSHOULDER)));
    EXPECT_GT(e.input.leftStick().x, 0.9f);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0);
    SDL_JoystickUpdate();
    e.input.BeginFrame();
    pump.Poll();
    EXPECT_TRUE(e.input.GetKeyUp(engine::KeyCode::Joystick(0, SDL_CONTROLLER_BUTTON_LEFTSHOULDER)));
    SDL_JoystickDetachVirtual(device);
    pump.Poll();
    // The stick was never moved back; DisconnectPad drops its stored value, and with no other pad
    // left the result is zero.
    EXPECT_EQ(e.input.leftStick().x, 0.0f);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Two pads: pulling out the one not in use leaves the other's stick as it is; the pump tells
// which pad went and which one was in use, so the game can pause for the right one.
TEST(EventPump, UnpluggingOnePadNeverDisturbsAnother) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    engine::Engine e(TestEngineOptions());
    engine::EventPump pump(e);
    int first = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    int second = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(second, 0) << SDL_GetError();
    pump.Poll();
    SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(first));
    ASSERT_NE(pad, nullptr);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickUpdate();
    e.input.BeginFrame();
    pump.Poll();
    // Pads take slots in the order they connect, and a press or a stick outside the dead zone
    // makes its slot the active one.
    EXPECT_EQ(e.input.activePad(), 1);
    SDL_JoystickDetachVirtual(second);
    e.input.BeginFrame();
    pump.Poll();
    // The removal releases the second pad's buttons, and a release does not change the active pad,
    // so slot 1 stays active.
    EXPECT_EQ(e.input.padRemoved(), 2);
    EXPECT_GT(e.input.leftStick().x, 0.9f) << "the first pad still walks";
    EXPECT_TRUE(e.input.GetKey(engine::KeyCode::Joystick(0, SDL_CONTROLLER_BUTTON_A))) << "and still holds A";
    SDL_JoystickDetachVirtual(first);
    e.input.BeginFrame();
    pump.Poll();
    // Both are 1: removing a pad leaves activePad at the last slot used, which is how a game can
    // tell that the pad in use went.
    EXPECT_EQ(e.input.padRemoved(), e.input.activePad());
    EXPECT_EQ(e.input.leftStick().x, 0.0f);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST(EventPump, ALostWindowFocusIsToldForOneFrame) {
    engine::Engine e(TestEngineOptions());
    engine::EventPump pump(e);
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    e.input.BeginFrame();
    pump.Handle(lost);
    EXPECT_TRUE(e.input.focusLost());
    // The flag lasts until the next BeginFrame, even though no focus-gained event has come.
    e.input.BeginFrame();
    EXPECT_FALSE(e.input.focusLost());
}

}  // namespace
