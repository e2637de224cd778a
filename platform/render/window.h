#pragma once
// The game's desktop window: resizable, with a desktop-fullscreen switch.
#include <string>

#include "platform/core/math.h"

struct SDL_Window;

namespace engine {

class Window {
public:
    // Opens the window; ok() tells whether that worked (there may be no display).
    Window(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool ok() const { return window_ != nullptr; }
    SDL_Window* sdl() const { return window_; }
    // Size in window pixels, the unit of mouse and touch positions.
    Vec2 size() const;

    void SetFullscreen(bool fullscreen);
    // Asked of the window itself, so whatever the window manager did is seen too.
    bool fullscreen() const;

private:
    SDL_Window* window_ = nullptr;
    bool videoStarted_ = false;
};

}  // namespace engine
