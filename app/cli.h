#pragma once
// The command line: what a player types and what our checks drive.
#include <optional>
#include <string>

#include "platform/app/engine.h"

// The most frames a run may ask for: far beyond any run (about 500 years at 60 a second).
constexpr long kMaxFrames = 1'000'000'000'000;

struct CommandLine {
    bool headless = false;
    long frames = -1;  // -1: run until the window closes
    std::string inputFile;
    std::string recordFile;
    std::string replayFile;  // a recording to play back, checked against its header first
    std::string stampFile;   // a recording whose header is renewed for this game's content, then stop
    bool state = false;
    bool profile = false;  // adds where frames spend their time to the --state report
    std::string screenshot;
    bool dev = false;
    bool touch = false;
    int scene = -1;  // start with this area scene open instead of the base scene
    std::string sceneName;  // the same by name (the file's name in the build list), when not a number
    std::string entry;      // start at the entry point of this name
    unsigned seed = 12345u;
    int width = 1280, height = 720;
    engine::RendererChoice renderer = engine::RendererChoice::Auto;
    std::string contentDir;
    bool help = false;
    bool version = false;
};

// Parses argv; on a mistake returns nullopt and fills `error`.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error);
const char* UsageText();
