#include "platform/render/render.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/graphics_driver.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail.h"
#include "platform/ui/canvas.h"
#include "platform/render/window.h"

namespace engine {

ScreenRect Letterbox(Vec2 screen, float aspect) {
    if (screen.x <= 0 || screen.y <= 0 || aspect <= 0) return {0, 0, std::max(screen.x, 0.0f), std::max(screen.y, 0.0f)};
    float w = screen.x, h = screen.x / aspect;
    if (h > screen.y) {
        h = screen.y;
        w = screen.y * aspect;
    }
    return {(screen.x - w) * 0.5f, (screen.y - h) * 0.5f, w, h};
}

namespace {

SDL_Rect PixelRect(const ScreenRect& r) {
    int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

Renderer::Renderer(Engine& engine, const EngineOptions& options) : engine_(engine) {
    // Sprites are scaled by arbitrary factors; smooth sampling looks better than blocky pixels.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    int width = std::max(options.width, 1), height = std::max(options.height, 1);
    if (!options.headless) {
        bool software = options.renderer == RendererChoice::Software ||
                        (options.renderer == RendererChoice::Auto && GraphicsDriverIsSoftware(ReadGraphicsDriverSigns()));
        // A window drawn in software hands its pixels to the desktop as they are; left to itself,
        // SDL would start the graphics driver to ask whether to show them through it instead.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        std::string icon = options.contentDir.empty() ? std::string() : options.contentDir + "/icon.png";
        window_ = std::make_unique<Window>("Leverblade", width, height, icon);
        if (window_->ok()) {
            if (!software) sdl_ = SDL_CreateRenderer(window_->sdl(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!sdl_) sdl_ = SDL_CreateRenderer(window_->sdl(), -1, SDL_RENDERER_SOFTWARE);
            if (!sdl_) Log::Error(std::string("No renderer for the window: ") + SDL_GetError());
        }
        if (sdl_) {
            // Asked of the renderer made: SDL_RENDER_DRIVER may have named another than asked for.
            SDL_RendererInfo info{};
            if (SDL_GetRendererInfo(sdl_, &info) == 0) {
                softwareWindow_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
                syncsWithDisplay_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
            }
        } else {
            window_.reset();
            Log::Warning("Drawing off screen instead of in a window");
        }
    }
    if (!sdl_) {
        float density = options.offscreenDensity > 0 ? options.offscreenDensity : 1;
        int drawnWidth = std::max(1, static_cast<int>(std::lround(width * density)));
        int drawnHeight = std::max(1, static_cast<int>(std::lround(height * density)));
        offscreenSize_ = {static_cast<float>(width), static_cast<float>(height)};
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, drawnWidth, drawnHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
        if (!sdl_) Log::Error(std::string("No off-screen renderer: ") + SDL_GetError());
        drawScale_ = DrawScale(offscreenSize_, {static_cast<float>(drawnWidth), static_cast<float>(drawnHeight)});
        // The engine's own quads are drawn unscaled; a denser target leaves them all to SDL.
        if (drawScale_ == Vec2{1, 1}) target_ = surface_;
    }
    if (!options.contentDir.empty()) fonts_.SetFolder(options.contentDir + "/fonts");
    if (TTF_Init() == 0) ttfStarted_ = true;
    else Log::Warning(std::string("No text: ") + TTF_GetError());
}

Renderer::~Renderer() {
    // Textures die with the SDL renderer; the sprites must not keep pointers to them.
    for (Sprite* sprite : texturedSprites_) {
        if (sprite->texture) SDL_DestroyTexture(sprite->texture);
        sprite->texture = nullptr;
        sprite->textureOwner = nullptr;
    }
    texturedSprites_.clear();
    ReleaseGlyphs();
    fonts_.Clear();
    if (ttfStarted_) TTF_Quit();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    window_.reset();
}

Vec2 DrawScale(Vec2 windowSize, Vec2 drawableSize) {
    if (windowSize.x <= 0 || windowSize.y <= 0 || drawableSize.x <= 0 || drawableSize.y <= 0) return {1, 1};
    return {drawableSize.x / windowSize.x, drawableSize.y / windowSize.y};
}

Vec2 Renderer::screenSize() const {
    if (window_) return window_->size();
    if (surface_) return offscreenSize_;
    return {};
}

int Renderer::frameRateCap() const {
    // Far above any display's rate: only a loop with nothing to wait for meets it.
    constexpr int kUnsynced = 240;
    if (!window_ || syncsWithDisplay_) return kUnsynced;
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window_->sdl());
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

bool Renderer::isFullscreen() const { return window_ ? window_->fullscreen() : fullscreen_; }

void Renderer::ToggleFullscreen() {
    if (window_) window_->SetFullscreen(!window_->fullscreen());
    else fullscreen_ = !fullscreen_;
}

void Renderer::HandleWindowEvent(const SDL_Event& event) {
    // Sizes are read afresh every frame and fullscreen is asked of the window, so a resize or a
    // switch by the window manager needs no bookkeeping; a moved or uncovered window just gets
    // the next frame. The hook stays so the event pump has one place to send window events.
    (void)event;
}

// ---------------------------------------------------------------- textures

SDL_Texture* Renderer::SpriteTexture(Sprite* sprite) {
    if (!sprite || !sdl_) return nullptr;
    if (sprite->texture && sprite->textureOwner == this) return sprite->texture;
    ForgetSpriteTexture(sprite);  // made by another renderer that still runs
    if (!sprite->surface) return nullptr;
    sprite->texture = SDL_CreateTextureFromSurface(sdl_, sprite->surface);
    if (!sprite->texture) return nullptr;
    SDL_SetTextureBlendMode(sprite->texture, SDL_BLENDMODE_BLEND);
    sprite->textureOwner = this;
    texturedSprites_.push_back(sprite);
    return sprite->texture;
}

void Renderer::ForgetSpriteTexture(Sprite* sprite) {
    if (!sprite || !sprite->texture) return;
    if (Renderer* owner = sprite->textureOwner) {
        auto& list = owner->texturedSprites_;
        list.erase(std::remove(list.begin(), list.end(), sprite), list.end());
        SDL_DestroyTexture(sprite->texture);
    }
    sprite->texture = nullptr;
    sprite->textureOwner = nullptr;
}

// ---------------------------------------------------------------- batches

void Renderer::BeginBatch(SDL_Texture* texture, BlendMode mode, SDL_Surface* pixels) {
    if (texture != batchTexture_ || mode != batchMode_ || pixels != batchPixels_) Flush();
    batchTexture_ = texture;
    batchMode_ = mode;
    batchPixels_ = target_ ? pixels : nullptr;
}

void Renderer::BeginSpriteBatch(Sprite* sprite, BlendMode mode) {
    SDL_Texture* texture = SpriteTexture(sprite);
    BeginBatch(texture, mode, texture ? sprite->surface : nullptr);
}

int Renderer::AddVertex(Vec2 screen, Color color, Vec2 uv) {
    if (!quads_.empty()) FlushQuads();
    SDL_Vertex v;
    v.position = {screen.x, screen.y};
    v.color = {ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a)};
    v.tex_coord = {uv.x, uv.y};
    vertices_.push_back(v);
    return static_cast<int>(vertices_.size()) - 1;
}

void Renderer::AddTriangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

namespace {

bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// A quad whose edges run along the screen's axes with the image's axes along them: the first
// edge across, the second up or down, whichever way each goes (mirrored images included).
bool UprightOnScreen(const Vec2 (&c)[4], const Vec2 (&uv)[4]) {
    return Near(c[0].y, c[1].y) && Near(c[1].x, c[2].x) && Near(c[2].y, c[3].y) && Near(c[3].x, c[0].x) &&
           Near(uv[0].y, uv[1].y) && Near(uv[1].x, uv[2].x) && Near(uv[2].y, uv[3].y) && Near(uv[3].x, uv[0].x);
}

}  // namespace

void Renderer::AddQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color) {
    if (target_ && (batchPixels_ || !batchTexture_) && UprightOnScreen(corners, uvs)) {
        if (!indices_.empty()) FlushTriangles();
        SoftQuad q;
        q.x0 = corners[0].x;
        q.y0 = corners[0].y;
        q.x1 = corners[2].x;
        q.y1 = corners[2].y;
        q.u0 = uvs[0].x;
        q.v0 = uvs[0].y;
        q.u1 = uvs[2].x;
        q.v1 = uvs[2].y;
        q.r = ColorByte(color.r);
        q.g = ColorByte(color.g);
        q.b = ColorByte(color.b);
        q.a = ColorByte(color.a);
        quads_.push_back(q);
        return;
    }
    // SDL's software renderer turns two triangles that make an upright rectangle into a plain
    // copy, and gets it wrong when the texture lies across it (a quarter turn). Such quads go as
    // four triangles around the middle, which it leaves alone.
    bool firstEdgeUpright = std::fabs(corners[1].x - corners[0].x) < 1e-3f && std::fabs(corners[1].y - corners[0].y) > 1e-3f;
    if (firstEdgeUpright) {
        Vec2 mid = (corners[0] + corners[2]) * 0.5f;
        Vec2 midUv = (uvs[0] + uvs[2]) * 0.5f;
        int centre = AddVertex(mid, color, midUv);
        for (int i = 0; i < 4; ++i) AddVertex(corners[i], color, uvs[i]);
        for (int i = 0; i < 4; ++i) AddTriangle(centre, centre + 1 + i, centre + 1 + (i + 1) % 4);
        return;
    }
    int first = AddVertex(corners[0], color, uvs[0]);
    for (int i = 1; i < 4; ++i) AddVertex(corners[i], color, uvs[i]);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
}

void Renderer::Flush() {
    FlushQuads();
    FlushTriangles();
}

void Renderer::FlushTriangles() {
    if (!indices_.empty() && sdl_) {
        SDL_BlendMode mode = batchMode_ == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        if (batchTexture_) SDL_SetTextureBlendMode(batchTexture_, mode);
        else SDL_SetRenderDrawBlendMode(sdl_, mode);
        SDL_RenderGeometry(sdl_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
}

void Renderer::FlushQuads() {
    if (quads_.empty()) return;
    // What SDL still holds back is drawn first, so the quads land over it in order.
    SDL_RenderFlush(sdl_);
    bool additive = batchMode_ == BlendMode::Additive;
    for (const SoftQuad& q : quads_) blitter_.Draw(target_, clip_, batchPixels_, q, additive);
    quads_.clear();
}

void Renderer::SetClip(const SDL_Rect* rect) {
    Flush();
    SDL_RenderSetClipRect(sdl_, rect);
    if (!target_) return;
    if (rect) clip_ = {rect->x, rect->y, rect->x + rect->w, rect->y + rect->h};
    else clip_ = {0, 0, target_->w, target_->h};
}

// ---------------------------------------------------------------- the frame

DrawableList& Renderer::Drawables(DrawableKind kind) {
    switch (kind) {
        case DrawableKind::Sprite: return spriteList_;
        case DrawableKind::Particles: return particleList_;
        case DrawableKind::Trail: return trailList_;
        case DrawableKind::Canvas: break;
    }
    return canvasList_;
}

void Renderer::CollectDrawables(const Camera* camera) {
    sprites_.clear();
    effects_.clear();
    canvases_.clear();
    if (camera) {
        // Sprites off screen are left out before sorting: a stage holds far more than a view shows.
        Affine2 screenToWorld = camera->WorldToScreenMatrix().Inverse();
        Vec2 screen = screenSize();
        Vec2 c[4] = {screenToWorld.Apply({0, 0}), screenToWorld.Apply({screen.x, 0}), screenToWorld.Apply(screen),
                     screenToWorld.Apply({0, screen.y})};
        WorldBox view{{std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y})},
                      {std::max({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})}};
        for (size_t i = 0; i < spriteList_.size(); ++i) {
            auto* s = static_cast<SpriteRenderer*>(spriteList_[i]);
            if (s->isActiveAndEnabled() && s->MeetsView(view))
                sprites_.push_back({s->sortingOrder, s->registrationOrder(), Kind::Sprite, s});
        }
        for (size_t i = 0; i < particleList_.size(); ++i) {
            auto* p = static_cast<ParticleEmitter*>(particleList_[i]);
            if (p->isActiveAndEnabled()) effects_.push_back({p->sortingOrder, p->registrationOrder(), Kind::Particles, p});
        }
        for (size_t i = 0; i < trailList_.size(); ++i) {
            auto* t = static_cast<TrailRenderer*>(trailList_[i]);
            if (t->isActiveAndEnabled()) effects_.push_back({t->sortingOrder, t->registrationOrder(), Kind::Trail, t});
        }
    }
    for (size_t i = 0; i < canvasList_.size(); ++i) {
        auto* u = static_cast<UICanvas*>(canvasList_[i]);
        if (!u->isActiveAndEnabled()) continue;
        // A canvas inside another is drawn as part of the outer one.
        Transform* parent = u->transform().parent();
        if (!parent || !parent->gameObject().GetComponentInParent<UICanvas>())
            canvases_.push_back({u->sortingOrder, u->registrationOrder(), Kind::Canvas, u});
    }
    // Sorting pairs rather than a stable sort: std::stable_sort may allocate a buffer every frame.
    auto byOrderThenRegistration = [](const Drawable& a, const Drawable& b) {
        return a.order != b.order ? a.order < b.order : a.registration < b.registration;
    };
    std::sort(sprites_.begin(), sprites_.end(), byOrderThenRegistration);
    std::sort(effects_.begin(), effects_.end(), byOrderThenRegistration);
    std::sort(canvases_.begin(), canvases_.end(), byOrderThenRegistration);
}

void Renderer::DrawWorld(const Camera& camera) {
    Affine2 worldToScreen = camera.WorldToScreenMatrix();
    for (const Drawable& d : sprites_) static_cast<SpriteRenderer*>(d.component)->Draw(*this, worldToScreen);
    // Effects go over the sprites: sparks and trails are never hidden behind what made them.
    for (const Drawable& d : effects_) {
        if (d.kind == Kind::Particles) static_cast<ParticleEmitter*>(d.component)->Draw(*this, worldToScreen);
        else static_cast<TrailRenderer*>(d.component)->Draw(*this, worldToScreen);
    }
    Flush();
}

void Renderer::DrawCanvases(bool worldSpace) {
    for (const Drawable& d : canvases_) {
        auto* canvas = static_cast<UICanvas*>(d.component);
        if (canvas->worldSpace != worldSpace) continue;
        if (!worldSpace) {
            SDL_Rect clip = PixelRect(canvas->screenRect());
            SetClip(&clip);
        }
        canvas->Draw(*this);
        Flush();
    }
}

void Renderer::Draw() {
    if (!sdl_) return;
    Vec2 screen = screenSize();
    if (window_) {
        // Drawing happens in window pixels, the unit of the mouse, whatever the output's density.
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(sdl_, &ow, &oh);
        Vec2 scale = DrawScale(screen, {static_cast<float>(ow), static_cast<float>(oh)});
        drawScale_ = scale;
        target_ = softwareWindow_ && scale == Vec2{1, 1} ? SoftwareWindowTarget() : nullptr;
    } else if (drawScale_ != Vec2{1, 1}) {
        SDL_RenderSetScale(sdl_, drawScale_.x, drawScale_.y);
    }
    SetClip(nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    if (screen.x <= 0 || screen.y <= 0) return;

    Camera* camera = Camera::main();
    CollectDrawables(camera && camera->isActiveAndEnabled() ? camera : nullptr);
    if (camera) {
        ScreenRect view = camera->viewport();
        SDL_Rect clip = PixelRect(view);
        SetClip(&clip);
        Color bg = camera->backgroundColor;
        SDL_SetRenderDrawColor(sdl_, ColorByte(bg.r), ColorByte(bg.g), ColorByte(bg.b), 255);
        SDL_RenderFillRect(sdl_, &clip);
        if (camera->isActiveAndEnabled()) {
            DrawWorld(*camera);
            DrawCanvases(true);
        }
    }
    DrawCanvases(false);
    SetClip(nullptr);
    SDL_RenderFlush(sdl_);
    // A window's pixels may be made anew before the next frame (a resize): never kept.
    if (window_) target_ = nullptr;
}

SDL_Surface* Renderer::SoftwareWindowTarget() const {
    // The same pixels SDL's software renderer draws the window into. The engine's quads write
    // ARGB8888; a window without alpha has the same layout and ignores the top byte.
    SDL_Surface* s = SDL_GetWindowSurface(window_->sdl());
    if (!s) return nullptr;
    uint32_t format = s->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return nullptr;
    Vec2 size = window_->size();
    if (s->w != static_cast<int>(size.x) || s->h != static_cast<int>(size.y)) return nullptr;
    return s;
}

void Renderer::Render() {
    Draw();
    if (window_ && sdl_) SDL_RenderPresent(sdl_);
}

bool Renderer::SavePng(const std::string& path) {
    if (!sdl_) return false;
    Draw();
    if (!window_ && surface_) {
        if (IMG_SavePNG(surface_, path.c_str()) == 0) return true;
        Log::Warning("Could not write " + path + ": " + IMG_GetError());
        return false;
    }
    // A window's picture is read back before it is shown; afterwards its contents are undefined.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    bool ok = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Log::Warning("Could not write " + path + ": " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
