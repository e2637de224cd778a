/*
 * Renders a styled string into one ARGB image in two passes. The first turns the parsed runs into
 * pieces, set down at a moving pen on a growing list of lines, and collects each line's font
 * metrics. The second adds up the lines to get the image size, then draws the pieces into an image
 * of that size. Fonts are borrowed from the cache as raw pointers, so they have to stay valid
 * until the call returns.
 */
#include "platform/text/render.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/render.h"
#include "platform/text/font.h"
#include "platform/text/rich.h"

namespace engine {

namespace {

struct Piece {
    std::string text;
    TTF_Font* font = nullptr;
    SDL_Color color{255, 255, 255, 255};
    int x = 0;
    int width = 0;
};

// A skip of 0 marks a line that no font has touched yet. Descent is kept as a positive distance
// below the baseline.
struct Line {
    std::vector<Piece> pieces;
    int ascent = 0, descent = 0, skip = 0;
    int width = 0;
};

int Measure(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Lets a line hold its largest font: each metric only rises. SDL_ttf reports descent as negative,
// so -9 is stored as 9.
void Grow(Line& line, TTF_Font* font) {
    line.ascent = std::max(line.ascent, TTF_FontAscent(font));
    line.descent = std::max(line.descent, -TTF_FontDescent(font));
    line.skip = std::max(line.skip, TTF_FontLineSkip(font));
}

// Copies a piece into the image, keeping whichever pixel is more opaque where neighbours touch.
void Stamp(SDL_Surface* dst, SDL_Surface* src, int x0, int y0) {
    // The pixel loop reads whole 32-bit ARGB values, so other formats are converted first.
    SDL_Surface* s = src->format->format == SDL_PIXELFORMAT_ARGB8888
                         ? src
                         : SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        int dy = y0 + y;
        if (dy < 0 || dy >= dst->h) continue;
        // Rows are stepped by pitch in bytes, since a surface row may be padded beyond its pixels.
        auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch);
        for (int x = 0; x < s->w; ++x) {
            int dx = x0 + x;
            if (dx < 0 || dx >= dst->w) continue;
            // The top byte is alpha. The whole pixel is replaced, not blended: alpha 200 replaces
            // 80, and on a tie the earlier pixel stays.
            if ((from[x] >> 24) > (to[dx] >> 24)) to[dx] = from[x];
        }
    }
    SDL_UnlockSurface(s);
    // Frees just the converted copy; the source remains the caller's.
    if (s != src) SDL_FreeSurface(s);
}

}  // namespace

