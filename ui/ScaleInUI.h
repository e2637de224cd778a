#pragma once
// A panel that grows from almost nothing to full size and shrinks back. Unlike the slide, the
// scale runs on game time: while the game is paused it waits.
#include "ui/BaseUI.h"

class ScaleInUI : public BaseUI {
public:
    // A hidden panel's scale; not 0, so the panel keeps a size to grow from.
    static constexpr float MIN_SCALE = 0.0001f;

    void Hide(bool instant) override;
    void Show(bool instant) override;
};
