#include "platform/ui/text.h"

#include <SDL.h>

#include <cmath>

#include "platform/content/content.h"
#include "platform/render/render.h"
#include "platform/ui/rect.h"

namespace engine {

REGISTER_COMPONENT(UIText);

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
    r("padding", padding);
}

TextStyle UIText::StyleAt(float pixelScale, float width) const {
    TextStyle style;
    style.fontPixels = std::max(1, static_cast<int>(std::lround(fontSize * pixelScale)));
    style.referenceScale = pixelScale;
    style.bold = bold;
    style.color = {color.r, color.g, color.b, 1};
    style.alignment = alignment;
    style.lineWidth = std::round(std::max(0.0f, width - 2 * padding.x) * pixelScale);
    style.wrap = wrap;
    style.rich = richText;
    style.lineSpacing = lineSpacing;
    return style;
}

Vec2 UIText::Measure(GlyphSource& glyphs, TextLayout& layout, std::string_view words, float pixelScale,
                     float width) const {
    if (words.empty() || pixelScale <= 0) return {};
    layout.Build(glyphs, words, StyleAt(pixelScale, width));
    return {static_cast<float>(layout.width()) / pixelScale, static_cast<float>(layout.height()) / pixelScale};
}

Vec2 UIText::LayOut(Renderer& renderer, float pixelScale, float width) {
    if (text.empty() || pixelScale <= 0) return {};
    // The pixels are the display's: on a high-density one the glyphs are made at its size and
    // drawn at the window's, so they stay sharp instead of being stretched.
    Vec2 density = renderer.drawScale();
    float ps = pixelScale * std::max(density.x, density.y);
    TextStyle style = StyleAt(ps, width);
    if (layoutSet_ != renderer.glyphAtlas().set() || text != laidOutText_ || !(style == laidOutStyle_)) {
        laidOutText_ = text;  // keeps its room: a clock's text stops allocating once it has been longest
        laidOutStyle_ = style;
        laidOutScale_ = ps;
        uint64_t set = renderer.glyphAtlas().set();
        layout_.Build(renderer.glyphs(), text, style);
        // The atlas filled up and started again part way: the glyphs placed before are gone.
        if (renderer.glyphAtlas().set() != set) layout_.Build(renderer.glyphs(), text, style);
        layoutSet_ = renderer.glyphAtlas().set();
    }
    return {static_cast<float>(layout_.width()) / ps, static_cast<float>(layout_.height()) / ps};
}

void UIText::WarmLayout(Renderer& renderer, float pixelScale, float width) {
    std::string sample;
    for (int line = 0; line < 8; ++line) {
        if (line > 0) sample += "<br>";
        for (char c = ' '; c <= '~'; ++c)
            if (c != '<') sample += c;
    }
    std::string kept = std::move(text);
    bool keptWrap = wrap;
    text = std::move(sample);
    for (bool w : {false, true}) {
        wrap = w;
        LayOut(renderer, pixelScale, width);
    }
    text = std::move(kept);
    wrap = keptWrap;
}

Vec2 UIText::renderedSize() const {
    if (layoutSet_ == 0 || layout_.width() <= 0 || laidOutScale_ <= 0) return {};
    return {static_cast<float>(layout_.width()) / laidOutScale_, static_cast<float>(layout_.height()) / laidOutScale_};
}

void UIText::Draw(Renderer& renderer, const UIFrame& frame) {
    float opacity = color.a * frame.alpha;
    if (text.empty() || opacity <= 0 || frame.pixelScale <= 0) return;

    // Laid out at the canvas's pixel size, not the object's own scale: a panel growing into view
    // stretches the same glyphs instead of drawing new sizes of them every frame.
    Vec2 density = renderer.drawScale();
    float ps = frame.pixelScale * std::max(density.x, density.y);  // drawn pixels per reference pixel
    LayOut(renderer, frame.pixelScale, frame.box.size().x);
    if (layout_.width() <= 0) return;

    Vec2 size{static_cast<float>(layout_.width()) / ps, static_cast<float>(layout_.height()) / ps};
    UIBox box = frame.box;
    box.min += padding;
    box.max -= padding;
    float x = box.min.x;
    if (alignment == TextAlignment::Center) x = (box.min.x + box.max.x - size.x) * 0.5f;
    else if (alignment == TextAlignment::Right) x = box.max.x - size.x;
    float y = box.max.y - size.y;
    if (verticalAlignment == TextVerticalAlignment::Middle) y = (box.min.y + box.max.y - size.y) * 0.5f;
    else if (verticalAlignment == TextVerticalAlignment::Bottom) y = box.min.y;

    const Affine2& m = frame.toScreen;
    // A block pixel (y down from the block's top) on screen.
    float top = y + size.y;
    auto onScreen = [&](int px, int py) {
        return m.Apply({x + static_cast<float>(px) / ps, top - static_cast<float>(py) / ps});
    };
    // Unturned text lands on whole drawn pixels, where it stays sharp: the block's corner is moved
    // onto one, and every glyph's corners then fall on whole pixels too (rounding only takes away
    // the float error of getting there).
    bool upright = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
    auto snapped = [&](Vec2 c) {
        return Vec2{std::round(c.x * density.x) / density.x, std::round(c.y * density.y) / density.y};
    };
    Vec2 shift{};
    if (upright) {
        Vec2 corner = onScreen(0, layout_.height());
        shift = snapped(corner) - corner;
    }

    renderer.BeginGlyphBatch();
    const SDL_Surface* sheet = renderer.glyphAtlas().pixels();
    if (!sheet) return;
    float sheetW = static_cast<float>(sheet->w), sheetH = static_cast<float>(sheet->h);
    for (const PlacedGlyph& placed : layout_.glyphs()) {
        const AtlasGlyph& g = *placed.glyph;
        if (g.w <= 0 || g.h <= 0) continue;
        // Top left first, around clockwise on screen.
        Vec2 corners[4] = {onScreen(placed.x, placed.y), onScreen(placed.x + g.w, placed.y),
                           onScreen(placed.x + g.w, placed.y + g.h), onScreen(placed.x, placed.y + g.h)};
        for (Vec2& c : corners) {
            c += shift;
            if (upright) c = snapped(c);
        }
        float u0 = static_cast<float>(g.x) / sheetW, u1 = static_cast<float>(g.x + g.w) / sheetW;
        float v0 = static_cast<float>(g.y) / sheetH, v1 = static_cast<float>(g.y + g.h) / sheetH;
        Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        renderer.AddQuad(corners, uvs, {placed.color.r, placed.color.g, placed.color.b, placed.color.a * opacity});
    }
}

}  // namespace engine
