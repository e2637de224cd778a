#pragma once
// The settings store: 32-bit integers and floats by string key, kept in one file under the
// player's data folder. Saving writes a temporary file and renames it over the old one, so a
// crash mid-save leaves either the old file or the new one, never half of either.
#include <map>
#include <string>
#include <variant>

namespace engine {

class SettingsStore {
public:
    // An empty path keeps everything in memory (tests that never touch the disk).
    explicit SettingsStore(std::string filePath = {});
    ~SettingsStore();  // writes unsaved values: a clean exit keeps them

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes to permanent storage now. Returns false (and logs) when the disk refuses.
    bool Save();

    const std::string& path() const { return path_; }
    bool dirty() const { return dirty_; }
    // The default location: <prefs>/settings.json under SDL's per-user folder ($XDG_DATA_HOME).
    static std::string DefaultPath();

private:
    void Load();
    std::string path_;
    std::map<std::string, std::variant<int, float>> values_;
    bool dirty_ = false;
};

}  // namespace engine
