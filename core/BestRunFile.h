#pragma once
// The best run's file beside the settings (core/BestRun.h has its format). It is replaced whole,
// as the settings are, and one the game cannot use (unreadable, cut short, of other gameplay
// content, or of another record than the one stored) is reported once and set aside under a
// name of its own, never destroyed: the game then runs without a ghost until a new record.
#include <string>

#include "core/BestRun.h"

namespace BestRunFile {

constexpr const char* FILE_NAME = "best_run.txt";

// The file in the folder of the settings file at `settingsPath`; empty when settings are kept in
// memory only (then no best run is kept either).
std::string PathBeside(const std::string& settingsPath);

enum class Loaded { None, Run, SetAside };
// Reads the best run for this game's gameplay content (`contentHash`) and its stored record
// (`bestTime`, seconds; 0 for none).
Loaded Load(const std::string& path, const std::string& contentHash, float bestTime, BestRun& run);
// Writes it; false, reported, when the disk refuses, or when the file there is one that could
// not be set aside (it is kept as it is).
bool Save(const std::string& path, const BestRun& run);
// As Save, but the file is made and written on a thread of its own: made, written and flushed
// to the disk in the frame the run was won, it held that frame up for milliseconds. What the
// file is made from is copied at once.
// A refusal is reported by FinishSaving; Load and Save wait for the writing first.
void SaveInBackground(const std::string& path, const BestRun& run);
// Returns once a save in the background is on the disk, and reports it if the disk refused it.
void FinishSaving();

}  // namespace BestRunFile
