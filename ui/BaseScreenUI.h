#pragma once
// A screen that slides between its place and a point off the screen. The slide ignores the time
// scale, so screens still come and go while the game is paused.
#include "platform/core/math.h"
#include "ui/BaseUI.h"

class BaseScreenUI : public BaseUI {
public:
    // The reference screen that `_outPos` is measured in.
    static constexpr engine::Vec2 SCREEN_SIZE{700, 700};

    engine::Vec3 _outPos{0, 1, 0};       // direction of the off-screen point, in screen sizes
    engine::Vec3 _originalPos{0, 0, 0};  // the on-screen local position

    void Reflect(engine::FieldReader& r) override;
    void Init() override;
    void Hide(bool instant) override;
    void Show(bool instant) override;

    // Where a hidden screen rests; `_outPos`'s z plays no part.
    engine::Vec3 OffScreenPoint() const { return {_outPos.x * SCREEN_SIZE.x, _outPos.y * SCREEN_SIZE.y, 0}; }
};
