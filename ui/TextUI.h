#pragma once
// A text label whose authored text is its format string. Fades arrive with the interface work;
// for now a fade-out hides the label when it ends.
#include <functional>

#include "platform/object.h"

class TextUI : public Component {
public:
    void FadeOut(float time, float delay, std::function<void()> onComplete);
};
