#include "core/BestRunFile.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "platform/core/file_writer.h"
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

// Made with the first save in the background; what it still holds is written before the
// program ends.
std::unique_ptr<engine::BackgroundFileWriter>& Writer() {
    static std::unique_ptr<engine::BackgroundFileWriter> writer;
    return writer;
}

void ReportRefusal(const std::string& error) {
    static bool reported = false;
    if (!reported) engine::Log::Warning("The best run cannot be kept: " + error);
    reported = true;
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
    FinishSaving();  // what was kept is what is read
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
    FinishSaving();  // an older run written in the background must not land over this one
    std::string error;
    if (engine::WriteFileSafely(path, BestRunText(run), error)) return true;
    ReportRefusal(error);
    return false;
}

void SaveInBackground(const std::string& path, const BestRun& run) {
    if (path.empty() || Untouchable().count(path)) return;
    std::unique_ptr<engine::BackgroundFileWriter>& writer = Writer();
    if (!writer) writer = std::make_unique<engine::BackgroundFileWriter>();
    // The writer's thread makes the text from a copy of its own: a whole run's text took the
    // frame it was won in two to three milliseconds, and the copy a small part of one.
    writer->Write(path, [kept = run] { return BestRunText(kept); });
}

void FinishSaving() {
    engine::BackgroundFileWriter* writer = Writer().get();
    if (!writer) return;
    writer->Finish();
    for (const auto& [path, error] : writer->TakeFailures()) ReportRefusal(error);
}

}  // namespace BestRunFile
