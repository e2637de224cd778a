/*
 * Starts SDL's video, opens the game's window and answers for its size and fullscreen state. A
 * failure is logged rather than thrown and leaves the window pointer null; the sizes then read as
 * zero and the fullscreen calls do nothing.
 */
#include "platform/render/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/log.h"

namespace engine {

Window::Window(const std::string& title, int width, int height, const std::string& iconPath) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("No video: ") + SDL_GetError());
        return;
    }
    // Kept apart from the window pointer, so the destructor stops video even when creating the
    // window failed afterwards.
    videoStarted_ = true;
    // A high-density display gives the window more pixels than its size: the renderer draws into
    // all of them (see DrawScale) instead of having the desktop stretch a small picture.
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("No window: ") + SDL_GetError());
        return;
    }
    if (!iconPath.empty()) {
        if (SDL_Surface* icon = IMG_Load(iconPath.c_str())) {
            // SDL keeps its own copy of the icon, so the surface can be freed straight away.
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        }
    }
}

Window::~Window() {
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 Window::size() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::drawableSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// The desktop-fullscreen flag contains this bit, so both kinds of fullscreen count.
bool Window::fullscreen() const { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::SetFullscreen(bool fullscreen) {
    // Zero means back to a window. A refused switch only logs a warning, so callers learn the
    // result from fullscreen().
    if (window_ && SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("Fullscreen could not be switched: ") + SDL_GetError());
}

}  // namespace engine
