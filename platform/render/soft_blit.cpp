#include "platform/render/soft_blit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

inline uint32_t Channel(uint32_t p, int shift) { return (p >> shift) & 0xFF; }

// Source over destination the way SDL blends one image onto another: red and blue, then green,
// moved toward the source by its alpha; the destination's alpha gains what the source covers.
inline uint32_t Over(uint32_t d, uint32_t s, uint32_t sa) {
    if (sa == 255) return s | 0xFF000000u;
    uint32_t rb = d & 0x00FF00FFu;
    rb = (rb + (((s & 0x00FF00FFu) - rb) * sa >> 8)) & 0x00FF00FFu;
    uint32_t g = d & 0x0000FF00u;
    g = (g + (((s & 0x0000FF00u) - g) * sa >> 8)) & 0x0000FF00u;
    uint32_t a = sa + ((d >> 24) * (sa ^ 0xFFu) >> 8);
    return a << 24 | rb | g;
}

inline uint32_t Add(uint32_t d, uint32_t s, uint32_t sa) {
    uint32_t r = std::min<uint32_t>(255, Channel(d, 16) + Channel(s, 16) * sa / 255);
    uint32_t g = std::min<uint32_t>(255, Channel(d, 8) + Channel(s, 8) * sa / 255);
    uint32_t b = std::min<uint32_t>(255, Channel(d, 0) + Channel(s, 0) * sa / 255);
    return (d & 0xFF000000u) | r << 16 | g << 8 | b;
}

// A texel's colour multiplied by a tint (channels 0..255).
inline uint32_t Tinted(uint32_t t, uint32_t tr, uint32_t tg, uint32_t tb) {
    return (Channel(t, 16) * tr / 255) << 16 | (Channel(t, 8) * tg / 255) << 8 | Channel(t, 0) * tb / 255;
}

// Calls `draw` with the per-pixel operation for the quad's tint and blending: it takes the
// destination pixel and the texel that lands on it.
template <class Draw>
void WithBlend(const SoftQuad& q, bool additive, Draw draw) {
    uint32_t tr = q.r, tg = q.g, tb = q.b, ta = q.a;
    bool white = tr == 255 && tg == 255 && tb == 255;
    if (additive) {
        draw([=](uint32_t& d, uint32_t t) {
            uint32_t sa = Channel(t, 24) * ta / 255;
            if (sa) d = Add(d, white ? t : Tinted(t, tr, tg, tb), sa);
        });
    } else if (white && ta == 255) {
        // Most texels of the game's art are either fully opaque or fully clear.
        draw([](uint32_t& d, uint32_t t) {
            uint32_t sa = t >> 24;
            if (sa == 255) d = t;
            else if (sa) d = Over(d, t, sa);
        });
    } else if (white) {
        // Faded, not recoloured: panels, labels, anything on its way in or out.
        draw([=](uint32_t& d, uint32_t t) {
            uint32_t sa = Channel(t, 24) * ta / 255;
            if (sa) d = Over(d, t, sa);
        });
    } else {
        draw([=](uint32_t& d, uint32_t t) {
            uint32_t sa = Channel(t, 24) * ta / 255;
            if (sa) d = Over(d, Tinted(t, tr, tg, tb), sa);
        });
    }
}

inline uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
}

// ---- what SDL fills as two triangles

// One axis of a quad SDL fills: its corners cut to whole pixels (in half pixels, as SDL counts)
// and the texels at them; the coordinates count texel edges, so the far one steps back onto the
// last texel shown.
struct FillAxis {
    int e0, e1;  // half pixels
    int t0, t1;  // texels
    int lo, hi;  // pixels covered: lo <= p < hi
};

FillAxis MakeFillAxis(float c0, float c1, float t0, float t1, int size) {
    FillAxis a;
    a.e0 = 2 * static_cast<int>(c0);
    a.e1 = 2 * static_cast<int>(c1);
    a.t0 = static_cast<int>(t0 * static_cast<float>(size));
    a.t1 = static_cast<int>(t1 * static_cast<float>(size));
    if (a.t0 > a.t1) --a.t0;
    else if (a.t1 > a.t0) --a.t1;
    a.t0 = std::clamp(a.t0, 0, std::max(size - 1, 0));
    a.t1 = std::clamp(a.t1, 0, std::max(size - 1, 0));
    a.lo = std::min(a.e0, a.e1) / 2;
    a.hi = std::max(a.e0, a.e1) / 2;
    return a;
}

