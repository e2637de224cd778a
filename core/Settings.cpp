/*
 * Turns stored numbers into values the game can use, by the kind in each key's table entry. Read
 * does the checking, and the typed readers go through it on the running engine's store; a number
 * it cannot accept goes to Refused, which warns and gives the default. The writers check less and
 * leave the rest to the next Read, and they ask for a disk save only when told to.
 */
#include "core/Settings.h"

#include <cmath>
#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/input/keycodes.h"

namespace Settings {

namespace {
using SettingsKeys::Kind;
constexpr double kMaxSeconds = 100.0 * 3600.0;

// NaN fails this, since it equals nothing; infinity passes, so Int and KeyCode also check a range.
bool IsWhole(double v) { return v == std::floor(v); }

// A stored value the game cannot use is said once (naming the file and the key, as the store
// does for values it cannot read at all) and the key uses its default.
double Refused(const engine::SettingsStore& store, const SettingsKeys::Key& key, double stored, const char* why) {
    static std::set<std::string> said;
    // Remembered by path and key, not by value, so a second bad value under the same key stays
    // silent for the rest of the process.
    if (said.insert(store.path() + '\n' + key.name).second) {
        std::ostringstream text;
        text << "Settings file " << store.path() << ": ignoring " << key.name << " (" << stored << ", " << why
             << "); it uses its default";
        engine::Log::Warning(text.str());
    }
    return key.defaultValue;
}

engine::SettingsStore& Store() { return engine::Current().settings(); }
}  // namespace

double Read(const engine::SettingsStore& store, const SettingsKeys::Key& key) {
    std::optional<double> stored = store.GetNumber(key.name);
    if (!stored) return key.defaultValue;
    double v = *stored;
    switch (key.kind) {
        case Kind::Bool:
            if (!IsWhole(v)) return Refused(store, key, v, "not 0 or 1");
            // A whole number other than 1, such as 2, reads as false without a warning.
            return v == 1 ? 1 : 0;
        case Kind::Int:
            // The range also keeps the cast to int in ReadInt defined.
            if (!IsWhole(v) || v < INT32_MIN || v > INT32_MAX) return Refused(store, key, v, "not a whole number");
            return v;
        case Kind::KeyCode:
            if (!IsWhole(v) || v < 1 || v > engine::KeyCode::Max) return Refused(store, key, v, "no key has that code");
            return v;
        case Kind::Volume:
            return std::fmin(1.0, std::fmax(0.0, v));
        case Kind::Seconds:
            if (v < 0 || v > kMaxSeconds) return Refused(store, key, v, "not a time the game keeps");
            return v;
    }
    return key.defaultValue;
}

bool ReadBool(const SettingsKeys::Key& key) { return Read(Store(), key) == 1; }

int ReadInt(const SettingsKeys::Key& key) { return static_cast<int>(Read(Store(), key)); }

float ReadFloat(const SettingsKeys::Key& key) { return static_cast<float>(Read(Store(), key)); }

void WriteBool(const SettingsKeys::Key& key, bool value, bool save) { WriteInt(key, value ? 1 : 0, save); }

void WriteInt(const SettingsKeys::Key& key, int value, bool save) {
    Store().SetInt(key.name, value);
    if (save) Store().Save();
}

void WriteFloat(const SettingsKeys::Key& key, float value, bool save) {
    if (!std::isfinite(value)) return;  // nothing non-finite is ever written
    if (key.kind == Kind::Volume) value = std::fmin(1.0f, std::fmax(0.0f, value));
    // An out-of-range time leaves the stored value as it was, while a volume is clamped and
    // written: 1.4 becomes 1.
    if (key.kind == Kind::Seconds && (value < 0 || value > kMaxSeconds)) return;
    Store().SetFloat(key.name, value);
    if (save) Store().Save();
}

void Save() { Store().Save(); }

void SaveWhenFrameEnds() { Store().SaveWhenFrameEnds(); }

// The result points into the constant table, so it stays valid and must not be freed.
const SettingsKeys::Key* Find(const std::string& name) {
    for (const SettingsKeys::Key& key : SettingsKeys::kAll)
        if (name == key.name) return &key;
    return nullptr;
}

}  // namespace Settings
