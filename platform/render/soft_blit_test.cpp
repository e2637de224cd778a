// The off-screen target's own drawing of upright quads must give the picture SDL's software
// renderer gives for the same triangles: the same pixels covered, the same texels, the same
// blending (within the rounding of SDL's several blenders).
#include "platform/render/soft_blit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 160, kHeight = 120;
// Opaque, with a different value in each colour channel, so swapped channels show. It also marks
// untouched pixels when coverage is counted.
constexpr uint32_t kBackground = 0xFF203040u;

// Cases fill these fields by position, so their order matters. The name becomes part of the test's
// name, which googletest limits to letters, digits and underscores and requires to be unique.
struct QuadCase {
    std::string name;
    engine::SoftQuad quad;
    bool textured = true;
    bool additive = false;
    engine::SoftClip clip{0, 0, kWidth, kHeight};
};

// The pitch is in bytes, so the row is found through a byte pointer before the cast to 32-bit
// pixels. Nothing checks the range: x and y must lie inside the surface.
uint32_t& Pixel(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Both renderings start from this same filled surface, so a difference between them comes from the
// drawing alone.
Surface NewTarget() {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(s.get(), nullptr, kBackground);
    return s;
}

// Every texel its own colour, so a texel picked one off shows; a band of half-clear texels and a
// fully clear corner exercise blending.
Surface NewImage() {
    // The one-to-one cases depend on this size: a quad from (12, 52) to (60, 20) is 48 by 32
    // pixels, one per texel.
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, 48, 32, 32, SDL_PIXELFORMAT_ARGB8888));
    // A fixed seed gives the same texels on each call, so a failing case can be run again with the
    // same image.
    srand(7);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // Rows 0 to 3 are half clear, columns 0 to 5 of rows 27 to 31 fully clear, the rest
            // opaque.
            uint32_t alpha = y < 4 ? 0x80u : (x < 6 && y > 26 ? 0u : 0xFFu);
            Pixel(s.get(), x, y) = alpha << 24 | (static_cast<uint32_t>(rand()) & 0xFFFFFFu);
        }
    return s;
}

// What SDL's software renderer draws for the quad, queued as the renderer queues it.
Surface DrawnBySdl(const QuadCase& c, SDL_Surface* image) {
    Surface target = NewTarget();
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target.get());
    SDL_Texture* texture = c.textured ? SDL_CreateTextureFromSurface(r, image) : nullptr;
    SDL_BlendMode mode = c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    // SDL takes the blend mode from the texture when there is one, and from the renderer's draw
    // state for plain geometry.
    if (texture) SDL_SetTextureBlendMode(texture, mode);
    else SDL_SetRenderDrawBlendMode(r, mode);
    // SDL wants a width and height where SoftClip has an exclusive far corner: {30, 30, 60, 50}
    // becomes 30 by 20 pixels at (30, 30).
    SDL_Rect clip{c.clip.x0, c.clip.y0, c.clip.x1 - c.clip.x0, c.clip.y1 - c.clip.y0};
    SDL_RenderSetClipRect(r, &clip);
    const engine::SoftQuad& q = c.quad;
    SDL_Color colour{q.r, q.g, q.b, q.a};
    // The corners run round the rectangle, so vertices 0 and 2 are the quad's two given corners
    // and the triangles share the diagonal between them.
    SDL_Vertex v[4] = {{{q.x0, q.y0}, colour, {q.u0, q.v0}},
                       {{q.x1, q.y0}, colour, {q.u1, q.v0}},
                       {{q.x1, q.y1}, colour, {q.u1, q.v1}},
                       {{q.x0, q.y1}, colour, {q.u0, q.v1}}};
    int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, texture, v, 4, indices, 6);
    // SDL may hold queued geometry back; the flush gets it into the target while the texture and
    // renderer still exist.
    SDL_RenderFlush(r);
    if (texture) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(r);
    return target;
}

class SoftBlitMatchesSdl : public testing::TestWithParam<QuadCase> {};

TEST_P(SoftBlitMatchesSdl, SamePicture) {
    // SDL gives a texture its scale mode when the texture is created, so the hint has to be set
    // before DrawnBySdl makes one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // as the game's renderer asks
    const QuadCase& c = GetParam();
    Surface image = NewImage();
    Surface expected = DrawnBySdl(c, image.get());
    Surface drawn = NewTarget();
    engine::SoftBlitter blitter;
    blitter.Draw(drawn.get(), c.clip, c.textured ? image.get() : nullptr, c.quad, c.additive);

    int worst = 0, firstX = -1, firstY = -1, covered = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint32_t a = Pixel(expected.get(), x, y), b = Pixel(drawn.get(), x, y);
            // Counted on SDL's picture only. Without this, a case lying wholly outside the clip
            // would pass by comparing two empty backgrounds.
            covered += a != kBackground;
            // Blue, green and red are compared; the alpha byte at shift 24 is left out.
            for (int shift : {0, 8, 16}) {
                int d = std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
                // The strict comparison keeps the first pixel, row by row, that shows the largest
                // difference.
                if (d > worst) { worst = d; firstX = x; firstY = y; }
            }
        }
    EXPECT_GT(covered, 0) << "the case draws nothing";
    // Blenders may round differently, so 0x40 against 0x43 passes and 0x44 fails.
    EXPECT_LE(worst, 3) << "largest channel difference at (" << firstX << ", " << firstY << ")";
}

