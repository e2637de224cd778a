#pragma once
// A UI picture: a sprite, or a plain rectangle of its colour, filling its object's rectangle.
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {

struct Sprite;
struct UIFrame;
class Renderer;

class UIImage : public Component {
public:
    Sprite* sprite = nullptr;  // null: a solid rectangle
    Color color{1, 1, 1, 1};   // tint; its alpha is the image's opacity
    bool preserveAspect = false;  // fit the sprite inside the rectangle instead of stretching it

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    void Reflect(FieldReader& r) override;
    void Draw(Renderer& renderer, const UIFrame& frame, Color tint) const;
};

}  // namespace engine
