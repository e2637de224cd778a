// Leverblade: start the game in a window, or run it headless for tests, replays and screenshots.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <iostream>

#include "app/cli.h"
#include "app/profile_report.h"
#include "app/state_report.h"
#include "core/AreaEntryPoint.h"
#include "core/Main.h"
#include "core/ReplayBindings.h"
#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "platform/app/system.h"
#include "platform/input/event_pump.h"
#include "platform/core/log.h"
#include "platform/core/safe_file.h"
#include "platform/render/render.h"
#include "platform/content/content_hash.h"
#include "platform/input/input_recorder.h"
#include "platform/input/replay_header.h"
#include "platform/input/script_input.h"

namespace fs = std::filesystem;

namespace {

// The content folder: given on the command line, or beside the program, or the source tree's.
std::string FindContentDir(const CommandLine& cl, const char* argv0) {
    if (!cl.contentDir.empty()) return cl.contentDir;
    if (const char* env = std::getenv("LEVERBLADE_CONTENT"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    for (fs::path candidate : {exe.parent_path() / "content", exe.parent_path() / ".." / "content",
                               exe.parent_path() / ".." / "share" / "leverblade" / "content"})
        if (fs::exists(candidate / "build.json", ec)) return candidate.lexically_normal().string();
    return LEVERBLADE_SOURCE_CONTENT_DIR;
}

// Once an area is loaded: an --entry that names none of its entry points is said, with the names.
void WarnOfUnknownEntry(const std::string& name) {
    std::string names;
    for (AreaEntryPoint* entry : AreaEntryPoint::s_entryPoints) {
        if (entry->_name == name) return;
        if (!entry->_name.empty()) names += (names.empty() ? "" : ", ") + entry->_name;
    }
    std::fprintf(stderr, "leverblade: --entry %s: the area has no entry point of that name (it has: %s)\n",
                 name.c_str(), names.empty() ? "none with a name" : names.c_str());
}

// Reads a recording, refuses one made with other gameplay content and warns of another version.
bool LoadReplay(const std::string& path, const std::string& contentHash, engine::InputScript& script,
                engine::ReplayHeader& header) {
    std::ifstream in(path, std::ios::binary);
    std::string error;
    if (!in) {
        std::fprintf(stderr, "leverblade: %s: cannot open the replay\n", path.c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!engine::ReadReplayHeader(text.str(), path, header, error) || !ReplayBindings::Check(header, path, error)) {
        std::fprintf(stderr, "leverblade: %s\n", error.c_str());
        return false;
    }
    if (header.present && !header.contentHash.empty() && header.contentHash != contentHash) {
        std::fprintf(stderr,
                     "leverblade: %s: this replay was made with other gameplay content (its content hash %s, "
                     "this game's %s), so it would not play the same; refused. If it still plays the same "
                     "with this content (replay it with --input to see), renew its header: "
                     "leverblade --stamp-header %s\n",
                     path.c_str(), header.contentHash.c_str(), contentHash.c_str(), path.c_str());
        return false;
    }
    if (header.present && !header.version.empty() && header.version != LEVERBLADE_VERSION)
        std::fprintf(stderr, "leverblade: warning: %s was recorded by version %s, this is %s; it may play differently\n",
                     path.c_str(), header.version.c_str(), LEVERBLADE_VERSION);
    if (!script.Parse(text.str(), error, path)) {
        std::fprintf(stderr, "leverblade: %s\n", error.c_str());
        return false;
    }
    return true;
}

// Gives a recording the header --record would write now, its events untouched; the seed and the
// bindings it had stay (a run replays only with its own), else the command line's seed and, as
// --replay plays a file without bindings, the default bindings.
int StampHeader(const CommandLine& cl, const std::string& contentDir) {
    const std::string& path = cl.stampFile;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "leverblade: %s: cannot open the recording\n", path.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    engine::ReplayHeader old;
    if (!engine::ReadReplayHeader(text.str(), path, old, error) || !ReplayBindings::Check(old, path, error)) {
        std::fprintf(stderr, "leverblade: %s\n", error.c_str());
        return 2;
    }
    engine::InputScript check;
    if (!check.Parse(text.str(), error, path)) {
        std::fprintf(stderr, "leverblade: %s\n", error.c_str());
        return 2;
    }
    engine::ReplayHeader header;
    header.version = LEVERBLADE_VERSION;
    header.seed = old.hasSeed ? old.seed : cl.seed;
    header.bindings = ReplayBindings::PlayedWith(old);
    if (!engine::GameplayContentHash(contentDir, header.contentHash, error)) {
        std::fprintf(stderr, "leverblade: %s\n", error.c_str());
        return 2;
    }
    if (!engine::WriteFileSafely(path, engine::WithReplayHeader(text.str(), header), error)) {
        std::fprintf(stderr, "leverblade: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: header for version %s, content %s, seed %u\n", path.c_str(), header.version.c_str(),
                header.contentHash.c_str(), header.seed);
    return 0;
}

// SIGTERM and Ctrl+C end the frame loop, so the run ends as a closed window would: settings
// saved, the state and screenshot written.
volatile std::sig_atomic_t g_stopSignal = 0;
extern "C" void OnStopSignal(int signal) { g_stopSignal = signal; }

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int Run(const CommandLine& cl, const char* argv0) {
    CatchStopSignals();
    engine::InputScript script;
    std::string contentDir = FindContentDir(cl, argv0);
    if (!cl.stampFile.empty()) return StampHeader(cl, contentDir);
    std::string contentHash;
    if (!cl.replayFile.empty() || !cl.recordFile.empty()) {
        std::string error;
        if (!engine::GameplayContentHash(contentDir, contentHash, error)) {
            std::fprintf(stderr, "leverblade: %s\n", error.c_str());
            return 2;
        }
    }
    unsigned seed = cl.seed;
    engine::ReplayHeader replayHeader;
    if (!cl.replayFile.empty()) {
        if (!LoadReplay(cl.replayFile, contentHash, script, replayHeader)) return 2;
        if (replayHeader.hasSeed) seed = replayHeader.seed;
    }
    if (!cl.inputFile.empty()) {
        std::string error;
        if (!script.LoadFile(cl.inputFile, error)) {
            std::fprintf(stderr, "leverblade: %s\n", error.c_str());
            return 2;
        }
    }
    engine::InputRecorder recorder;
    std::string startError;
    if (!cl.headless && !engine::System::Start(startError)) {
        std::fprintf(stderr, "leverblade: cannot start SDL: %s\n", startError.c_str());
        return 1;
    }
    // Unseen at full speed is no window: say so and stop.
    if (!cl.headless && !engine::System::DisplayFound()) {
        std::fprintf(stderr, "leverblade: no display found; run it on a desktop, or use --headless\n");
        engine::System::Stop();
        return 1;
    }

    engine::EngineOptions options;
    options.contentDir = contentDir;
    options.headless = cl.headless;
    options.audio = !cl.headless;
    options.settingsPath = engine::SettingsStore::DefaultPath();
    options.width = cl.width;
    options.height = cl.height;
    options.renderer = cl.renderer;
    options.seed = seed;

    int exitCode = 0;
    try {
        engine::Engine engine(options);
        // A replay plays with the keys it was recorded with, whatever the player has bound since;
        // --input plays with the player's, as the checks that rebind keys through the menus expect.
        if (!cl.replayFile.empty()) ReplayBindings::HoldForReplay(engine.settings(), replayHeader);
        engine.sessionBindings = ReplayBindings::InEffect(engine.settings());
        if (!cl.recordFile.empty()) {
            std::string error;
            engine::ReplayHeader header;
            header.version = LEVERBLADE_VERSION;
            header.contentHash = contentHash;
            header.seed = seed;  // a replay's own, when it is one that is recorded
            header.bindings = engine.sessionBindings;
            if (!recorder.Open(cl.recordFile, error, engine::ReplayHeaderText(header))) {
                std::fprintf(stderr, "leverblade: %s\n", error.c_str());
                return 2;
            }
        }
        engine.app.developmentBuild = cl.dev;
        engine.app.forceTouchControls = cl.touch;
        // Broken content stops the game here, with every problem named, before anything runs.
        engine.ValidateContent();
        int sceneCount = static_cast<int>(engine.buildList().size());
        int scene = cl.scene;
        if (!cl.sceneName.empty()) {
            scene = engine.BuildIndexOf(cl.sceneName);
            if (scene < 0) {
                std::fprintf(stderr, "leverblade: --scene %s: no scene of that name in the build list\n", cl.sceneName.c_str());
                return 2;
            }
        }
        AreaEntryPoint::s_startEntryName = cl.entry;
        if (scene >= sceneCount) {
            std::fprintf(stderr, "leverblade: --scene %d: the build list has scenes 0 to %d\n", cl.scene, sceneCount - 1);
            return 2;
        }
        engine.LoadSceneNow(scene >= 0 ? scene : 0);
        // The whole session is kept, so a run that sets a record can be written as its replay.
        engine.sessionInput.OpenInMemory();

        std::unique_ptr<engine::EventPump> pump;
        if (!cl.headless) pump = std::make_unique<engine::EventPump>(engine);
        const float fixedFrame = 1.0f / 60.0f;
        uint64_t last = engine::System::Ticks();
        long frame = 0;
        bool entryChecked = cl.entry.empty();
        ProfileTotals profile;
        engine.profile.enabled = cl.profile;
        // A headless replay has no window to close: it ends once its recording is played out,
        // with the last frame the recording names. --frames still says how long when given.
        long frames = cl.frames;
        if (frames < 0 && cl.headless && !cl.replayFile.empty()) frames = script.lastNamedFrame() + 1;
        for (; frames < 0 || frame < frames; ++frame) {
            if (g_stopSignal) break;
            if (cl.profile) profile.BeginFrame(frame);
            double drawSeconds = 0;
            engine.input.BeginFrame();
            script.Apply(frame, engine.input);
            // A replay steps with the frame times it was recorded with (1/60 s unless it says
            // otherwise), in a window too, so it plays the same everywhere; a window played by
            // hand steps with the clock.
            float dt = script.FrameTime(frame, fixedFrame);
            if (!cl.headless) {
                if (!pump->Poll()) break;
                uint64_t now = engine::System::Ticks();
                float clock = static_cast<float>(now - last) / static_cast<float>(engine::System::TicksPerSecond());
                last = now;
                if (cl.inputFile.empty() && cl.replayFile.empty()) {
                    dt = clock;
                    std::string recorded = engine::RecordedFrameTime(clock, dt);
                    if (!cl.recordFile.empty()) recorder.CaptureFrameTime(frame, recorded);
                    engine.sessionInput.CaptureFrameTime(frame, recorded);
                }
            }
            // A script with frame times of its own hands them on, so the session replays as it played.
            if (script.hasFrameTimes()) {
                float kept = dt;
                engine.sessionInput.CaptureFrameTime(frame, engine::RecordedFrameTime(dt, kept));
            }
            if (!cl.recordFile.empty()) recorder.Capture(frame, engine.input);
            engine.sessionInput.Capture(frame, engine.input);
            engine.Frame(dt);
            if (engine.app.quitRequested()) break;
            if (!entryChecked && Main::Instance && Main::Instance->_loadedSceneIndex != 0) {
                entryChecked = true;
                WarnOfUnknownEntry(cl.entry);
            }
            // A headless run draws only what it is asked to keep (the screenshot draws itself).
            if (!cl.headless) {
                double drawStart = cl.profile ? engine::ProfileClock() : 0;
                engine.renderer().Render();
                if (cl.profile) drawSeconds = engine::ProfileClock() - drawStart;
                // A renderer that does not wait for the display would spin the processor: frames
                // come no faster than the display shows them.
                uint64_t spent = engine::System::Ticks() - last;
                uint64_t floor = engine::System::TicksPerSecond() / static_cast<uint64_t>(engine.renderer().frameRateCap());
                if (spent < floor) engine::System::SleepMilliseconds(static_cast<uint32_t>((floor - spent) * 1000 / engine::System::TicksPerSecond()));
            }
            if (cl.profile) profile.EndFrame(engine.profile, drawSeconds);
        }
        recorder.Close();
        long lastFrame = frame > 0 ? frame - 1 : 0;
        if (!cl.screenshot.empty()) {
            if (!engine.renderer().SavePng(cl.screenshot)) {
                std::fprintf(stderr, "leverblade: could not write the screenshot %s\n", cl.screenshot.c_str());
                exitCode = 1;
            }
        }
        if (cl.state) {
            engine::Json report = StateReport(engine, lastFrame);
            if (cl.profile) report["profile"] = profile.Report();
            std::cout << report.dump() << std::endl;
        }
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "leverblade: the game's content is broken:\n%s\n", e.what());
        exitCode = 2;
    }
    if (!cl.headless) engine::System::Stop();
    // Stopped by a signal: the shell's convention, after the clean end above.
    if (g_stopSignal && exitCode == 0) exitCode = 128 + g_stopSignal;
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<CommandLine> cl = ParseCommandLine(argc, argv, error);
    if (!cl) {
        std::fprintf(stderr, "leverblade: %s\n\n%s", error.c_str(), UsageText());
        return 2;
    }
    if (cl->help) {
        // In one write: a reader that stops at the line it wanted (grep -q, head) must not find
        // the rest still coming and end the game with a broken pipe.
        static char buffer[1 << 16];
        std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (cl->version) {
        std::printf("leverblade %s\n", LEVERBLADE_VERSION);
        return 0;
    }
    return Run(*cl, argv[0]);
}
