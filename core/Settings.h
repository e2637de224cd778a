#pragma once
// Reading and writing the game's settings through the one table of keys (core/SettingsKeys.h).
// A read checks the stored value against its key's kind: a value of the wrong kind, or out of
// range, gives that key's default alone, and is said once with the file and the key; volumes are
// clamped. Writes go to the store; `save` asks it to write to disk at once.
#include <string>

#include "core/SettingsKeys.h"

namespace engine { class SettingsStore; }

namespace Settings {

// The checked value of a key, as the owner uses it (a bool as 0 or 1, a key code, seconds...).
double Read(const engine::SettingsStore& store, const SettingsKeys::Key& key);
bool ReadBool(const SettingsKeys::Key& key);
int ReadInt(const SettingsKeys::Key& key);
float ReadFloat(const SettingsKeys::Key& key);

void WriteBool(const SettingsKeys::Key& key, bool value, bool save);
void WriteInt(const SettingsKeys::Key& key, int value, bool save);
void WriteFloat(const SettingsKeys::Key& key, float value, bool save);
void Save();
// Once, when the frame ends, however many changes ask for it in the frame.
void SaveWhenFrameEnds();

// The table entry for a stored name, or nullptr for a name the game does not use.
const SettingsKeys::Key* Find(const std::string& name);

}  // namespace Settings
