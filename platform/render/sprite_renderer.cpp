#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/content/content.h"
#include "platform/render/render.h"
#include "platform/render/sprite.h"

namespace engine {

REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Reflect(FieldReader& r) {
    r("sprite", sprite);
    r("color", color);
    r("flipX", flipX);
    r("flipY", flipY);
    r("sortingOrder", sortingOrder);
    r("materialTint", materialTint);
    r("additive", additive);
    ReadNamedEnum(r, "drawMode", drawMode, {{"Simple", SpriteDrawMode::Simple}, {"Tiled", SpriteDrawMode::Tiled}});
    r("size", size);
}

namespace {

// One rectangle in the object's units with the part of the texture it shows.
void QueueRect(Renderer& r, const Affine2& toScreen, Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, Color color) {
    // Texture v runs down the image, world y up: the lower edge shows the bottom of the image.
    Vec2 corners[4] = {toScreen.Apply({lo.x, lo.y}), toScreen.Apply({hi.x, lo.y}), toScreen.Apply({hi.x, hi.y}),
                       toScreen.Apply({lo.x, hi.y})};
    Vec2 uvs[4] = {{uvLo.x, uvHi.y}, {uvHi.x, uvHi.y}, {uvHi.x, uvLo.y}, {uvLo.x, uvLo.y}};
    r.AddQuad(corners, uvs, color);
}

// True when the box from lo to hi, mapped to the screen, lies wholly outside it.
bool OffScreen(const Affine2& toScreen, Vec2 lo, Vec2 hi, Vec2 screen) {
    Vec2 c[4] = {toScreen.Apply(lo), toScreen.Apply({hi.x, lo.y}), toScreen.Apply(hi), toScreen.Apply({lo.x, hi.y})};
    float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return maxX < 0 || maxY < 0 || minX > screen.x || minY > screen.y;
}

}  // namespace

bool SpriteRenderer::Box(const Affine2& worldToScreen, Affine2& toScreen, Vec2& lo, Vec2& hi) const {
    if (!sprite || sprite->width <= 0 || sprite->height <= 0) return false;
    if (Multiply(color, materialTint).a <= 0) return false;
    Vec2 area = drawMode == SpriteDrawMode::Tiled ? size : sprite->WorldSize();
    if (area.x <= 0 || area.y <= 0) return false;
    toScreen = worldToScreen * transform().DrawMatrix();
    // Flips mirror the object's own axes, so the sprite turns about its pivot.
    if (flipX) { toScreen.a = -toScreen.a; toScreen.b = -toScreen.b; }
    if (flipY) { toScreen.c = -toScreen.c; toScreen.d = -toScreen.d; }
    lo = {-sprite->pivot.x * area.x, -sprite->pivot.y * area.y};
    hi = lo + area;
    return true;
}

bool SpriteRenderer::CacheHolds() const {
    const WorldBoxCache& c = cache_;
    if (!c.holds || c.sprite != sprite || c.size != size || c.drawMode != drawMode || c.flipX != flipX ||
        c.flipY != flipY)
        return false;
    const Transform* t = &transform();
    for (int i = 0; i < WorldBoxCache::kDepth; ++i, t = t->parent()) {
        if (c.chain[i] != t) return false;
        if (!t) return true;
        if (t->changeStamp() != c.stamps[i] || t->drawPoseHolds()) return false;
    }
    return false;
}

bool SpriteRenderer::MeetsView(const WorldBox& view) const {
    if (Multiply(color, materialTint).a <= 0) return false;
    if (CacheHolds()) return cache_.any && cache_.box.Meets(view);
    Affine2 toWorld;
    Vec2 lo, hi;
    WorldBoxCache& c = cache_;
    c.any = Box(Affine2{}, toWorld, lo, hi);
    if (c.any) {
        Vec2 p[4] = {toWorld.Apply(lo), toWorld.Apply({hi.x, lo.y}), toWorld.Apply(hi), toWorld.Apply({lo.x, hi.y})};
        c.box.min = {std::min({p[0].x, p[1].x, p[2].x, p[3].x}), std::min({p[0].y, p[1].y, p[2].y, p[3].y})};
        c.box.max = {std::max({p[0].x, p[1].x, p[2].x, p[3].x}), std::max({p[0].y, p[1].y, p[2].y, p[3].y})};
    }
    c.sprite = sprite;
    c.size = size;
    c.drawMode = drawMode;
    c.flipX = flipX;
    c.flipY = flipY;
    // A transform drawn at a draw pose moves without a change of its stamp: never kept then.
    c.holds = false;
    const Transform* t = &transform();
    for (int i = 0; i < WorldBoxCache::kDepth; ++i, t = t->parent()) {
        c.chain[i] = t;
        if (!t) {
            c.holds = true;
            break;
        }
        if (t->drawPoseHolds()) break;
        c.stamps[i] = t->changeStamp();
    }
    return c.any && c.box.Meets(view);
}

void SpriteRenderer::Draw(Renderer& renderer, const Affine2& worldToScreen) const {
    Affine2 toScreen;
    Vec2 lo, hi;
    if (!Box(worldToScreen, toScreen, lo, hi)) return;
    // Nothing to do when the whole box lies off screen.
    Vec2 screen = renderer.screenSize();
    if (OffScreen(toScreen, lo, hi, screen)) return;
    Color tint = Multiply(color, materialTint);
    Vec2 tile = sprite->WorldSize();
    Vec2 area = hi - lo;

    renderer.BeginSpriteBatch(sprite, additive ? BlendMode::Additive : BlendMode::Alpha);
    if (drawMode == SpriteDrawMode::Simple) {
        QueueRect(renderer, toScreen, lo, hi, {0, 0}, {1, 1}, tint);
    } else {
        // A cap keeps a mistyped size from stalling the frame with millions of tiles.
        int columns = std::clamp(static_cast<int>(std::ceil(area.x / tile.x - 1e-4f)), 1, 512);
        int rows = std::clamp(static_cast<int>(std::ceil(area.y / tile.y - 1e-4f)), 1, 512);
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < columns; ++col) {
                Vec2 a{lo.x + col * tile.x, lo.y + row * tile.y};
                Vec2 b{std::min(a.x + tile.x, hi.x), std::min(a.y + tile.y, hi.y)};
                // Long walls and floors reach far past the view: only tiles on screen are queued.
                if (OffScreen(toScreen, a, b, screen)) continue;
                // A cut tile shows the lower left part of the image, as if the box ended over it.
                float u = (b.x - a.x) / tile.x, v = (b.y - a.y) / tile.y;
                QueueRect(renderer, toScreen, a, b, {0, 1 - v}, {u, 1}, tint);
            }
        }
    }
}

}  // namespace engine
