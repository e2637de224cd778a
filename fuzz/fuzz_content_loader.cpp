// Fuzz target: the content loader reading a scene file, as a level a player made could be.
// Every input must load or be refused with a ContentError; nothing else may escape.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/app/engine.h"
#include "platform/content/assets.h"
#include "platform/content/content.h"

namespace {
struct World {
    std::filesystem::path folder;
    std::unique_ptr<engine::Engine> engine;
    World() {
        folder = std::filesystem::temp_directory_path() / ("leverblade_fuzz_content_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "scenes");
        std::ofstream(folder / "build.json") << R"({"scenes": ["scenes/fuzz.json"], "pixelsPerUnit": 64})";
        engine::EngineOptions options;
        options.headless = true;
        options.width = 64;
        options.height = 64;
        engine = std::make_unique<engine::Engine>(options);
    }
};
World& TheWorld() {
    static World world;
    return world;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& world = TheWorld();
    std::ofstream(world.folder / "scenes" / "fuzz.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Assets assets(world.folder.string());
    engine::ContentLoader loader(assets);
    try {
        engine::ObjectTree tree = loader.LoadSceneFile("scenes/fuzz.json");
    } catch (const engine::ContentError&) {
    }
    return 0;
}
