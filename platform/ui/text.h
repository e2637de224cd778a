#pragma once
// A UI text label with rich text (see platform/text_rich.h for the tags). The rendered picture is
// kept until the text or its style changes; fading (alpha) never renders it again.
#include <string>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/text/render.h"

struct SDL_Texture;

namespace engine {

struct UIFrame;
class Renderer;

enum class TextVerticalAlignment { Top, Middle, Bottom };

class UIText : public Component {
public:
    UIText() = default;
    ~UIText() override;

    std::string text;
    float fontSize = 36;        // reference pixels
    Color color{1, 1, 1, 1};    // its alpha is the label's opacity
    TextAlignment alignment = TextAlignment::Left;
    TextVerticalAlignment verticalAlignment = TextVerticalAlignment::Top;
    bool bold = false;
    bool wrap = false;          // break lines at spaces to stay inside the rectangle's width
    bool richText = true;
    float lineSpacing = 1;

    void SetText(std::string t) { text = std::move(t); }
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    // Size of the text as last drawn, in reference pixels (0 before the first draw).
    Vec2 renderedSize() const;

    void Reflect(FieldReader& r) override;
    void Draw(Renderer& renderer, const UIFrame& frame);

private:
    void Release();
    // What the cached picture was made from.
    std::string cachedText_;
    TextStyle cachedStyle_;
    SDL_Texture* texture_ = nullptr;
    Renderer* textureOwner_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    float cachedScale_ = 1;
};

}  // namespace engine
