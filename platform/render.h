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
    bool SavePng(const std::string& path) { return false; }

private:
    Engine& engine_;
};
