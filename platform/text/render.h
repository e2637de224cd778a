#pragma once
// Lays out rich text in lines and renders it into an image, at the pixel size it will be shown at.
#include <string_view>

#include "platform/core/math.h"

struct SDL_Surface;

namespace engine {

class FontCache;

enum class TextAlignment { Left, Center, Right };

struct TextStyle {
    int fontPixels = 36;          // the label's font size on screen
    float referenceScale = 1;     // screen pixels per reference pixel, for <size=N> in reference pixels
    bool bold = false;
    Color color{1, 1, 1, 1};      // red, green and blue of text without a colour tag; alpha is the caller's
    TextAlignment alignment = TextAlignment::Left;  // of the lines among themselves
    float lineWidth = 0;          // screen pixels that <pos> and wrapping measure against; 0: none
    bool wrap = false;
    bool rich = true;
    float lineSpacing = 1;        // factor on the font's line height
};

// A new ARGB8888 image of the text (the caller frees it), or nullptr when nothing would show.
SDL_Surface* RenderText(FontCache& fonts, std::string_view text, const TextStyle& style);

}  // namespace engine
