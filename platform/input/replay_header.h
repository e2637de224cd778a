#pragma once
// The header of a recorded run: which game made it, with which gameplay content and which seed.
// It stands at the top of the file as lines the input grammar reads as comments, so a file with
// a header is still an input script, and a file without one still plays:
//
//   #! leverblade-replay 1
//   #! version 0.1.0
//   #! content 3f2a9c0e1b7d4a65
//   #! seed 12345
//
// Only "#!" lines before the first event belong to the header; any order, each at most once.
#include <string>

namespace engine {

struct ReplayHeader {
    bool present = false;  // false: a file from before headers, or written by hand
    std::string version;
    std::string contentHash;
    unsigned seed = 0;
    bool hasSeed = false;
};

// Reads the header from a script's text. False, with `error` naming the file, line and field,
// for a header line that is malformed; a file without a header is fine (present stays false).
bool ReadReplayHeader(const std::string& text, const std::string& sourceName, ReplayHeader& header,
                      std::string& error);
// The header's lines, each ending in a line feed.
std::string ReplayHeaderText(const ReplayHeader& header);
// The script's text with `header` in place of the one it had (or first, when it had none):
// every other line, the events and their comments, stays as it was, byte for byte.
std::string WithReplayHeader(const std::string& text, const ReplayHeader& header);

}  // namespace engine
