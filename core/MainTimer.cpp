// The run clock's texts and the best-time record. The texts are rich text for the HUD and the
// win screen; the win screen (Ending and Complete) shows them smaller, with the laps below.
#include <cmath>

#include "core/Main.h"
#include "core/Settings.h"
#include "core/StageManager.h"
#include "platform/app/engine.h"
#include "player/GhostRunner.h"
#include "ui/TextFormat.h"

namespace {
bool OnWinScreen(GameState state) { return state == GameState::Ending || state == GameState::Complete; }
}  // namespace

// Minutes are not padded: an hour reads 60:00. Times are right up to 100 hours and held there
// above it (a stored record of 1e30 still reads as a time); nothing is ever below 0.
std::string Main::GetTimeString(double time) const {
    constexpr double kLongest = 100.0 * 3600.0;
    if (!(time > 0)) time = 0;  // also NaN
    if (time > kLongest) time = kLongest;
    // Whole milliseconds first, so 59.9996 s reads 1:00.000 and never 0:60.000.
    long long ms = _showMilliseconds ? std::llround(time * 1000.0) : static_cast<long long>(std::floor(time)) * 1000;
    long long minutes = ms / 60000;
    long long seconds = ms / 1000 % 60;
    if (_showMilliseconds) return FormatText("{0}:{1:D2}.{2:D3}", {minutes, seconds, ms % 1000});
    return FormatText("{0}:{1:D2}", {minutes, seconds});
}

std::string Main::GetLapCounter() const {
    std::string out;
    WriteLapCounter(out);
    return out;
}

void Main::WriteLapCounter(std::string& out) const {
    out.clear();
    if (!_showLapCounter) return;
    const char* prefix = OnWinScreen(_state) ? "<br><size=40%>" : "<pos=35%>";
    FormatTextInto(out, "{0}Lap: {1} - Total: {2}", {prefix, _lapCount + 1, GetTimeString(_totalLapTime)});
}

std::string Main::GetPlaytime() const {
    std::string out;
    WritePlaytime(out);
    return out;
}

// A practice run carries its stage number in yellow; the colour runs on to the end of the text.
// The parts go into kept buffers: the heads-up display writes this text once a second.
void Main::WritePlaytime(std::string& out) const {
    int size = OnWinScreen(_state) ? 70 : 100;
    _practiceText.clear();
    if (StageManager::s_isPractice()) FormatTextInto(_practiceText, "<color=#FFFF00>({0}) ", {StageManager::s_resetStage + 1});
    WriteLapCounter(_lapText);
    FormatTextInto(out, "<size={0}%>{1}{2}</size>{3}", {size, _practiceText, GetTimeString(_playtime), _lapText});
}

Main::PlaytimeKey Main::GetPlaytimeKey() const {
    // Without milliseconds a time shows as its minutes and whole seconds, as GetTimeString writes it.
    auto shown = [this](float time) -> double {
        if (_showMilliseconds) return time;
        return std::floor(time / 60) * 60 + std::floor(std::fmod(time, 60.0f));
    };
    PlaytimeKey key;
    key.winScreen = OnWinScreen(_state);
    key.milliseconds = _showMilliseconds;
    key.lapCounter = _showLapCounter;
    key.resetStage = StageManager::s_resetStage;
    key.lapCount = _lapCount;
    key.playtime = shown(_playtime);
    key.totalLapTime = _showLapCounter ? shown(_totalLapTime) : 0;
    return key;
}

std::string Main::GetBestTime() const {
    if (_bestTime <= 0) return "No record";
    return GetTimeString(_bestTime);
}

// A tie is not a record. Practice runs never get here: the win screen does not ask for them.
bool Main::SaveBestTime() {
    if (_bestTime > 0 && _playtime >= _bestTime) return false;
    _bestTime = _playtime;
    Settings::WriteFloat(SettingsKeys::BestTimeValue, _bestTime, /*save=*/false);
    // The record's run gives the segments to beat; a run without all five leaves none.
    _splits.SaveBest();
    // And its ghost, with the replay that made it.
    if (GhostRunner* ghost = GhostRunner::Instance) ghost->KeepAsBest(_playtime);
    return true;
}

// Practice runs start part-way and keep no records, so they are not cut into segments either.
void Main::SplitSegment() {
    if (_state != GameState::Game || StageManager::s_isPractice()) return;
    _splits.Split(_playtime);
}
