#pragma once
// Files the player would hate to lose (settings, the best run) are replaced whole: the new text
// goes to a temporary file beside the old one, is flushed to the disk, and is renamed over it,
// so a crash mid-write leaves either the old file or the new one, never half of either.
#include <string>

namespace engine {

// Replaces `path` with `text` that way. False, with `error` saying what the disk refused, when
// it could not; the old file is then untouched and no temporary file is left behind.
bool WriteFileSafely(const std::string& path, const std::string& text, std::string& error);

// Moves a file the game cannot use out of the way under `path` + `suffix` (then `.1`, `.2`, ...
// when that name is taken), never replacing anything. Returns the name it went to, or empty
// when it could not be moved.
std::string SetFileAside(const std::string& path, const std::string& suffix);

}  // namespace engine
