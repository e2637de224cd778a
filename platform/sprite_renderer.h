#pragma once
// Draws one sprite at its object's transform. Game code sets the sprite, tint, flip and order.
#include "platform/math.h"
#include "platform/object.h"

struct Sprite;

class SpriteRenderer : public Component {
public:
    Sprite* sprite = nullptr;
    Color color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;  // higher draws on top
    // A swapped material is drawn as a tint multiplied into the colour ("flash white" and so on).
    Color materialTint{1, 1, 1, 1};
    bool additive = false;

    void SetSprite(Sprite* s) { sprite = s; }
    void Reflect(FieldReader& r) override;
};
