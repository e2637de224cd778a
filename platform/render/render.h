#pragma once
// Drawing: window or off-screen surface, sprites, the main camera, particles, trails, UI.
//
// One drawing path serves both back ends: an SDL renderer that targets either a window or an
// ARGB8888 surface in memory (tests, screenshots, machines without a display). Everything is
// drawn as textured or coloured triangles, so rotation, flips, non-uniform parent scales and
// per-vertex fades all take the same road; only the off-screen surface draws the upright quads
// among them itself, the way SDL would but many times faster (see soft_blit.h).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/content.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/drawable_list.h"
#include "platform/render/soft_blit.h"
#include "platform/text/font.h"
#include "platform/text/glyph_atlas.h"
#include "platform/text/layout.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
union SDL_Event;

namespace engine {

class Engine;
struct EngineOptions;
struct Sprite;
class Window;
class Camera;

// An axis-aligned rectangle in screen pixels, origin at the top left, y down.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

// The largest rectangle of the given aspect (width / height) centred in a screen; the rest are bars.
ScreenRect Letterbox(Vec2 screenSize, float aspect);

enum class BlendMode { Alpha, Additive };

// Drawing is laid out in window pixels (the unit of the mouse and touches); a high-density
// display has more pixels than that. This is the scale from one to the other, per axis, so every
// pixel of the display is drawn; 1 when either size is unknown.
Vec2 DrawScale(Vec2 windowSize, Vec2 drawableSize);

class Renderer {
public:
    Renderer(Engine& engine, const EngineOptions& options);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the frame and shows it (window) or leaves it in the off-screen surface.
    void Render();
    // Draws the frame and writes it as a PNG file. Works with both back ends.
    bool SavePng(const std::string& path);

    // Desktop fullscreen on and off; remembered but without effect when there is no window.
    void ToggleFullscreen();
    bool isFullscreen() const;
    // Window events (resizes and the like) forwarded by the event pump.
    void HandleWindowEvent(const SDL_Event& event);

    bool headless() const { return window_ == nullptr; }
    // Drawn by the engine itself into memory: off screen, or a window drawn in software.
    bool software() const { return surface_ || softwareWindow_; }
    // Frames a second the loop should not go beyond: presenting waits for the display when the
    // renderer syncs with it, otherwise the loop keeps to the display's rate itself.
    int frameRateCap() const;
    Window* window() const { return window_.get(); }
    // Pixels of the window or the off-screen surface; mouse and touch positions use the same pixels.
    Vec2 screenSize() const;
    // Drawn pixels per screen pixel in the frame being drawn (see DrawScale): what is rasterised,
    // text above all, is made at this many times its screen size to stay sharp.
    Vec2 drawScale() const { return drawScale_; }

    // ---- for the drawing components of the platform ----
    SDL_Renderer* sdl() const { return sdl_; }
    // The sprite's texture for this renderer, made from its surface on first use.
    SDL_Texture* SpriteTexture(Sprite* sprite);
    // Called when a sprite is destroyed while its texture still exists.
    static void ForgetSpriteTexture(Sprite* sprite);
    FontCache& fonts() { return fonts_; }
    // The game's fonts with their glyphs in this renderer's atlas, for laying out labels.
    GlyphSource& glyphs() { return glyphSource_; }
    // A batch of the glyph atlas, its texture brought up to date with new glyphs first.
    void BeginGlyphBatch();
    const GlyphAtlas& glyphAtlas() const { return atlas_; }
    // Textures made for the atlas so far: one, unless it had to grow.
    int glyphTexturesMade() const { return glyphTexturesMade_; }
    // The drawing components of one kind, which join when they are created and leave when
    // they are destroyed.
    DrawableList& Drawables(DrawableKind kind);

    // Triangles are collected in batches of one texture (or none: plain colour) and blend mode.
    // Consecutive draws with the same texture share a batch; another texture flushes it first.
    // `pixels`, the image the texture was made from, lets the off-screen target draw upright
    // quads of it itself (see soft_blit.h); without it they go through SDL like the rest.
    void BeginBatch(SDL_Texture* texture, BlendMode mode, SDL_Surface* pixels = nullptr);
    // A batch of the sprite's texture, with its image for the off-screen target.
    void BeginSpriteBatch(Sprite* sprite, BlendMode mode);
    int AddVertex(Vec2 screen, Color color, Vec2 uv = {});
    void AddTriangle(int a, int b, int c);
    // A quad from four screen corners in order around it, with the matching texture coordinates.
    void AddQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color);
    void Flush();

private:
    class Glyphs : public GlyphSource {
    public:
        explicit Glyphs(Renderer& r) : r_(r) {}
        TTF_Font* Font(int pixelSize, bool bold) override;
        FontLines Lines(TTF_Font* font) override;
        const AtlasGlyph* Glyph(TTF_Font* font, char32_t codepoint) override;
        int Kerning(TTF_Font* font, char32_t previous, char32_t codepoint) override;

