#include "ui/MenuInput.h"

#include <cmath>

#include "platform/input/input.h"

namespace MenuInput {

namespace {
constexpr float kStickPush = 0.5f;

// -1, 0 or +1 for one stick axis, counted only on the frame it is pushed past the threshold.
int StickStep(float value, float& held) {
    int now = value > kStickPush ? 1 : value < -kStickPush ? -1 : 0;
    int step = now != 0 && now != static_cast<int>(held) ? now : 0;
    held = static_cast<float>(now);
    return step;
}
}  // namespace

Actions Read(const engine::Input& in, engine::Vec2& stickHeld) {
    using namespace engine::KeyCode;
    Actions a;
    if (in.GetKeyDown(UpArrow) || in.GetKeyDown(PAD_UP)) a.vertical = -1;
    if (in.GetKeyDown(DownArrow) || in.GetKeyDown(PAD_DOWN)) a.vertical = 1;
    if (in.GetKeyDown(LeftArrow) || in.GetKeyDown(PAD_LEFT)) a.horizontal = -1;
    if (in.GetKeyDown(RightArrow) || in.GetKeyDown(PAD_RIGHT)) a.horizontal = 1;
    engine::Vec2 stick = in.leftStick();
    // The stick's y is up; a list runs down.
    if (int step = StickStep(-stick.y, stickHeld.y)) a.vertical = step;
    if (int step = StickStep(stick.x, stickHeld.x)) a.horizontal = step;
    a.confirm = in.GetKeyDown(Return) || in.GetKeyDown(271) || in.GetKeyDown(Space) || in.GetKeyDown(PAD_A);
    a.back = in.GetKeyDown(Escape) || in.GetKeyDown(PAD_B);
    return a;
}

}  // namespace MenuInput
