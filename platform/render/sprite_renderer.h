#pragma once
// Draws one sprite at its object's transform. Game code sets the sprite, tint, flip and order.
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/drawable_list.h"

namespace engine {

struct Sprite;
class Renderer;

// An axis-aligned box in world units.
struct WorldBox {
    Vec2 min, max;
    bool Meets(const WorldBox& o) const { return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y; }
};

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

    SpriteRenderer() = default;
    ~SpriteRenderer() override { DrawableList::Leave(drawSlot_); }

    void SetSprite(Sprite* s) { sprite = s; }
    void Reflect(FieldReader& r) override;
    void OnCreate() override { JoinDrawables(this, DrawableKind::Sprite, drawSlot_); }
    void OnDestroy() override { DrawableList::Leave(drawSlot_); }

    // Whether the sprite's box in the world meets `view`, a world box around what the camera
    // shows (a quick test that may let through a sprite just off screen, never leave one out).
    bool MeetsView(const WorldBox& view) const;
    // Queues the sprite's triangles; worldToScreen maps world units to screen pixels.
    void Draw(Renderer& renderer, const Affine2& worldToScreen) const;

private:
    // The sprite's box in its own units and the matrix from them to the screen; false when
    // there is nothing to draw.
    bool Box(const Affine2& worldToScreen, Affine2& toScreen, Vec2& lo, Vec2& hi) const;
    // The box in the world as last worked out, and what it was worked out from: most sprites
    // stand still, so most frames it holds and no matrix is made.
    struct WorldBoxCache {
        bool holds = false;
        bool any = false;  // false: nothing to draw
        WorldBox box;
        const Sprite* sprite = nullptr;
        Vec2 size;
        SpriteDrawMode drawMode = SpriteDrawMode::Simple;
        bool flipX = false, flipY = false;
        static constexpr int kDepth = 4;  // transforms deeper below a root are worked out every frame
        const Transform* chain[kDepth] = {};
        unsigned stamps[kDepth] = {};
    };
    bool CacheHolds() const;
    mutable WorldBoxCache cache_;
    DrawableSlot drawSlot_;
};

}  // namespace engine
