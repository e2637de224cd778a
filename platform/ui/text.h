#pragma once
// A UI text label with rich text (see platform/text/rich.h for the tags), drawn as a quad per
// glyph out of the renderer's glyph atlas. The layout is kept until the text or its style
// changes; fading (alpha) only changes the quads' tint.
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/text/layout.h"

namespace engine {

struct UIFrame;
class Renderer;

enum class TextVerticalAlignment { Top, Middle, Bottom };

class UIText : public Component {
public:
    UIText() = default;

    std::string text;
    float fontSize = 36;        // reference pixels
    Color color{1, 1, 1, 1};    // its alpha is the label's opacity
    TextAlignment alignment = TextAlignment::Left;
    TextVerticalAlignment verticalAlignment = TextVerticalAlignment::Top;
    bool bold = false;
    bool wrap = false;          // break lines at spaces to stay inside the rectangle's width
    bool richText = true;
    float lineSpacing = 1;
    // Reference pixels kept free inside the rectangle, left and right (x) and top and bottom (y):
    // the text is aligned and wrapped within what is left, so it never meets a frame drawn round it.
    Vec2 padding{0, 0};

    // Copies into the label's own buffer, which keeps its room: a line no longer than one shown
    // before (a speech bubble's next line) allocates nothing.
    void SetText(std::string_view t) { text.assign(t.data(), t.size()); }
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    // Size of the text as last drawn, in reference pixels (0 before the first draw).
    Vec2 renderedSize() const;

    // How the label is laid out when drawn at `pixelScale` (screen pixels per reference pixel)
    // in a rectangle `width` reference pixels wide, padding included.
    TextStyle StyleAt(float pixelScale, float width) const;
    // The size in reference pixels that `words` take when laid out as this label draws them, at
    // `pixelScale` in a rectangle `width` wide (padding not included). `layout` is the caller's,
    // kept so that measuring allocates nothing once it is warm.
    Vec2 Measure(GlyphSource& glyphs, TextLayout& layout, std::string_view words, float pixelScale, float width) const;
    // Lays the label's own text out as drawing it at `pixelScale` in a rectangle `width` wide
    // does, and keeps that layout for the draw; its size as Measure gives it. Sizing a box to its
    // label this way costs no layout of its own.
    Vec2 LayOut(Renderer& renderer, float pixelScale, float width);
    // Lays out every printable character on several lines at `pixelScale`, wrapped and not, and
    // puts the text back: a line laid out later at that scale finds its glyphs drawn and the
    // layout's buffers grown, so sizing a box to it allocates nothing.
    void WarmLayout(Renderer& renderer, float pixelScale, float width);

    void Reflect(FieldReader& r) override;
    void Draw(Renderer& renderer, const UIFrame& frame);

private:
    // What the layout was made from.
    std::string laidOutText_;
    TextStyle laidOutStyle_;
    uint64_t layoutSet_ = 0;  // the glyph atlas set it points into; 0: none yet
    float laidOutScale_ = 1;
    TextLayout layout_;
};

}  // namespace engine
