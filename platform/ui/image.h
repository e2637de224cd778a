#pragma once
// A UI picture: a sprite, or a plain rectangle of its colour, filling its object's rectangle.
// A sprite with a slice border is drawn in nine pieces: its corners keep their shape, its edges
// stretch along and its middle both ways, so a frame keeps a clean outline at any size.
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {

struct Sprite;
struct UIFrame;
struct UIBox;
class Renderer;

class UIImage : public Component {
public:
    Sprite* sprite = nullptr;  // null: a solid rectangle
    Color color{1, 1, 1, 1};   // tint; its alpha is the image's opacity
    bool preserveAspect = false;  // fit the sprite inside the rectangle instead of stretching it
    float sliceBorder = 0;        // sprite pixels at every side drawn unstretched; 0: none
    float sliceScale = 1;         // reference pixels per sprite pixel in the corners

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    void Reflect(FieldReader& r) override;
    void Draw(Renderer& renderer, const UIFrame& frame, Color tint) const;

private:
    void DrawSliced(Renderer& renderer, const Affine2& m, const UIBox& box, Color c) const;
};

}  // namespace engine