    private:
        // Laying out asks for a glyph and for the kerning before it at every character. The
        // atlas finds a glyph by hashing, and the font finds a kerning through two glyph lookups
        // and a scaled multiply, which together were most of the time of laying a line out. The
        // answers for printable ASCII are kept per font: its kerning never changes, and a glyph
        // stays where it is while the atlas keeps its set.
        static constexpr char32_t kFirstKept = 32, kLastKept = 126;
        static constexpr size_t kKept = kLastKept - kFirstKept + 1;
        static constexpr int16_t kNotAsked = INT16_MIN;
        struct FontMemo {
            TTF_Font* font = nullptr;
            uint64_t glyphSet = 0;  // the atlas set `glyphs` point into
            std::array<const AtlasGlyph*, kKept> glyphs{};
            std::array<int16_t, kKept * kKept> kerning;
        };
        static bool Kept(char32_t c) { return c >= kFirstKept && c <= kLastKept; }
        FontMemo& MemoOf(TTF_Font* font);
        Renderer& r_;
        std::vector<std::unique_ptr<FontMemo>> memos_;
        FontMemo* last_ = nullptr;
    };
    void ReleaseGlyphs();

    void Draw();
    SDL_Surface* SoftwareWindowTarget() const;
    void SetClip(const SDL_Rect* rect);
    void FlushTriangles();
    void FlushQuads();
    void CollectDrawables(const Camera* camera);
    void DrawWorld(const Camera& camera);
    void DrawCanvases(bool worldSpace);

    Engine& engine_;
    std::unique_ptr<Window> window_;
    SDL_Surface* surface_ = nullptr;  // the off-screen target
    // What the engine's own quads are drawn into during a frame: the off-screen surface, a
    // software window's own pixels, or nothing (SDL draws every quad).
    SDL_Surface* target_ = nullptr;
    bool softwareWindow_ = false;
    Vec2 offscreenSize_;
    Vec2 drawScale_{1, 1};
    bool syncsWithDisplay_ = false;
    SDL_Renderer* sdl_ = nullptr;
    bool fullscreen_ = false;
    bool ttfStarted_ = false;
    FontCache fonts_;
    GlyphAtlas atlas_;
    Glyphs glyphSource_{*this};
    SDL_Texture* atlasTexture_ = nullptr;
    int atlasTextureWidth_ = 0, atlasTextureHeight_ = 0;
    uint64_t atlasTextureVersion_ = 0;
    int glyphTexturesMade_ = 0;
    std::vector<Sprite*> texturedSprites_;

    enum class Kind { Sprite, Particles, Trail, Canvas };
    struct Drawable {
        int order;
        uint64_t registration;  // the component's place in the engine's registration order
        Kind kind;
        Component* component;
    };
    DrawableList spriteList_, particleList_, trailList_, canvasList_;
    // Reused every frame, so a warmed-up frame allocates nothing.
    std::vector<Drawable> sprites_;
    std::vector<Drawable> effects_;  // particles and trails
    std::vector<Drawable> canvases_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    SDL_Surface* batchPixels_ = nullptr;
    BlendMode batchMode_ = BlendMode::Alpha;
    // Upright quads the off-screen target draws itself, and the clip they are drawn inside.
    std::vector<SoftQuad> quads_;
    SoftClip clip_;
    SoftBlitter blitter_;
};

// 0..1 colour channels to the 0..255 bytes SDL wants, clamped.
inline uint8_t ColorByte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }
inline Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Reads an enumeration written by name in content files ("drawMode": "Tiled"). An absent field
// keeps its value; an unknown name is reported with the names that are allowed.
template <class E>
void ReadNamedEnum(FieldReader& r, const char* field, E& value,
                   std::initializer_list<std::pair<const char*, E>> names) {
    std::string text;
    for (auto& [name, v] : names)
        if (v == value) text = name;
    std::string before = text;
    r(field, text);
    if (text == before) return;
    for (auto& [name, v] : names)
        if (text == name) { value = v; return; }
    std::string allowed;
    for (auto& [name, v] : names) allowed += (allowed.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    std::string path = r.path().empty() ? field : r.path() + "." + field;
    r.context().Error(path, "expected one of " + allowed + ", got \"" + text + "\"");
}

}  // namespace engine
