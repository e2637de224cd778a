#pragma once
// The settings store: 32-bit integers and floats by string key, kept in one file under the
// player's data folder. Saving writes a temporary file and renames it over the old one, so a
// crash mid-save leaves either the old file or the new one, never half of either.
//
// The store guards what the player already has: one bad value is dropped on its own (the rest of
// the file stays), a file that is not JSON at all is set aside under a name of its own before
// anything is written, and a file that cannot be read, or a path that is not a plain file, is
// never written over. Every such trouble is reported once.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class BackgroundFileWriter;

class SettingsStore {
public:
    // An empty path keeps everything in memory (tests that never touch the disk).
    explicit SettingsStore(std::string filePath = {});
    ~SettingsStore();  // writes unsaved values, and waits for a save on its way: a clean exit keeps them

    // Keys are views: a key read or written in play with a value already under it builds no
    // string.
    // A number is a number whichever way it was written: an int key reads a whole float, a float
    // key reads an int. Anything else gives the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    // The stored number, however it was written; nothing when absent.
    std::optional<double> GetNumber(std::string_view key) const;
    bool HasKey(std::string_view key) const { return Find(key) != nullptr; }
    void SetInt(std::string_view key, int value);
    // A value that is not finite is refused: the key keeps what it had.
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // A value that holds for this session only, over whatever the file has: reads see it, and a
    // write or a deletion changes it here and never reaches the file. A replay plays with the
    // key bindings it was recorded with this way, and the player's own stay as they were.
    void HoldForSession(std::string_view key, int value);
    // Writes to permanent storage now. Returns false when the disk refuses (reported once) or
    // when the file on disk must be kept as it is.
    bool Save();
    // Saves once when the engine's frame ends: several changes in one frame (achievements earned
    // together) then cost one write to disk instead of one each.
    void SaveWhenFrameEnds() { saveRequested_ = true; }
    bool saveRequested() const { return saveRequested_; }
    // Saves on a thread of its own, so the frame does not wait for the disk: the values as they
    // are now are written, a later save overtakes none of them, and a refusal comes to light
    // through ReportBackgroundFailures (the values then count as unsaved again).
    void SaveInBackground();
    // Reports what the disk refused of background saves since the last call.
    void ReportBackgroundFailures();
    // Returns once a background save on its way is on the disk, and reports any refusal.
    void FinishBackgroundSave();

    const std::string& path() const { return path_; }
    bool dirty() const { return dirty_; }
    // Whether saves may replace the file (false after a file that could not be read).
    bool writable() const { return !keepFile_; }
    // Where a file that was not JSON went, or empty when nothing was set aside.
    const std::string& setAsidePath() const { return setAside_; }
    // The default location: <prefs>/settings.json under SDL's per-user folder ($XDG_DATA_HOME).
    static std::string DefaultPath();

private:
    void Load();
    void ProbeFolder();
    void SetAside();
    void ReportWriteFailure(const std::string& message);
    std::string Text() const;
    using Value = std::variant<int, float>;
    // The value a key reads as, a session value first; null when it has none.
    const Value* Find(std::string_view key) const;
    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
    std::map<std::string, std::optional<Value>, std::less<>> session_;  // nullopt: deleted for the session
    bool dirty_ = false;
    bool saveRequested_ = false;
    bool keepFile_ = false;
    bool writeFailureReported_ = false;
    std::string setAside_;
    std::unique_ptr<BackgroundFileWriter> writer_;  // made with the first background save
};

}  // namespace engine
