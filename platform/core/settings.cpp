#include "platform/core/settings.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/core/file_writer.h"
#include "platform/core/log.h"
#include "platform/core/safe_file.h"

namespace engine {

namespace {
// Settings files are a few hundred bytes; anything far larger is not ours.
constexpr size_t kMaxFileSize = 1 << 20;

std::string Reason() { return std::strerror(errno); }

const char* KindOf(const nlohmann::json& v) {
    if (v.is_string()) return "text";
    if (v.is_boolean()) return "true or false";
    if (v.is_null()) return "null";
    if (v.is_array()) return "a list";
    if (v.is_object()) return "an object";
    return "a number out of range";
}
}  // namespace

SettingsStore::SettingsStore(std::string filePath) : path_(std::move(filePath)) {
    Load();
    ProbeFolder();
}

SettingsStore::~SettingsStore() {
    FinishBackgroundSave();
    if (dirty_) Save();
}

std::string SettingsStore::DefaultPath() {
    char* pref = SDL_GetPrefPath("Leverblade", "Leverblade");
    if (!pref) return {};
    std::string path = std::string(pref) + "settings.json";
    SDL_free(pref);
    return path;
}

void SettingsStore::Load() {
    if (path_.empty()) return;
    // Not blocking: a pipe at the settings path must not hold up the start.
    int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return;  // first launch, or no folder to read from
        keepFile_ = true;
        Log::Warning("Settings file " + path_ + " cannot be read (" + Reason() + "); using defaults, and it will not be overwritten");
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        keepFile_ = true;
        Log::Warning("Settings path " + path_ + " is not a plain file; using defaults, and settings will not be kept");
        return;
    }
    std::string text;
    char buffer[4096];
    bool readFailed = false;
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            readFailed = true;
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
        if (text.size() > kMaxFileSize) break;
    }
    ::close(fd);
    if (readFailed) {
        keepFile_ = true;
        Log::Warning("Settings file " + path_ + " cannot be read (" + Reason() + "); using defaults, and it will not be overwritten");
        return;
    }

    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (text.size() > kMaxFileSize || !doc.is_object()) {
        SetAside();
        return;
    }
    // Each value stands alone: a bad one is dropped and falls back to its owner's default.
    std::string dropped;
    for (auto& [key, value] : doc.items()) {
        if (value.is_number_integer()) {
            bool fits = value.is_number_unsigned() ? value.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                                                   : value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX;
            if (fits) { values_[key] = static_cast<int>(value.get<int64_t>()); continue; }
        }
        if (value.is_number_float() || value.is_number_integer()) {
            double d = value.get<double>();
            if (std::isfinite(d) && std::fabs(d) <= FLT_MAX) { values_[key] = static_cast<float>(d); continue; }
        }
        dropped += (dropped.empty() ? "" : ", ") + key + " (" + KindOf(value) + ")";
    }
    if (!dropped.empty())
        Log::Warning("Settings file " + path_ + ": ignoring " + dropped + "; those settings use their defaults");
}

// A file that is not JSON at all goes aside under a name no earlier one has, so nothing the
// player had is ever destroyed. When it cannot be moved, it is left alone and never written over.
void SettingsStore::SetAside() {
    setAside_ = SetFileAside(path_, ".corrupt");
    if (!setAside_.empty()) {
        Log::Warning("Settings file " + path_ + " is unreadable; using defaults (kept as " + setAside_ + ")");
    } else {
        keepFile_ = true;
        Log::Warning("Settings file " + path_ + " is unreadable and could not be set aside; using defaults, and it will not be overwritten");
    }
}

// A folder where nothing can be saved is told once, at the start; the game runs on regardless.
void SettingsStore::ProbeFolder() {
    if (path_.empty() || keepFile_) return;
    std::string tmp = path_ + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        ReportWriteFailure("Settings cannot be saved in the folder of " + path_ + " (" + Reason() + "); changes last until the game ends");
        return;
    }
    ::close(fd);
    ::unlink(tmp.c_str());
}

