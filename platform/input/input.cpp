#include "platform/input/input.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Room for more presses and fingers than a frame brings, so a press in play grows nothing.
Input::Input() {
    pressedList_.reserve(16);
    touches_.reserve(10);
}

void Input::BeginFrame() {
    pressed_.fill(false);
    released_.fill(false);
    anyPressed_ = false;
    focusLost_ = false;
    padRemoved_ = 0;
    pressedList_.clear();
}

void Input::SetKey(int code, bool down) {
    if (!Valid(code) || code == KeyCode::None) return;
    if (down && !held_[code]) {
        pressed_[code] = true;
        anyPressed_ = true;
        pressedList_.push_back(code);
    } else if (!down && held_[code]) {
        released_[code] = true;
    }
    held_[code] = down;
}

void Input::TouchDown(long fingerId, Vec2 position) {
    TouchUp(fingerId);
    touches_.push_back({fingerId, position});
    mouse_ = position;
    // A tap is a click: the first finger down presses mouse button 0, the last one up releases it.
    if (touches_.size() == 1) SetKey(KeyCode::Mouse0, true);
}

void Input::TouchMove(long fingerId, Vec2 position) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) t.position = position;
}

void Input::TouchUp(long fingerId) {
    auto it = std::remove_if(touches_.begin(), touches_.end(),
                             [&](const Touch& t) { return t.fingerId == fingerId; });
    bool removed = it != touches_.end();
    touches_.erase(it, touches_.end());
    if (removed && touches_.empty()) SetKey(KeyCode::Mouse0, false);
}

void Input::ReleaseAll() {
    for (int c = 0; c < KeyCode::Count; ++c)
        if (held_[c]) SetKey(c, false);
    touches_.clear();
    stick_ = {};
    sticks_.clear();
    axes_.fill(0.0f);
}

void Input::ConnectPad(int padId) {
    if (padSlots_.count(padId)) return;
    for (int slot = 1; slot <= 8; ++slot) {
        bool used = false;
        for (auto& [id, s] : padSlots_) used = used || s == slot;
        if (!used) {
            padSlots_[padId] = slot;
            return;
        }
    }
    // A ninth pad has no slot of its own; it still counts for "any pad".
}

void Input::DisconnectPad(int padId) {
    for (int b = 0; b < PadButton::Count; ++b) SetPadButton(padId, b, false);
    if (auto slot = padSlots_.find(padId); slot != padSlots_.end()) NotePadRemoved(slot->second);
    padSlots_.erase(padId);
    // Only this pad's stick lets go; another pad that is held keeps walking.
    sticks_.erase(padId);
    stick_ = sticks_.empty() ? Vec2{} : sticks_.rbegin()->second;
    axes_.fill(0.0f);
}

void Input::SetPadButton(int padId, int button, bool down) {
    if (button < 0 || button >= PadButton::Count) return;
    ConnectPad(padId);
    auto slot = padSlots_.find(padId);
    if (slot != padSlots_.end()) {
        SetKey(KeyCode::Joystick(slot->second, button), down);
        if (down) SetActivePad(slot->second);
    }
    // "Any pad" is held while any pad holds the button.
    bool any = down;
    if (!down)
        for (auto& [id, s] : padSlots_)
            if (id != padId && GetKey(KeyCode::Joystick(s, button))) any = true;
    SetKey(KeyCode::Joystick(0, button), any);
}

void Input::SetPadAxis(int padId, int axis, float value) {
    if (axis < 0 || axis >= PadAxis::Count || !std::isfinite(value)) return;
    ConnectPad(padId);
    value = std::clamp(value, -1.0f, 1.0f);
    axes_[axis] = value;
    // A resting stick is never quite at zero.
    auto dead = [](float v) { return std::fabs(v) < 0.25f ? 0.0f : v; };
    switch (axis) {
        case PadAxis::TriggerLeft: SetPadButton(padId, PadButton::LeftTrigger, value > 0.5f); break;
        case PadAxis::TriggerRight: SetPadButton(padId, PadButton::RightTrigger, value > 0.5f); break;
        case PadAxis::LeftX:
        case PadAxis::LeftY: {
            Vec2& stick = sticks_[padId];
            if (axis == PadAxis::LeftX) stick.x = dead(value);
            else stick.y = -dead(value);
            stick_ = stick;
            if (dead(value) != 0)
                if (auto slot = padSlots_.find(padId); slot != padSlots_.end()) SetActivePad(slot->second);
            break;
        }
        default: break;
    }
}

}  // namespace engine
