/*
 * Turns an image into quads in screen space. Draw settles the tint and the box in the object's own
 * units, then maps the corners through the frame's toScreen, so a turned or scaled object needs no
 * special case. A sprite with a border goes on to DrawSliced, which adds up to nine quads in one
 * batch; anything else is a single quad.
 */
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/content/content.h"
#include "platform/render/render.h"
#include "platform/render/sprite.h"
#include "platform/ui/rect.h"

namespace engine {

REGISTER_COMPONENT(UIImage);

void UIImage::Reflect(FieldReader& r) {
    r("sprite", sprite);
    r("color", color);
    r("preserveAspect", preserveAspect);
    r("sliceBorder", sliceBorder);
    r("sliceScale", sliceScale);
}

bool UIImage::ContainsScreenPoint(Vec2 screenPoint) const { return UIContainsScreenPoint(gameObject(), screenPoint); }

void UIImage::Draw(Renderer& renderer, const UIFrame& frame, Color tint) const {
    Color c = Multiply(color, tint);
    c.a *= frame.alpha;
    if (c.a <= 0) return;
    UIBox box = frame.box;
    if (preserveAspect && sprite && sprite->width > 0 && sprite->height > 0) {
        Vec2 size = box.size();
        float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
        // The tighter side decides: a 200x100 sprite (aspect 2) in a 300x300 box (1) keeps the
        // width and becomes 300x150.
        Vec2 fit = size.x / size.y > aspect ? Vec2{size.y * aspect, size.y} : Vec2{size.x, size.x / aspect};
        Vec2 centre = (box.min + box.max) * 0.5f;
        box = {centre - fit * 0.5f, centre + fit * 0.5f};
    }
    const Affine2& m = frame.toScreen;
    if (sprite && sliceBorder > 0 && !preserveAspect && sprite->width > 0 && sprite->height > 0) {
        DrawSliced(renderer, m, box, c);
        return;
    }
    Vec2 corners[4] = {m.Apply(box.min), m.Apply({box.max.x, box.min.y}), m.Apply(box.max),
                       m.Apply({box.min.x, box.max.y})};
    // The first corner is the box's lower left, so it takes v = 1, the sprite's bottom row.
    static const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    renderer.BeginSpriteBatch(sprite, BlendMode::Alpha);
    renderer.AddQuad(corners, uvs, c);
}

void UIImage::DrawSliced(Renderer& renderer, const Affine2& m, const UIBox& box, Color c) const {
    // Capped at half the shorter sprite side so that opposite cuts can't cross: a 20x40 sprite
    // with border 16 uses 10, giving u = 0.5 and v = 0.25.
    float border = std::min(sliceBorder, 0.5f * static_cast<float>(std::min(sprite->width, sprite->height)));
    Vec2 size = box.size();
    float side = border * std::max(sliceScale, 0.0f);
    // A rectangle too small for two corners shrinks them alike, so they still meet in a curve.
    if (side > 0) side = std::min({side, size.x * 0.5f, size.y * 0.5f});
    float u = border / static_cast<float>(sprite->width), v = border / static_cast<float>(sprite->height);
    const float xs[4] = {box.min.x, box.min.x + side, box.max.x - side, box.max.x};
    const float ys[4] = {box.min.y, box.min.y + side, box.max.y - side, box.max.y};
    const float us[4] = {0, u, 1 - u, 1};
    const float vs[4] = {1, 1 - v, v, 0};  // the image's rows run down, the rectangle's y up
    renderer.BeginSpriteBatch(sprite, BlendMode::Alpha);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Corners that meet leave no middle column or row, and a sliceScale of 0 leaves only
            // the middle piece.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Vec2 corners[4] = {m.Apply({xs[i], ys[j]}), m.Apply({xs[i + 1], ys[j]}), m.Apply({xs[i + 1], ys[j + 1]}),
                               m.Apply({xs[i], ys[j + 1]})};
            Vec2 uvs[4] = {{us[i], vs[j]}, {us[i + 1], vs[j]}, {us[i + 1], vs[j + 1]}, {us[i], vs[j + 1]}};
            renderer.AddQuad(corners, uvs, c);
        }
}

}  // namespace engine
