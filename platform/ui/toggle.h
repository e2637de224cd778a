#pragma once
// A UI on/off switch: a box with a check mark, flipped by a click.
#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/pointer.h"

namespace engine {

struct UIFrame;
class Renderer;

class UIToggle : public Component {
public:
    bool isOn = false;
    bool interactable = true;
    Color backgroundColor{0.15f, 0.15f, 0.18f, 1};
    Color checkColor{1, 1, 1, 1};
    std::vector<std::function<void(bool)>> onValueChanged;

    // Sets the state; the listeners hear of it when it changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn = on; }
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    void Reflect(FieldReader& r) override;
    void OnUpdate() override;
    void OnDisable() override { press_.Reset(); }
    void Draw(Renderer& renderer, const UIFrame& frame) const;

private:
    UIPress press_;
};

}  // namespace engine
