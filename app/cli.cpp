/*
 * Turns the command line into a CommandLine or an error message, and holds the help text.
 * ParseCommandLine walks argv once, left to right; two helper lambdas take the word after an
 * option and move the loop's index past it, so a value is not read again as an option. A mistake
 * ends the walk at once, so the first one is the one reported. Rules between options wait until
 * the walk is done, because options may come in any order. Paths and scene names are only passed
 * on; whether they exist shows when main.cpp uses them.
 */
#include "app/cli.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string_view>

#include "platform/core/quote.h"

// One literal in static storage, so the caller frees nothing. For --help, main gives stdout a
// 65536-byte buffer to send it in one write, so the text must stay shorter than that. The defaults
// named in it (seed 12345, size 1280x720) repeat those of CommandLine and must be changed together
// with them.
const char* UsageText() {
    return "usage:\n"
           "  leverblade [OPTION]...      start the game in a window\n"
           "  leverblade --record FILE [OPTION]...\n"
           "                              play in a window and keep the run's input in FILE\n"
           "  leverblade --replay FILE [OPTION]...\n"
           "                              play a recording back, in a window or with --headless\n"
           "  leverblade --headless --frames N [--input FILE | --replay FILE] [--record FILE]\n"
           "             [--state] [--profile] [--screenshot FILE.png] [OPTION]...\n"
           "  leverblade --stamp-header FILE [--seed N] [--content DIR]\n"
           "  leverblade --help | --version\n"
           "where OPTION is --dev, --touch, --scene N|NAME, --entry NAME, --seed N, --size WxH,\n"
           "--renderer NAME or --content DIR\n"
           "\n"
           "options:\n"
           "  --headless          no window and no sound; every frame lasts 1/60 s\n"
           "  --frames N          stop after N frames (also in a window; a headless replay\n"
           "                      without it stops after the last frame its recording names)\n"
           "  --input FILE        timed input, one event a line: <frame> down|up|tap <KeyName>,\n"
           "                      or <frame> touch-down|touch-move|touch-up <x> <y> (screen pixels),\n"
           "                      or <frame> pad-down|pad-up <button>, <frame> pad-axis <axis> <value>\n"
           "                      (see docs/input-format.md)\n"
           "  --record FILE       write the run's input to FILE in the --input format (with frame\n"
           "                      times when a window's frames are not 1/60 s, and the key bindings\n"
           "                      in effect), to replay it\n"
           "  --replay FILE       play a recording back (headless or in a window) with the key\n"
           "                      bindings it was recorded with, whatever is bound now; one made with\n"
           "                      other gameplay content is refused, one from another version warned of;\n"
           "                      headless, it stops once the recording is played out (in a window\n"
           "                      it plays on until the window is closed)\n"
           "  --stamp-header FILE give a recording the header --record would write now (this version,\n"
           "                      this gameplay content's hash, its seed or --seed, its bindings or\n"
           "                      the defaults), keeping its events as they are, and stop: for a run\n"
           "                      that still plays the same\n"
           "  --state             after the last frame, print the game's state as one JSON object\n"
           "  --screenshot FILE   after the last frame, write it as a PNG\n"
           "  --profile           add \"profile\" to --state: microseconds per frame of each phase\n"
           "                      and heap allocations per frame, after the first 120 frames\n"
           "  --dev               development controls (Alpha9 wins, Minus/Equals shrink/grow the\n"
           "                      sword, LeftBracket/RightBracket step the stage, H hurts the hero)\n"
           "  --touch             show the on-screen touch buttons\n"
           "  --scene N|NAME      open area scene N directly (it comes back through the base scene);\n"
           "                      by name: course, proving-ground (one bay per mechanic)\n"
           "  --entry NAME        start at the area's entry point of that name (the proving\n"
           "                      ground's bays: pickups, walker, shooter, hazard, cut, crate, ...)\n"
           "  --seed N            seed of the random numbers (default 12345)\n"
           "  --size WxH          window or off-screen size in pixels (default 1280x720)\n"
           "  --renderer NAME     how a window is drawn: auto (the default: software where the\n"
           "                      graphics driver would draw in software anyway, else accelerated),\n"
           "                      accelerated (through the graphics driver) or software (by the\n"
           "                      game itself); the picture is the same\n"
           "  --content DIR       content folder (default: the one installed with the game)\n"
           "\n"
           "controls (the default keys; the pause screen rebinds them):\n"
           "  A / D               walk, only while the hero stands on the ground\n"
           "  Left / Right arrow  turn the sword (also the left / right mouse buttons); Right\n"
           "                      turns it clockwise\n"
           "  R                   back to the last checkpoint\n"
           "  0                   restart the run\n"
           "  E                   talk to or trade with the character you stand by\n"
           "  Q                   drink a potion (only when hurt)\n"
           "  Escape              pause\n"
           "  F11, Alt+Enter      fullscreen\n"
           "  a gamepad's left stick or d-pad walks, its shoulder buttons or triggers turn the sword,\n"
           "  its top face button talks and its left one drinks\n"
           "\n"
           "exit codes:\n"
           "  0  the game ended normally\n"
           "  1  it could not start, or could not write the screenshot\n"
           "  2  a bad command line, input file or content (the message names the file and field)\n"
           "\n"
           "environment:\n"
           "  LEVERBLADE_CONTENT  the content folder, unless --content names one\n"
           "  XDG_DATA_HOME       where settings are kept (default ~/.local/share)\n"
           "  SDL_VIDEODRIVER     the video driver (dummy: no display needed)\n"
           "  SDL_AUDIODRIVER     the audio driver (dummy: no sound card needed)\n"
           "\n"
           "Settings and the best run (best_run.txt) live under $XDG_DATA_HOME/Leverblade/Leverblade/.\n";
}

