#include "platform/render/graphics_driver.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

bool TruthyEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value && std::strcmp(value, "0") != 0 && std::strcmp(value, "false") != 0;
}

}  // namespace

GraphicsDriverSigns ReadGraphicsDriverSigns() {
    GraphicsDriverSigns signs;
    signs.forcedSoftware = TruthyEnvironment("LIBGL_ALWAYS_SOFTWARE");
#if defined(__linux__)
    // A driver draws with the hardware through a render node; the one vendor driver that has
    // none of its own shows a control device instead. Without either, only software is left.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) signs.renderDevice = true;
    if (std::filesystem::exists("/dev/nvidiactl", ec)) signs.renderDevice = true;
#else
    signs.deviceKnown = false;
#endif
    return signs;
}

bool GraphicsDriverIsSoftware(const GraphicsDriverSigns& signs) {
    if (signs.forcedSoftware) return true;
    return signs.deviceKnown && !signs.renderDevice;
}

}  // namespace engine
