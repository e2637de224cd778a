#include "platform/input/input.h"

#include <algorithm>

namespace engine {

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
}

}  // namespace engine