// The texel under the centre of pixel p: the texels interpolated between the corners, rounded
// down, in whole numbers as SDL does.
inline int FillTexel(const FillAxis& a, int p) {
    int64_t span = a.e1 - a.e0;
    int64_t num = int64_t{a.t0} * span + int64_t{2 * p + 1 - a.e0} * (a.t1 - a.t0);
    if (span < 0) { num = -num; span = -span; }
    int64_t q = num >= 0 ? num / span : -((-num + span - 1) / span);
    return static_cast<int>(q);
}

// ---- what SDL copies

// Copies w x h texels from (sx, sy) of `from` to (dx, dy) of `target` inside `clip`, mirrored
// as asked, through `pixel`.
template <class Pixel>
void CopyOneToOne(SDL_Surface* target, const SoftClip& clip, SDL_Surface* from, int sx, int sy, int w, int h, int dx,
                  int dy, bool flipX, bool flipY, Pixel pixel) {
    int x0 = std::max({dx, clip.x0, 0}), x1 = std::min({dx + w, clip.x1, target->w});
    int y0 = std::max({dy, clip.y0, 0}), y1 = std::min({dy + h, clip.y1, target->h});
    for (int y = y0; y < y1; ++y) {
        int row = flipY ? sy + h - 1 - (y - dy) : sy + (y - dy);
        const uint32_t* texels = Row(from, row);
        uint32_t* to = Row(target, y);
        if (flipX) {
            for (int x = x0; x < x1; ++x) pixel(to[x], texels[sx + w - 1 - (x - dx)]);
        } else {
            const uint32_t* along = texels + sx - dx;
            for (int x = x0; x < x1; ++x) pixel(to[x], along[x]);
        }
    }
}

}  // namespace

SoftBlitter::~SoftBlitter() {
    if (stretched_) SDL_FreeSurface(stretched_);
}

void SoftBlitter::Draw(SDL_Surface* target, const SoftClip& clip, SDL_Surface* image, const SoftQuad& q, bool additive) {
    if (!target || q.a == 0) return;
    if (image && (image->w <= 0 || image->h <= 0 || image->format->format != SDL_PIXELFORMAT_ARGB8888)) return;
    // SDL turns a quad whose corners wind one way into a copy of the image and fills the other
    // winding as triangles; screen y runs down, so a sprite drawn the usual way is filled.
    bool filled = (q.x1 < q.x0) != (q.y1 < q.y0);
    if (filled) DrawFilled(target, clip, image, q, additive);
    else DrawCopied(target, clip, image, q, additive);
}

void SoftBlitter::DrawFilled(SDL_Surface* target, const SoftClip& clip, SDL_Surface* image, const SoftQuad& q,
                             bool additive) {
    FillAxis ax = MakeFillAxis(q.x0, q.x1, q.u0, q.u1, image ? image->w : 1);
    FillAxis ay = MakeFillAxis(q.y0, q.y1, q.v0, q.v1, image ? image->h : 1);
    int x0 = std::max({ax.lo, clip.x0, 0}), x1 = std::min({ax.hi, clip.x1, target->w});
    int y0 = std::max({ay.lo, clip.y0, 0}), y1 = std::min({ay.hi, clip.y1, target->h});
    if (x1 <= x0 || y1 <= y0) return;
    if (!image) {
        uint32_t colour = 0xFF000000u | uint32_t{q.r} << 16 | uint32_t{q.g} << 8 | q.b;
        uint32_t alpha = q.a;
        for (int y = y0; y < y1; ++y) {
            uint32_t* to = Row(target, y);
            for (int x = x0; x < x1; ++x) {
                if (additive) to[x] = Add(to[x], colour, alpha);
                else to[x] = alpha == 255 ? colour : Over(to[x], colour, alpha);
            }
        }
        return;
    }
    int n = x1 - x0;
    columns_.resize(static_cast<size_t>(n));
    for (int x = x0; x < x1; ++x)
        columns_[static_cast<size_t>(x - x0)] = std::clamp(FillTexel(ax, x), 0, image->w - 1);
    const int* column = columns_.data();
    // One texel a pixel, left to right: the row is read straight along.
    bool straight = column[n - 1] - column[0] == n - 1;
    WithBlend(q, additive, [&](auto pixel) {
        for (int y = y0; y < y1; ++y) {
            const uint32_t* texels = Row(image, std::clamp(FillTexel(ay, y), 0, image->h - 1));
            uint32_t* to = Row(target, y) + x0;
            if (straight) {
                texels += column[0];
                for (int x = 0; x < n; ++x) pixel(to[x], texels[x]);
            } else {
                for (int x = 0; x < n; ++x) pixel(to[x], texels[column[x]]);
            }
        }
    });
}

