#pragma once
// Drawing: window or off-screen surface, sprites, the main camera, particles, UI.
#include <string>
class Engine;
struct EngineOptions;

class Renderer {
public:
    Renderer(Engine& engine, const EngineOptions& options) : engine_(engine) {}
    ~Renderer() = default;
    void Render() {}
    void Present() {}
    bool SavePng(const std::string& path) { return false; }
    void ToggleFullscreen() {}
    void OutputSize(int& w, int& h) const { w = 1280; h = 720; }
    void HandleEvent(const union SDL_Event&) {}

private:
    Engine& engine_;
};
