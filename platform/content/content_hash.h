#pragma once
// A fingerprint of part of the content folder: the same files with the same bytes give the same
// text, on any machine. Replays carry the fingerprint of what decides how the game plays, so a
// replay made with other content is known before it plays wrong.
#include <string>
#include <vector>

namespace engine {

// 64-bit FNV-1a over the relative path and the bytes of every regular file under each entry of
// `parts` (files or folders, relative to `contentDir`), in sorted order; 16 hex digits. Entries
// that do not exist count as empty. False, with `error` naming the file, when one cannot be read.
bool ContentHash(const std::string& contentDir, const std::vector<std::string>& parts, std::string& hash,
                 std::string& error);

// What decides how the game plays: scenes, templates and data, not art, sound or fonts.
inline const std::vector<std::string>& GameplayContent() {
    static const std::vector<std::string> parts = {"build.json", "scenes", "templates", "data"};
    return parts;
}
inline bool GameplayContentHash(const std::string& contentDir, std::string& hash, std::string& error) {
    return ContentHash(contentDir, GameplayContent(), hash, error);
}

}  // namespace engine
