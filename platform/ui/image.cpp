#include "platform/ui/image.h"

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
        Vec2 fit = size.x / size.y > aspect ? Vec2{size.y * aspect, size.y} : Vec2{size.x, size.x / aspect};
        Vec2 centre = (box.min + box.max) * 0.5f;
        box = {centre - fit * 0.5f, centre + fit * 0.5f};
    }
    const Affine2& m = frame.toScreen;
    Vec2 corners[4] = {m.Apply(box.min), m.Apply({box.max.x, box.min.y}), m.Apply(box.max),
                       m.Apply({box.min.x, box.max.y})};
    static const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    renderer.BeginSpriteBatch(sprite, BlendMode::Alpha);
    renderer.AddQuad(corners, uvs, c);
}

}  // namespace engine
