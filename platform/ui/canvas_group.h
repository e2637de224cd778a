#pragma once
// Fades a whole UI subtree at once: its alpha multiplies into every widget under it.
#include "platform/core/object.h"

namespace engine {

class UICanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;  // false: buttons, sliders and toggles under it ignore pointers

    void Reflect(FieldReader& r) override;
};

}  // namespace engine
