#pragma once
// A horizontal UI slider from 0 at the left to 1 at the right, dragged with the mouse or a finger.
#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {

struct UIFrame;
class Renderer;

class UISlider : public Component {
public:
    float value = 0;  // 0..1
    bool interactable = true;
    Color backgroundColor{0.15f, 0.15f, 0.18f, 1};
    Color fillColor{0.55f, 0.75f, 0.95f, 1};
    Color handleColor{1, 1, 1, 1};
    float handleWidth = 0;  // reference pixels; 0: as wide as the slider is tall
    std::vector<std::function<void(float)>> onValueChanged;
    std::vector<std::function<void()>> onEndDrag;  // when the pointer that moved it lets go

    // Sets the value (clamped to 0..1); the listeners hear of it when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v) { value = Clamp01(v); }
    bool dragging() const { return dragging_; }
    // The value a pointer at this screen point asks for.
    float ValueAtScreenPoint(Vec2 screenPoint) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    void Reflect(FieldReader& r) override;
    void OnUpdate() override;
    void OnDisable() override { dragging_ = false; }
    void Draw(Renderer& renderer, const UIFrame& frame) const;

private:
    bool dragging_ = false;
    long pointerId_ = 0;
};

}  // namespace engine
