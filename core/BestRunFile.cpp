#include "core/BestRunFile.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/safe_file.h"

namespace {
// A best run is a few hundred kilobytes an hour of play; anything far larger is not ours.
constexpr std::uintmax_t kMaxFileSize = 256u << 20;

// Files that could not be set aside: left alone, never reported again, never written over.
std::set<std::string>& Untouchable() {
    static std::set<std::string> paths;
    return paths;
}

BestRunFile::Loaded Refuse(const std::string& path, const std::string& why, const char* suffix) {
    std::string kept = engine::SetFileAside(path, suffix);
    if (!kept.empty()) {
        engine::Log::Warning("Best run " + path + ": " + why + "; no ghost until a new best run (kept as " + kept + ")");
    } else {
        Untouchable().insert(path);
        engine::Log::Warning("Best run " + path + ": " + why + "; it could not be set aside, so it is ignored and kept as it is");
    }
    return BestRunFile::Loaded::SetAside;
}
}  // namespace

namespace BestRunFile {

std::string PathBeside(const std::string& settingsPath) {
    if (settingsPath.empty()) return {};
    return (std::filesystem::path(settingsPath).parent_path() / FILE_NAME).string();
}

Loaded Load(const std::string& path, const std::string& contentHash, float bestTime, BestRun& run) {
    run = BestRun{};
    if (path.empty() || Untouchable().count(path)) return Loaded::None;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return Loaded::None;  // no best run yet
    if (!S_ISREG(st.st_mode)) {
        Untouchable().insert(path);
        engine::Log::Warning("Best run " + path + " is not a plain file; it is ignored");
        return Loaded::SetAside;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileSize) return Refuse(path, "far too large to be one", ".corrupt");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Untouchable().insert(path);
        engine::Log::Warning("Best run " + path + " cannot be read; it is ignored and kept as it is");
        return Loaded::SetAside;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!ParseBestRun(text.str(), run, error)) {
        run = BestRun{};
        return Refuse(path, "unreadable (" + error + ")", ".corrupt");
    }
    if (run.header.contentHash != contentHash) {
        std::string theirs = run.header.contentHash;
        run = BestRun{};
        return Refuse(path, "made with other gameplay content (its hash " + theirs + ", this game's " + contentHash + ")",
                      ".mismatched");
    }
    if (!(bestTime > 0) || std::fabs(run.time - bestTime) > 1e-3) {
        double theirs = run.time;
        run = BestRun{};
        char why[128];
        std::snprintf(why, sizeof why, "its time %.3f s is not the stored record (%.3f s)", theirs, static_cast<double>(bestTime));
        return Refuse(path, why, ".mismatched");
    }
    return Loaded::Run;
}

bool Save(const std::string& path, const BestRun& run) {
    if (path.empty() || Untouchable().count(path)) return false;
    std::string error;
    if (engine::WriteFileSafely(path, BestRunText(run), error)) return true;
    static bool reported = false;
    if (!reported) engine::Log::Warning("The best run cannot be kept: " + error);
    reported = true;
    return false;
}

}  // namespace BestRunFile
