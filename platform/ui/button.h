#pragma once
// A UI button: clicked when mouse button 0 or a finger goes down on it and comes up on it again.
// It tints the image on its own object while held or not interactable.
#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/pointer.h"

namespace engine {

class UIImage;

class UIButton : public Component {
public:
    bool interactable = true;
    Ref<UIImage> image;  // the button's picture; the image on its own object when left empty
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<std::function<void()>> onClick;

    void AddListener(std::function<void()> listener) { onClick.push_back(std::move(listener)); }
    // Runs the click listeners as a real click would.
    void Click();
    // Whether a screen point (window pixels) lies on the button's rectangle.
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    bool isHeld() const { return press_.held; }
    Color CurrentTint() const;

    void Reflect(FieldReader& r) override;
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override { press_.Reset(); }

private:
    UIPress press_;
};

}  // namespace engine