SDL_Surface* RenderText(FontCache& fonts, std::string_view text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    std::vector<RichTextRun> runs = ParseRichText(text, style.rich);
    TTF_Font* baseFont = fonts.Get(style.fontPixels, style.bold);
    if (!baseFont) return nullptr;

    std::vector<Line> lines(1);
    int pen = 0;
    auto newLine = [&] {
        if (lines.back().skip == 0) Grow(lines.back(), baseFont);  // an empty line keeps its height
        lines.emplace_back();
        pen = 0;
    };
    auto place = [&](const std::string& s, TTF_Font* font, SDL_Color color) {
        Line& line = lines.back();
        Grow(line, font);
        // Runs of one style that follow each other are measured together, so kerning holds.
        if (!line.pieces.empty()) {
            Piece& last = line.pieces.back();
            // After a position tag has moved the pen, it no longer meets the end of the last
            // piece, so a new piece starts there.
            if (last.font == font && last.x + last.width == pen && last.color.r == color.r &&
                last.color.g == color.g && last.color.b == color.b && last.color.a == color.a) {
                last.text += s;
                last.width = Measure(font, last.text);
                pen = last.x + last.width;
                return;
            }
        }
        Piece p{s, font, color, pen, Measure(font, s)};
        pen += p.width;
        line.pieces.push_back(std::move(p));
    };

    for (const RichTextRun& run : runs) {
        if (run.kind == RichTextKind::LineBreak) { newLine(); continue; }
        if (run.kind == RichTextKind::Position) {
            // With a line width of 1000, a position of 0.35 puts the pen at 350, even if that is
            // left of text already placed.
            if (style.lineWidth > 0) pen = static_cast<int>(std::lround(run.position * style.lineWidth));
            continue;
        }
        // An absolute 40 at a reference scale of 0.5 gives 20 pixels; a scale of 0.4 on a 36 pixel
        // label gives 14.
        int px = run.sizePixels > 0 ? static_cast<int>(std::lround(run.sizePixels * style.referenceScale))
                                    : static_cast<int>(std::lround(style.fontPixels * run.sizeScale));
        TTF_Font* font = fonts.Get(std::max(px, 1), run.bold || style.bold);
        if (!font) continue;
        Color c = run.hasColor ? run.color : Color{style.color.r, style.color.g, style.color.b, 1};
        SDL_Color color{ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)};
        if (!style.wrap || style.lineWidth <= 0) {
            place(run.text, font, color);
            continue;
        }
        // Word by word: a word that would pass the right edge starts a new line, unless it is the
        // first on its line (a word longer than the line stays whole).
        size_t i = 0;
        while (i < run.text.size()) {
            size_t wordStart = run.text.find_first_not_of(' ', i);
            size_t wordEnd = wordStart == std::string::npos ? run.text.size() : run.text.find(' ', wordStart);
            if (wordEnd == std::string::npos) wordEnd = run.text.size();
            std::string token = run.text.substr(i, wordEnd - i);
            // A token carries the spaces before its word. With width 100 and the pen at 80, a
            // token 30 wide would reach 110, so it wraps and drops those spaces. Spaces at the end
            // of a run don't cause a wrap.
            if (pen > 0 && pen + Measure(font, token) > style.lineWidth && wordStart != std::string::npos) {
                newLine();
                token = run.text.substr(wordStart, wordEnd - wordStart);
            }
            place(token, font, color);
            i = wordEnd;
        }
    }
    if (lines.back().skip == 0) Grow(lines.back(), baseFont);

    int width = 0, height = 0;
    bool anything = false;
    for (Line& line : lines) {
        for (const Piece& p : line.pieces) {
            // A maximum is needed because the pen can move back, so the last piece may not be the
            // rightmost.
            line.width = std::max(line.width, p.x + p.width);
            anything = anything || !p.text.empty();
        }
        width = std::max(width, line.width);
        // From here skip is the final row height: skip 40, ascent 35 and descent 9 at spacing 1.5
        // give 44 * 1.5 = 66.
        line.skip = static_cast<int>(std::lround(std::max(line.skip, line.ascent + line.descent) * style.lineSpacing));
        height += line.skip;
    }
    if (!anything || width <= 0 || height <= 0) return nullptr;

    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!image) return nullptr;
    // Stamp compares against the alpha already there, so the image must start fully transparent.
    SDL_FillRect(image, nullptr, 0);
    SDL_LockSurface(image);
    int y = 0;
    for (const Line& line : lines) {
        int offset = 0;
        if (style.alignment == TextAlignment::Center) offset = (width - line.width) / 2;
        else if (style.alignment == TextAlignment::Right) offset = width - line.width;
        for (const Piece& p : line.pieces) {
            if (p.text.empty()) continue;
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(p.font, p.text.c_str(), p.color);
            if (!glyphs) continue;
            // Puts all fonts of a line on one baseline: in a line of ascent 40, a font of ascent
            // 30 starts 10 pixels lower.
            Stamp(image, glyphs, offset + p.x, y + line.ascent - TTF_FontAscent(p.font));
            SDL_FreeSurface(glyphs);
        }
        y += line.skip;
    }
    SDL_UnlockSurface(image);
    return image;
}

}  // namespace engine