engine::SoftQuad Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    engine::SoftQuad q;
    q.x0 = x0; q.y0 = y0; q.x1 = x1; q.y1 = y1;
    q.u0 = u0; q.v0 = v0; q.u1 = u1; q.v1 = v1;
    return q;
}

// Works on its own copy, so it can wrap a Quad call inside the case list.
engine::SoftQuad Tint(engine::SoftQuad q, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    q.r = r; q.g = g; q.b = b; q.a = a;
    return q;
}

// The first corner is the one at the image's lower left, as the game queues sprites (screen y
// runs down), unless the case says otherwise.
std::vector<QuadCase> Cases() {
    // Most corners are fractional, so rounding decides which edge pixels are covered. The values
    // after the quad are textured, additive and clip; plain colour cases pass false for the first,
    // which makes the test hand Draw a null image.
    return {
        {"SpriteUpscaled", Quad(10.3f, 70.6f, 75.7f, 20.2f, 0, 1, 1, 0)},
        {"SpriteDownscaled", Quad(10.7f, 40.4f, 38.2f, 20.9f, 0, 1, 1, 0)},
        {"SpriteOneToOne", Quad(12, 52, 60, 20, 0, 1, 1, 0)},
        {"SpriteHalfOffTheLeft", Quad(-20.4f, 70.6f, 45.3f, 20.2f, 0, 1, 1, 0)},
        {"SpriteCutByTheClip", Quad(10.3f, 70.6f, 75.7f, 20.2f, 0, 1, 1, 0), true, false, {30, 30, 60, 50}},
        {"CutTile", Quad(10.3f, 70.6f, 40.1f, 20.2f, 0, 1, 0.45f, 0)},
        {"Tinted", Tint(Quad(10.3f, 70.6f, 75.7f, 20.2f, 0, 1, 1, 0), 255, 128, 64, 255)},
        {"Faded", Tint(Quad(10.3f, 70.6f, 75.7f, 20.2f, 0, 1, 1, 0), 255, 255, 255, 100)},
        {"Additive", Tint(Quad(10.3f, 70.6f, 75.7f, 20.2f, 0, 1, 1, 0), 255, 200, 100, 180), true, true},
        {"MirroredSpriteScaled", Quad(75.7f, 70.6f, 10.3f, 20.2f, 0, 1, 1, 0)},
        {"MirroredSpriteOneToOne", Quad(60, 52, 12, 20, 0, 1, 1, 0)},
        {"MirroredSpriteHalfOffTheRight", Quad(190.2f, 70.6f, 120.4f, 20.2f, 0, 1, 1, 0)},
        {"UpsideDownCopyScaled", Quad(10.3f, 20.2f, 75.7f, 70.6f, 0, 1, 1, 0)},
        {"UpsideDownCopyHalfOffTheTop", Quad(10.3f, -30.2f, 75.7f, 40.6f, 0, 1, 1, 0)},
        {"PlainColour", Tint(Quad(10.3f, 70.6f, 75.7f, 20.2f, 0, 0, 0, 0), 200, 100, 50, 255), false},
        {"PlainColourFaded", Tint(Quad(-5.5f, 70.6f, 75.7f, -3.2f, 0, 0, 0, 0), 200, 100, 50, 128), false},
        {"PlainColourOtherWinding", Tint(Quad(10.3f, 20.2f, 75.7f, 70.6f, 0, 0, 0, 0), 200, 100, 50, 128), false},
    };
}

INSTANTIATE_TEST_SUITE_P(Quads, SoftBlitMatchesSdl, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<QuadCase>& param) { return param.param.name; });

// SDL's own allocations, counted by wrapping its allocator (the underlying one stays the same,
// so memory from before the wrap is freed correctly).
struct SdlAllocationCounter {
    // SDL takes plain function pointers, so the lambdas cannot capture and must reach the count
    // and the saved functions through statics. The count is not reset when another counter is
    // made.
    static inline long count = 0;
    static inline SDL_malloc_func malloc_ = nullptr;
    static inline SDL_calloc_func calloc_ = nullptr;
    static inline SDL_realloc_func realloc_ = nullptr;
    static inline SDL_free_func free_ = nullptr;
    SdlAllocationCounter() {
        // The current functions must be saved before the wrappers go in, because the wrappers call
        // through these pointers.
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        SDL_SetMemoryFunctions([](size_t n) { ++count; return malloc_(n); },
                               [](size_t n, size_t size) { ++count; return calloc_(n, size); },
                               [](void* p, size_t n) { ++count; return realloc_(p, n); }, free_);
    }
    ~SdlAllocationCounter() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
};

// The first pass over the quads lets the blitter grow its scratch space; the second repeats the
// same draws and must ask SDL's allocator for nothing. Every quad is drawn with the image, alpha
// blending and the full clip, whatever its case says. The counter is declared last, so SDL's own
// functions are back before the surfaces are freed.
TEST(SoftBlit, WarmDrawsAllocateNothing) {
    Surface image = NewImage();
    Surface target = NewTarget();
    engine::SoftBlitter blitter;
    engine::SoftClip clip{0, 0, kWidth, kHeight};
    std::vector<engine::SoftQuad> quads;
    for (const QuadCase& c : Cases()) quads.push_back(c.quad);
    for (const engine::SoftQuad& q : quads) blitter.Draw(target.get(), clip, image.get(), q, false);
    SdlAllocationCounter counter;
    for (const engine::SoftQuad& q : quads) blitter.Draw(target.get(), clip, image.get(), q, false);
    EXPECT_EQ(SdlAllocationCounter::count, 0);
}

}  // namespace
