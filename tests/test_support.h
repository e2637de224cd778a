#pragma once
// A small headless engine for tests, with content from the repository or from a scratch folder.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/engine.h"

inline engine::EngineOptions TestEngineOptions(std::string contentDir = {}) {
    engine::EngineOptions o;
    o.contentDir = std::move(contentDir);
    o.headless = true;
    o.audio = false;
    o.width = 320;
    o.height = 180;
    return o;
}

// A scratch folder that is removed with the test.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        static int counter = 0;
        path = std::filesystem::temp_directory_path() /
               ("leverblade_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::error_code ec; std::filesystem::remove_all(path, ec); }
    std::string Write(const std::string& relative, const std::string& text) const {
        auto full = path / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << text;
        return full.string();
    }
    std::string str() const { return path.string(); }
};

// The same options with the settings store in a file of its own inside `dir`, so a test that
// writes settings never meets another's.
inline engine::EngineOptions WithSettingsIn(engine::EngineOptions o, const TempDir& dir) {
    o.settingsPath = (dir.path / "settings.json").string();
    return o;
}

// Runs n frames of 1/60 s.
inline void RunFrames(engine::Engine& e, int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) e.Frame(dt);
}

// The first object of that name in the tree under `from` (itself included), or in any loaded scene.
inline engine::GameObject* FindNamed(engine::Transform& from, const std::string& name) {
    if (from.gameObject().name == name) return &from.gameObject();
    for (engine::Transform* child : from.children())
        if (engine::GameObject* found = FindNamed(*child, name)) return found;
    return nullptr;
}
inline engine::GameObject* FindNamed(engine::Engine& e, const std::string& name) {
    for (const auto& scene : e.scenes())
        for (engine::GameObject* root : scene->roots)
            if (engine::GameObject* found = FindNamed(root->transform(), name)) return found;
    return nullptr;
}
