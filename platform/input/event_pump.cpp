/*
 * Drains SDL's event queue in Poll and passes each event to Handle, which writes it into the
 * engine's Input as key codes, pointer and finger positions, pad buttons and axes. Window events
 * and types without a case here go to the renderer. Input derives presses and releases from
 * changes of state, so Input::BeginFrame has to run before Poll; the other way round it would wipe
 * what was just read. The pump owns one open controller handle per instance id in pads_, from the
 * device-added event until removal or its own destruction.
 */
#include "platform/input/event_pump.h"

#include <SDL.h>

#include <cmath>

#include "platform/app/engine.h"
#include "platform/render/render.h"

namespace engine {

// Opens no pad itself: when the subsystem starts, SDL queues a device-added event for each pad
// already plugged in, and Handle opens it. The hint lets pads report while the window is in the
// background.
EventPump::EventPump(Engine& engine) : engine_(engine) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (!(SDL_WasInit(SDL_INIT_GAMECONTROLLER) & SDL_INIT_GAMECONTROLLER)) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

EventPump::~EventPump() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

// Printable keys keep their ASCII value, while keys such as the arrows, which have large SDL
// values, go through the table. Handle drops a key whose result is 0.
int EventPump::KeyCodeForSdlKey(int k) {
    if (k >= SDLK_a && k <= SDLK_z) return k;  // letters are their lower-case ASCII codes
    if ((k >= 32 && k <= 64) || (k >= 91 && k <= 96) || (k >= 123 && k <= 127)) return k;
    switch (k) {
        case SDLK_BACKSPACE: return 8;
        case SDLK_TAB: return 9;
        case SDLK_CLEAR: return 12;
        case SDLK_RETURN: return 13;
        case SDLK_PAUSE: return 19;
        case SDLK_ESCAPE: return 27;
        case SDLK_KP_0: return 256;
        case SDLK_KP_1: return 257;
        case SDLK_KP_2: return 258;
        case SDLK_KP_3: return 259;
        case SDLK_KP_4: return 260;
        case SDLK_KP_5: return 261;
        case SDLK_KP_6: return 262;
        case SDLK_KP_7: return 263;
        case SDLK_KP_8: return 264;
        case SDLK_KP_9: return 265;
        case SDLK_KP_PERIOD: return 266;
        case SDLK_KP_DIVIDE: return 267;
        case SDLK_KP_MULTIPLY: return 268;
        case SDLK_KP_MINUS: return 269;
        case SDLK_KP_PLUS: return 270;
        case SDLK_KP_ENTER: return 271;
        case SDLK_KP_EQUALS: return 272;
        case SDLK_UP: return 273;
        case SDLK_DOWN: return 274;
        case SDLK_RIGHT: return 275;
        case SDLK_LEFT: return 276;
        case SDLK_INSERT: return 277;
        case SDLK_HOME: return 278;
        case SDLK_END: return 279;
        case SDLK_PAGEUP: return 280;
        case SDLK_PAGEDOWN: return 281;
        case SDLK_NUMLOCKCLEAR: return 300;
        case SDLK_CAPSLOCK: return 301;
        case SDLK_SCROLLLOCK: return 302;
        case SDLK_RSHIFT: return 303;
        case SDLK_LSHIFT: return 304;
        case SDLK_RCTRL: return 305;
        case SDLK_LCTRL: return 306;
        case SDLK_RALT: return 307;
        case SDLK_LALT: return 308;
        case SDLK_RGUI: return 309;
        case SDLK_LGUI: return 310;
        case SDLK_MODE: return 313;
        case SDLK_HELP: return 315;
        case SDLK_PRINTSCREEN: return 316;
        case SDLK_SYSREQ: return 317;
        case SDLK_MENU: return 319;
        default: break;
    }
    // SDL numbers F1 to F12 and F13 onwards in two separate runs, so each needs its own base: F5
    // gives 282 + 4 = 286, F12 gives 293 and F13 continues at 294.
    if (k >= SDLK_F1 && k <= SDLK_F12) return 282 + (k - SDLK_F1);
    if (k >= SDLK_F13 && k <= SDLK_F15) return 294 + (k - SDLK_F13);
    return 0;
}

// Our numbering is SDL's, so its events pass straight through.
static_assert(PadButton::A == SDL_CONTROLLER_BUTTON_A && PadButton::DpadRight == SDL_CONTROLLER_BUTTON_DPAD_RIGHT &&
              PadButton::LeftShoulder == SDL_CONTROLLER_BUTTON_LEFTSHOULDER && PadButton::Start == SDL_CONTROLLER_BUTTON_START);
static_assert(PadAxis::LeftX == SDL_CONTROLLER_AXIS_LEFTX && PadAxis::TriggerRight == SDL_CONTROLLER_AXIS_TRIGGERRIGHT &&
              PadAxis::Count == SDL_CONTROLLER_AXIS_MAX);

void EventPump::Handle(const SDL_Event& e) {
    Input& in = engine_.input;
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            // Repeats are left out so that holding F11 toggles once. F11 still goes on to SetKey,
            // as code 292.
            if (down && !e.key.repeat) {
                bool altEnter = e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT);
                if (e.key.keysym.sym == SDLK_F11 || altEnter) {
                    engine_.renderer().ToggleFullscreen();
                    if (altEnter) break;  // Return is not also a game key here
                }
            }
            // SetKey ignores a repeat of a held key, but after Input::ReleaseAll a repeat would
            // count as a new press.
            if (e.key.repeat) break;
            int code = KeyCodeForSdlKey(e.key.keysym.sym);
            if (code) in.SetKey(code, down);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touch screens send both; we use the touch
            int index = -1;
            // SDL orders the buttons left, middle, right, the game left, right, middle, so the
            // index is chosen case by case. An unlisted button keeps -1 and only moves the
            // pointer.
            switch (e.button.button) {
                case SDL_BUTTON_LEFT: index = 0; break;
                case SDL_BUTTON_RIGHT: index = 1; break;
                case SDL_BUTTON_MIDDLE: index = 2; break;
                case SDL_BUTTON_X1: index = 3; break;
                case SDL_BUTTON_X2: index = 4; break;
                default: break;
            }
            in.SetMousePosition({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            if (index >= 0) in.SetKey(KeyCode::Mouse0 + index, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            in.SetMousePosition({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions come normalised to the window.
            Vec2 size = engine_.renderer().screenSize();
            // On a window 1920 wide, an x of 0.5 becomes pixel 960.
            Vec2 p{e.tfinger.x * size.x, e.tfinger.y * size.y};
            long id = static_cast<long>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) in.TouchDown(id, p);
            else if (e.type == SDL_FINGERMOTION) in.TouchMove(id, p);
            else in.TouchUp(id);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // Here `which` is a device index, but in the removed event it is an instance id, so
            // the id is read from the opened pad to serve as the key.
            SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
            if (!pad) break;
            int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // SDL counts opens of the same pad, so this close drops only the second reference and
            // the handle in pads_ stays valid.
            if (pads_.count(id)) { SDL_GameControllerClose(pad); break; }
            pads_[id] = pad;
            in.ConnectPad(id);
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            int id = e.cdevice.which;
            in.DisconnectPad(id);
            if (auto it = pads_.find(id); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            in.SetPadButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // The lowest raw value, -32768, comes out just below -1; SetPadAxis clamps it.
            in.SetPadAxis(e.caxis.which, e.caxis.axis, e.caxis.value / 32767.0f);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) in.NoteFocusLost();
            engine_.renderer().HandleWindowEvent(e);
            break;
        default:
            engine_.renderer().HandleWindowEvent(e);
            break;
    }
}

// Events queued behind SDL_QUIT are still handled. Nothing resets quit_, so once it is set each
// later call returns false too.
bool EventPump::Poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    return !quit_;
}

}  // namespace engine