// With no options the defaults of CommandLine come back. An option given twice keeps its last
// value: "--seed 1 --seed 2" gives 2. --help does not end the walk, so a mistake after it is still
// reported as a mistake. `error` is written only on failure.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error) {
    CommandLine cl;
    // A whole number in range, all of the word: a number that does not fit is refused, never
    // wrapped or clamped.
    auto number = [&](int& i, const char* name, long min, long max, long& out) {
        if (i + 1 >= argc) { error = std::string(name) + " needs a number"; return false; }
        // `i` is the loop's own index, taken by reference: moving it here is what makes the loop
        // skip the value.
        std::string_view word = argv[++i];
        long v = 0;
        // from_chars takes no leading space or plus sign and stops at the first character that
        // does not fit, so "12x" leaves `end` short of the word's end. A number too big for long
        // leaves v at 0, which would pass as a real 0 without the test of `ec`. "-5" does parse,
        // and it is the minimum that refuses it; so the -1 that means "not given" in frames and
        // scene cannot be typed.
        auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
        if (ec != std::errc() || end != word.data() + word.size() || v < min || v > max) {
            error = std::string(name) + ": expected a whole number from " + std::to_string(min) + " to " +
                    std::to_string(max) + ", got " + engine::QuoteForMessage(word);
            return false;
        }
        out = v;
        return true;
    };
    // Takes the next word as it stands. An empty word after --input, --record or --replay equals
    // leaving the option out, since an empty string is how those fields say "not given".
    auto text = [&](int& i, const char* name, std::string& out) {
        if (i + 1 >= argc) { error = std::string(name) + " needs a value"; return false; }
        out = argv[++i];
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        long v = 0;
        // Options match as whole words: "--seed=5" is an unknown option, the value has to be a
        // word of its own.
        if (a == "--headless") cl.headless = true;
        else if (a == "--frames") { if (!number(i, "--frames", 0, kMaxFrames, v)) return std::nullopt; cl.frames = v; }
        else if (a == "--input") { if (!text(i, "--input", cl.inputFile)) return std::nullopt; }
        else if (a == "--record") { if (!text(i, "--record", cl.recordFile)) return std::nullopt; }
        else if (a == "--replay") { if (!text(i, "--replay", cl.replayFile)) return std::nullopt; }
        else if (a == "--stamp-header") { if (!text(i, "--stamp-header", cl.stampFile)) return std::nullopt; }
        else if (a == "--state") cl.state = true;
        else if (a == "--profile") cl.profile = true;
        else if (a == "--screenshot") {
            // Checked while parsing, so a wrong name stops the program before the game starts and
            // not after its last frame.
            if (!text(i, "--screenshot", cl.screenshot)) return std::nullopt;
            // The screenshot is PNG data; another name would promise a format it is not.
            std::string ext = std::filesystem::path(cl.screenshot).extension().string();
            // Only this copy is lowered: "Shot.PNG" passes and keeps its spelling on disk. The
            // cast to unsigned char is needed because tolower is undefined for negative values,
            // which a plain char can hold for non-ASCII bytes.
            for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            // A name without an extension gives an empty string here, and so does a file called
            // just ".png", whose leading dot does not start an extension; both are refused.
            if (ext != ".png") {
                error = "--screenshot: the file name must end in .png, got " + engine::QuoteForMessage(cl.screenshot);
                return std::nullopt;
            }
        }
        else if (a == "--dev") cl.dev = true;
        else if (a == "--touch") cl.touch = true;
        else if (a == "--scene") {
            // The first character decides: "course" is a name, "2" a number. "3rd" and "-1" go to
            // the number branch and are refused there, and so is a following option such as --dev,
            // which is thus not taken for a name. A missing or empty word goes there too, for its
            // error message.
            if (i + 1 < argc && argv[i + 1][0] != '\0' && !std::isdigit(static_cast<unsigned char>(argv[i + 1][0])) &&
                argv[i + 1][0] != '-') {
                // The number stays as it was; when a name is set, Run looks it up in the build
                // list and uses the result in place of the number.
                cl.sceneName = argv[++i];
            } else {
                // Only the range of an int is checked here, so that the cast below loses nothing.
                // Whether the scene exists depends on the build list, which Run asks once the
                // content is loaded.
                if (!number(i, "--scene", 0, std::numeric_limits<int>::max(), v)) return std::nullopt;
                cl.scene = static_cast<int>(v);
            }
        }
        else if (a == "--entry") { if (!text(i, "--entry", cl.entry)) return std::nullopt; }
        else if (a == "--seed") {
            // The range makes the cast below exact: 4294967295 is accepted, while 4294967296 is
            // refused and does not wrap to 0. A replay whose header has a seed overrides this one
            // in Run.
            if (!number(i, "--seed", 0, std::numeric_limits<uint32_t>::max(), v)) return std::nullopt;
            cl.seed = static_cast<unsigned>(v);
        }
        else if (a == "--size") {
            std::string s;
            if (!text(i, "--size", s)) return std::nullopt;
            // Both numbers and nothing else: "1280x720x5" is a mistake, not 1280x720.
            int w = 0, h = 0;
            const char* first = s.data();
            const char* last = s.data() + s.size();
            // For "1280x720" this reads 1280 and leaves xAt on the 'x'. "1280" alone leaves xAt at
            // the end, and "1280X720" stops at a capital that does not match.
            auto [xAt, ecW] = std::from_chars(first, last, w);
            bool ok = ecW == std::errc() && xAt != last && *xAt == 'x';
            if (ok) {
                // The height has to use up the rest of the word: "1280x720x5" stops at the second
                // 'x', and "1280x" has no digits left to read.
                auto [end, ecH] = std::from_chars(xAt + 1, last, h);
                ok = ecH == std::errc() && end == last && end != xAt + 1;
            }
            // Each side must be from 64 to 8192. The lower limit also stops negative widths, which
            // from_chars accepts.
            if (!ok || w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "--size: expected WIDTHxHEIGHT, e.g. 1280x720";
                return std::nullopt;
            }
            cl.width = w;
            cl.height = h;
        }
        else if (a == "--renderer") {
            std::string name;
            if (!text(i, "--renderer", name)) return std::nullopt;
            // The names match exactly, in lower case. A new choice also needs its name in the
            // message below and in the usage text.
            if (name == "auto") cl.renderer = engine::RendererChoice::Auto;
            else if (name == "accelerated") cl.renderer = engine::RendererChoice::Accelerated;
            else if (name == "software") cl.renderer = engine::RendererChoice::Software;
            else {
                error = "--renderer: expected auto, accelerated or software, got " + engine::QuoteForMessage(name);
                return std::nullopt;
            }
        }
        else if (a == "--content") { if (!text(i, "--content", cl.contentDir)) return std::nullopt; }
        else if (a == "--help" || a == "-h") cl.help = true;
        else if (a == "--version") cl.version = true;
        else { error = "unknown option: " + a; return std::nullopt; }
    }
    // Run reads both kinds of file into the same InputScript, so only one can be given. --record
    // goes with either, which records the played input anew.
    if (!cl.inputFile.empty() && !cl.replayFile.empty()) {
        error = "give --input or --replay, not both";
        return std::nullopt;
    }
    // Stamping returns from Run before any game starts, so input and recording have no place
    // beside it. --seed and --content stay allowed, because the new header uses them.
    if (!cl.stampFile.empty() && (!cl.inputFile.empty() || !cl.replayFile.empty() || !cl.recordFile.empty())) {
        error = "--stamp-header only renews a file's header; it plays nothing";
        return std::nullopt;
    }
    return cl;
}
