#pragma once
// The header of a recorded run: which game made it, with which gameplay content, which seed and
// which key bindings. It stands at the top of the file as lines the input grammar reads as
// comments, so a file with a header is still an input script, and a file without one still plays:
//
//   #! leverblade-replay 2
//   #! version 0.1.0
//   #! content 3f2a9c0e1b7d4a65
//   #! seed 12345
//   #! binding SwordLeft LeftArrow
//   #! binding SwordRight RightArrow
//
// Only "#!" lines before the first event belong to the header; any order, each field at most
// once (a binding at most once per action). Bindings came with format 2: a format-1 file has none.
#include <string>
#include <vector>

namespace engine {

// The events are physical keys; which action each key did depends on the bindings, so the
// recording keeps the ones it was played with.
struct ReplayBinding {
    std::string action;  // the binding's name in the settings ("SwordLeft")
    int keyCode = 0;
    int line = 0;  // where the header gave it (0: not read from a file)
};

struct ReplayHeader {
    static constexpr int CURRENT_FORMAT = 2;
    bool present = false;  // false: a file from before headers, or written by hand
    int format = 0;        // the format the file named; 0 when it named none
    std::string version;
    std::string contentHash;
    unsigned seed = 0;
    bool hasSeed = false;
    std::vector<ReplayBinding> bindings;  // in the file's order; none in a format-1 file
};

// Reads the header from a script's text. False, with `error` naming the file, line and field,
// for a header line that is malformed; a file without a header is fine (present stays false).
// Which actions a binding may name is the game's to check.
bool ReadReplayHeader(const std::string& text, const std::string& sourceName, ReplayHeader& header,
                      std::string& error);
// The header's lines in the current format, each ending in a line feed.
std::string ReplayHeaderText(const ReplayHeader& header);
// The script's text with `header` in place of the one it had (or first, when it had none):
// every other line, the events and their comments, stays as it was, byte for byte.
std::string WithReplayHeader(const std::string& text, const ReplayHeader& header);

}  // namespace engine
