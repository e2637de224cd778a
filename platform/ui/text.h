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

    // Copies into the label's own buffer, which keeps its room: a line no longer than one shown
    // before (a speech bubble's next line) allocates nothing.
    void SetText(std::string_view t) { text.assign(t.data(), t.size()); }
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    // Size of the text as last drawn, in reference pixels (0 before the first draw).
    Vec2 renderedSize() const;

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
