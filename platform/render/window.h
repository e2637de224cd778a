#pragma once
// The game's desktop window: resizable, with a desktop-fullscreen switch.
#include <string>

#include "platform/core/math.h"

struct SDL_Window;

namespace engine {

class Window {
public:
    // Opens the window; ok() tells whether that worked (there may be no display). The icon is
    // an image file; none, or one that cannot be read, leaves the desktop's default.
    Window(const std::string& title, int width, int height, const std::string& iconPath = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool ok() const { return window_ != nullptr; }
    SDL_Window* sdl() const { return window_; }
    // Size in window pixels, the unit of mouse and touch positions.
    Vec2 size() const;
    // Size in the display's pixels: larger than size() on a high-density display.
    Vec2 drawableSize() const;

    void SetFullscreen(bool fullscreen);
    // Asked of the window itself, so whatever the window manager did is seen too.
    bool fullscreen() const;

private:
    SDL_Window* window_ = nullptr;
    bool videoStarted_ = false;
};

}  // namespace engine
