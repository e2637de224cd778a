#pragma once
// Draws one sprite at its object's transform. Game code sets the sprite, tint, flip and order.
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {

struct Sprite;
class Renderer;

enum class SpriteDrawMode {
    Simple,  // the sprite once, at its natural size
    Tiled,   // the sprite repeated over `size`, cut off at the far edges
};

class SpriteRenderer : public Component {
public:
    Sprite* sprite = nullptr;
    Color color{1, 1, 1, 1};
    bool flipX = false;  // mirrored about the pivot
    bool flipY = false;
    int sortingOrder = 0;  // higher draws on top
    // A swapped material is drawn as a tint multiplied into the colour ("flash white" and so on).
    Color materialTint{1, 1, 1, 1};
    bool additive = false;
    // Tiled mode fills a box of `size` world units (before the object's scale) whose corner is
    // placed by the sprite's pivot; whole tiles start at the lower left corner.
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1, 1};

    void SetSprite(Sprite* s) { sprite = s; }
    void Reflect(FieldReader& r) override;

    // Queues the sprite's triangles; worldToScreen maps world units to screen pixels.
    void Draw(Renderer& renderer, const Affine2& worldToScreen) const;
};

}  // namespace engine
