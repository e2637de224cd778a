#include "platform/core/settings.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/log.h"

namespace engine {

SettingsStore::SettingsStore(std::string filePath) : path_(std::move(filePath)) { Load(); }

SettingsStore::~SettingsStore() {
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
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;  // first launch: nothing stored yet
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    bool ok = doc.is_object();
    std::map<std::string, std::variant<int, float>> loaded;
    if (ok) {
        for (auto& [key, value] : doc.items()) {
            if (value.is_number_integer() && value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX)
                loaded[key] = static_cast<int>(value.get<int64_t>());
            else if (value.is_number_float() && std::isfinite(value.get<double>()))
                loaded[key] = static_cast<float>(value.get<double>());
            else { ok = false; break; }
        }
    }
    if (!ok) {
        // Keep the unreadable file beside the new one rather than destroying what the player had.
        std::string keep = path_ + ".corrupt";
        std::rename(path_.c_str(), keep.c_str());
        Log::Warning("Settings file " + path_ + " is unreadable; using defaults (kept as " + keep + ")");
        return;
    }
    values_ = std::move(loaded);
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const float* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    dirty_ = true;
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    values_[key] = value;
    dirty_ = true;
}

void SettingsStore::DeleteKey(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}

void SettingsStore::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

bool SettingsStore::Save() {
    if (path_.empty()) { dirty_ = false; return true; }
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) doc[key] = *i;
        else {
            // Floats are written so that they always read back as floats, even when whole.
            double f = std::get<float>(value);
            doc[key] = f;
        }
    }
    std::string text = doc.dump(2);
    std::string tmp = path_ + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) { Log::Warning("Cannot write settings file " + tmp); return false; }
    size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) { ::close(fd); ::unlink(tmp.c_str()); Log::Warning("Cannot write settings file " + tmp); return false; }
        written += static_cast<size_t>(n);
    }
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || std::rename(tmp.c_str(), path_.c_str()) != 0) {
        ::unlink(tmp.c_str());
        Log::Warning("Cannot replace settings file " + path_);
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace engine
