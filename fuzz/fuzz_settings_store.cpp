// Fuzz target: the settings store reading whatever a settings file holds, then saving over it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/settings.h"

namespace {
// The folder is made on the first call and kept for the run. Its name carries the process id, so
// fuzzers running side by side don't write over each other's files.
std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        auto p = std::filesystem::temp_directory_path() / ("leverblade_fuzz_settings_" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::filesystem::path file = Folder() / "settings.json";
    std::error_code ec;
    // Takes away what an earlier input may have left, and the error code keeps a missing file from
    // throwing.
    std::filesystem::remove(Folder() / "settings.json.corrupt", ec);
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    {
        // This store is gone before the second one opens the file.
        engine::SettingsStore store(file.string());
        store.GetInt("MoveLeftKey", 97);
        store.GetFloat("EffectsVolume", 0.5f);
        store.GetNumber("BestTimeValue");
        store.SetInt("Milliseconds", 1);
        store.SetFloat("MusicVolume", 0.25f);
        store.Save();
    }
    engine::SettingsStore again(file.string());
    // The fallback 0 differs from the saved 1, so a lost value can't pass for a saved one.
    if (again.writable() && again.GetInt("Milliseconds", 0) != 1) __builtin_trap();  // a save must read back
    return 0;
}
