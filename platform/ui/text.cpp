#include "platform/ui/text.h"

#include <SDL.h>

#include <cmath>

#include "platform/content/content.h"
#include "platform/render/render.h"
#include "platform/ui/rect.h"

namespace engine {

REGISTER_COMPONENT(UIText);

namespace {

bool SameLook(const TextStyle& a, const TextStyle& b) {
    return a.fontPixels == b.fontPixels && a.referenceScale == b.referenceScale && a.bold == b.bold &&
           a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
           a.alignment == b.alignment && a.lineWidth == b.lineWidth && a.wrap == b.wrap && a.rich == b.rich &&
           a.lineSpacing == b.lineSpacing;
}

}  // namespace

UIText::~UIText() { Release(); }

void UIText::Release() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    textureOwner_ = nullptr;
    textureWidth_ = textureHeight_ = 0;
}

void UIText::Reflect(FieldReader& r) {
    r("text", text);
    r("fontSize", fontSize);
    r("color", color);
    ReadNamedEnum(r, "alignment", alignment,
                  {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}});
    ReadNamedEnum(r, "verticalAlignment", verticalAlignment,
                  {{"Top", TextVerticalAlignment::Top},
                   {"Middle", TextVerticalAlignment::Middle},
                   {"Bottom", TextVerticalAlignment::Bottom}});
    r("bold", bold);
    r("wrap", wrap);
    r("richText", richText);
    r("lineSpacing", lineSpacing);
}

Vec2 UIText::renderedSize() const {
    if (!texture_ || cachedScale_ <= 0) return {};
    return {textureWidth_ / cachedScale_, textureHeight_ / cachedScale_};
}

void UIText::Draw(Renderer& renderer, const UIFrame& frame) {
    float opacity = color.a * frame.alpha;
    if (text.empty() || opacity <= 0 || frame.pixelScale <= 0) return;

    // Rendered at the canvas's pixel size, not the object's own scale: a panel growing into view
    // stretches one picture instead of rendering a new one every frame.
    TextStyle style;
    style.fontPixels = std::max(1, static_cast<int>(std::lround(fontSize * frame.pixelScale)));
    style.referenceScale = frame.pixelScale;
    style.bold = bold;
    style.color = color;
    style.alignment = alignment;
    style.lineWidth = std::round(frame.box.size().x * frame.pixelScale);
    style.wrap = wrap;
    style.rich = richText;
    style.lineSpacing = lineSpacing;
    if (textureOwner_ != &renderer || text != cachedText_ || !SameLook(style, cachedStyle_)) {
        Release();
        cachedText_ = text;
        cachedStyle_ = style;
        cachedScale_ = frame.pixelScale;
        textureOwner_ = &renderer;
        if (SDL_Surface* image = RenderText(renderer.fonts(), text, style)) {
            texture_ = SDL_CreateTextureFromSurface(renderer.sdl(), image);
            textureWidth_ = image->w;
            textureHeight_ = image->h;
            SDL_FreeSurface(image);
            if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        }
    }
    if (!texture_) return;

    Vec2 size{textureWidth_ / frame.pixelScale, textureHeight_ / frame.pixelScale};
    const UIBox& box = frame.box;
    float x = box.min.x;
    if (alignment == TextAlignment::Center) x = (box.min.x + box.max.x - size.x) * 0.5f;
    else if (alignment == TextAlignment::Right) x = box.max.x - size.x;
    float y = box.max.y - size.y;
    if (verticalAlignment == TextVerticalAlignment::Middle) y = (box.min.y + box.max.y - size.y) * 0.5f;
    else if (verticalAlignment == TextVerticalAlignment::Bottom) y = box.min.y;

    const Affine2& m = frame.toScreen;
    Vec2 corners[4] = {m.Apply({x, y}), m.Apply({x + size.x, y}), m.Apply({x + size.x, y + size.y}),
                       m.Apply({x, y + size.y})};
    // Unturned text lands on whole pixels, where it stays sharp.
    if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f) {
        Vec2 shift{std::round(corners[3].x) - corners[3].x, std::round(corners[3].y) - corners[3].y};
        for (Vec2& c : corners) c += shift;
    }
    static const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    renderer.BeginBatch(texture_, BlendMode::Alpha);
    renderer.AddQuad(corners, uvs, {1, 1, 1, opacity});
}

}  // namespace engine