void SettingsStore::ReportWriteFailure(const std::string& message) {
    if (writeFailureReported_) return;
    writeFailureReported_ = true;
    Log::Warning(message);
}

const SettingsStore::Value* SettingsStore::Find(std::string_view key) const {
    if (auto held = session_.find(key); held != session_.end()) return held->second ? &*held->second : nullptr;
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* value = Find(key);
    if (!value) return defaultValue;
    if (const int* v = std::get_if<int>(value)) return *v;
    float f = std::get<float>(*value);
    if (f == std::floor(f) && f >= static_cast<float>(INT32_MIN) && f < 2147483648.0f) return static_cast<int>(f);
    return defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* value = Find(key);
    if (!value) return defaultValue;
    if (const int* v = std::get_if<int>(value)) return static_cast<float>(*v);
    return std::get<float>(*value);
}

std::optional<double> SettingsStore::GetNumber(std::string_view key) const {
    const Value* value = Find(key);
    if (!value) return std::nullopt;
    if (const int* v = std::get_if<int>(value)) return *v;
    return std::get<float>(*value);
}

void SettingsStore::SetInt(std::string_view key, int value) {
    if (auto held = session_.find(key); held != session_.end()) {
        held->second = value;
        return;
    }
    if (auto it = values_.find(key); it != values_.end()) it->second = value;
    else values_.emplace(std::string(key), value);
    dirty_ = true;
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) return;
    if (auto held = session_.find(key); held != session_.end()) {
        held->second = value;
        return;
    }
    if (auto it = values_.find(key); it != values_.end()) it->second = value;
    else values_.emplace(std::string(key), value);
    dirty_ = true;
}

void SettingsStore::DeleteKey(std::string_view key) {
    if (auto held = session_.find(key); held != session_.end()) {
        held->second.reset();
        return;
    }
    if (auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
        dirty_ = true;
    }
}

// The file's values go; a session's stay out of the file, reading as deleted.
void SettingsStore::DeleteAll() {
    values_.clear();
    for (auto& [key, value] : session_) value.reset();
    dirty_ = true;
}

void SettingsStore::HoldForSession(std::string_view key, int value) {
    if (auto it = session_.find(key); it != session_.end()) it->second = value;
    else session_.emplace(std::string(key), value);
}

std::string SettingsStore::Text() const {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) doc[key] = *i;
        else {
            // Floats are written so that they always read back as floats, even when whole.
            double f = std::get<float>(value);
            doc[key] = f;
        }
    }
    return doc.dump(2);
}

bool SettingsStore::Save() {
    saveRequested_ = false;
    if (path_.empty()) { dirty_ = false; return true; }
    if (keepFile_) return false;  // reported when it was found
    // A background save still on its way must not land after this one.
    FinishBackgroundSave();
    std::string error;
    if (!WriteFileSafely(path_, Text(), error)) {
        ReportWriteFailure("Settings: " + error);
        return false;
    }
    dirty_ = false;
    return true;
}

void SettingsStore::SaveInBackground() {
    saveRequested_ = false;
    if (path_.empty()) { dirty_ = false; return; }
    if (keepFile_) return;  // reported when it was found
    if (!writer_) writer_ = std::make_unique<BackgroundFileWriter>();
    writer_->Write(path_, Text());
    dirty_ = false;
}

void SettingsStore::ReportBackgroundFailures() {
    if (!writer_ || !writer_->HasFailures()) return;
    for (const auto& [path, error] : writer_->TakeFailures()) {
        dirty_ = true;  // kept for the next save, at the latest on exit
        ReportWriteFailure("Settings: " + error);
    }
}

void SettingsStore::FinishBackgroundSave() {
    if (!writer_) return;
    writer_->Finish();
    ReportBackgroundFailures();
}

}  // namespace engine