void SoftBlitter::DrawCopied(SDL_Surface* target, const SoftClip& clip, SDL_Surface* image, const SoftQuad& q,
                             bool additive) {
    // The rectangle as SDL places a copy: its near corner and its size each cut to whole pixels.
    int dx = static_cast<int>(std::min(q.x0, q.x1)), dy = static_cast<int>(std::min(q.y0, q.y1));
    int dw = static_cast<int>(std::fabs(q.x1 - q.x0)), dh = static_cast<int>(std::fabs(q.y1 - q.y0));
    if (dw <= 0 || dh <= 0) return;
    if (!image) {
        SoftQuad fill = q;
        fill.x0 = static_cast<float>(dx);
        fill.x1 = static_cast<float>(dx + dw);
        fill.y0 = static_cast<float>(dy + dh);  // the winding that fills, over the same pixels
        fill.y1 = static_cast<float>(dy);
        DrawFilled(target, clip, nullptr, fill, additive);
        return;
    }
    auto fw = static_cast<float>(image->w), fh = static_cast<float>(image->h);
    int sx = std::clamp(static_cast<int>(std::min(q.u0, q.u1) * fw), 0, image->w);
    int sy = std::clamp(static_cast<int>(std::min(q.v0, q.v1) * fh), 0, image->h);
    int sw = std::clamp(static_cast<int>(std::max(q.u0, q.u1) * fw), 0, image->w) - sx;
    int sh = std::clamp(static_cast<int>(std::max(q.v0, q.v1) * fh), 0, image->h) - sy;
    if (sw <= 0 || sh <= 0) return;
    bool flipX = (q.x1 < q.x0) != (q.u1 < q.u0), flipY = (q.y1 < q.y0) != (q.v1 < q.v0);

    SDL_Surface* from = image;
    if (sw != dw || sh != dh) {
        if (!flipX && !flipY) {
            // An unmirrored copy is cut to the clip before it is scaled, the cut moved to whole
            // texels, so a copy half off screen samples the image as SDL's did.
            double scaleX = static_cast<double>(sw) / dw, scaleY = static_cast<double>(sh) / dh;
            double sx0 = sx, sy0 = sy, sx1 = sx + sw, sy1 = sy + sh;
            double dx0 = dx, dy0 = dy, dx1 = dx + dw, dy1 = dy + dh;
            int cx0 = std::max(clip.x0, 0), cy0 = std::max(clip.y0, 0);
            int cx1 = std::min(clip.x1, target->w), cy1 = std::min(clip.y1, target->h);
            if (dx0 < cx0) { sx0 += (cx0 - dx0) * scaleX; dx0 = cx0; }
            if (dx1 > cx1) { sx1 -= (dx1 - cx1) * scaleX; dx1 = cx1; }
            if (dy0 < cy0) { sy0 += (cy0 - dy0) * scaleY; dy0 = cy0; }
            if (dy1 > cy1) { sy1 -= (dy1 - cy1) * scaleY; dy1 = cy1; }
            sx = static_cast<int>(std::floor(sx0 + 0.5));
            sy = static_cast<int>(std::floor(sy0 + 0.5));
            sw = static_cast<int>(std::floor(sx1 + 0.5)) - sx;
            sh = static_cast<int>(std::floor(sy1 + 0.5)) - sy;
            dx = static_cast<int>(std::floor(dx0 + 0.5));
            dy = static_cast<int>(std::floor(dy0 + 0.5));
            dw = static_cast<int>(std::floor(dx1 - dx0 + 0.5));
            dh = static_cast<int>(std::floor(dy1 - dy0 + 0.5));
            if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
        }
        // Scaled smoothly into scratch space with SDL's own scaler, then copied one to one.
        if (!stretched_ || stretched_->w < dw || stretched_->h < dh) {
            int w = std::max(dw, stretched_ ? stretched_->w : 0), h = std::max(dh, stretched_ ? stretched_->h : 0);
            if (stretched_) SDL_FreeSurface(stretched_);
            stretched_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!stretched_) return;
        }
        SDL_Rect part{sx, sy, sw, sh}, into{0, 0, dw, dh};
        if (SDL_SoftStretchLinear(image, &part, stretched_, &into) != 0) return;
        from = stretched_;
        sx = sy = 0;
    }
    WithBlend(q, additive, [&](auto pixel) {
        CopyOneToOne(target, clip, from, sx, sy, dw, dh, dx, dy, flipX, flipY, pixel);
    });
}

}  // namespace engine
