#pragma once
// Input state as game code reads it: held, pressed this frame, released this frame, by key code.
// Back ends (the SDL event pump, the scripted input of a headless run) write into it.
#include <array>
#include <map>
#include <vector>

#include "platform/input/gamepad.h"
#include "platform/input/keycodes.h"
#include "platform/core/math.h"

namespace engine {

struct Touch {
    long fingerId = 0;
    Vec2 position;  // screen pixels, origin at the top left
};

class Input {
public:
    Input();

    // --- reading ---
    bool GetKey(int code) const { return Valid(code) && held_[code]; }
    bool GetKeyDown(int code) const { return Valid(code) && pressed_[code]; }
    bool GetKeyUp(int code) const { return Valid(code) && released_[code]; }
    bool anyKeyDown() const { return anyPressed_; }
    // Every key's held state, by code.
    const std::array<bool, KeyCode::Count>& heldKeys() const { return held_; }
    bool GetMouseButton(int button) const { return GetKey(KeyCode::Mouse0 + button); }
    bool GetMouseButtonDown(int button) const { return GetKeyDown(KeyCode::Mouse0 + button); }
    Vec2 mousePosition() const { return mouse_; }  // screen pixels
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_[index]; }
    const std::vector<Touch>& touches() const { return touches_; }
    // Gamepad stick, -1..1 per axis, y up; the pump also turns it into walk keys.
    Vec2 leftStick() const { return stick_; }
    // The gamepad that gave the latest input (1..8), or 0 before any pad was used.
    int activePad() const { return activePad_; }
    // This frame: the window lost the focus; a pad (its slot) was unplugged, or 0.
    bool focusLost() const { return focusLost_; }
    int padRemoved() const { return padRemoved_; }
    // The codes that went down this frame, in the order they came.
    const std::vector<int>& pressedThisFrame() const { return pressedList_; }
    // The last value any pad gave an axis (PadAxis), -1..1 as the pad reports it (y down).
    float padAxis(int axis) const { return axis >= 0 && axis < PadAxis::Count ? axes_[axis] : 0.0f; }

    // --- writing (back ends) ---
    // Starts a new frame: presses and releases of the last frame are forgotten.
    void BeginFrame();
    void SetKey(int code, bool down);
    void SetMousePosition(Vec2 p) { mouse_ = p; }
    void SetStick(Vec2 s) { stick_ = s; }
    void SetActivePad(int slot) { activePad_ = slot; }
    void NoteFocusLost() { focusLost_ = true; }
    void NotePadRemoved(int slot) { padRemoved_ = slot; }
    // A finger down also counts as a press of mouse button 0, so taps work as clicks.
    void TouchDown(long fingerId, Vec2 position);
    void TouchMove(long fingerId, Vec2 position);
    void TouchUp(long fingerId);
    void ReleaseAll();
    // Gamepads, by an id the back end chooses (SDL's instance id for a real pad). A pad takes the
    // lowest free slot 1..8 when it connects or first reports; joystick 0 is "any pad". A real pad
    // and an input file's pad both come in here, so they play alike.
    void ConnectPad(int padId);
    void DisconnectPad(int padId);
    void SetPadButton(int padId, int button, bool down);
    void SetPadAxis(int padId, int axis, float value);

private:
    static bool Valid(int code) { return code >= 0 && code <= KeyCode::Max; }
    std::array<bool, KeyCode::Count> held_{};
    std::array<bool, KeyCode::Count> pressed_{};
    std::array<bool, KeyCode::Count> released_{};
    bool anyPressed_ = false;
    Vec2 mouse_{};
    Vec2 stick_{};
    int activePad_ = 0;
    bool focusLost_ = false;
    int padRemoved_ = 0;
    std::vector<int> pressedList_;
    std::array<float, PadAxis::Count> axes_{};
    std::map<int, int> padSlots_;  // pad id -> slot 1..8
    std::map<int, Vec2> sticks_;   // each pad's own left stick, by pad id
    std::vector<Touch> touches_;
};

}  // namespace engine
