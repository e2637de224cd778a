#pragma once
// Whether the accelerated renderer would draw in software anyway, told without starting it.
//
// Starting a software graphics driver costs more than the whole rest of the start-up (it loads
// a compiler and builds its shaders), and it then draws no faster than the engine's own software
// drawing, so a window is better drawn by the engine itself where only such a driver exists.
#include <string>

namespace engine {

struct GraphicsDriverSigns {
    bool forcedSoftware = false;  // the driver was told to draw in software (LIBGL_ALWAYS_SOFTWARE)
    bool deviceKnown = true;      // whether this system shows its graphics devices as files
    bool renderDevice = false;    // a device the driver can draw with (a render node, or the
                                  // vendor driver's control device)
};

// What this machine shows.
GraphicsDriverSigns ReadGraphicsDriverSigns();

// True when the accelerated renderer would be a software one: told to be, or no device to draw
// with on a system that shows its devices. Elsewhere it is taken to be a real one.
bool GraphicsDriverIsSoftware(const GraphicsDriverSigns& signs);

}  // namespace engine
