/*
 * Cuts a run's playtime into segments, compares them with the record run's and formats the times
 * for display. Begin starts a new run; Split then takes the running total, not the length of a
 * segment. RestoreBest and SaveBest move the record's segments through Settings, where 0 stands
 * for none.
 */
#include "core/RunSplits.h"

#include <cmath>
#include <cstdio>

#include "core/Settings.h"
#include "core/SettingsKeys.h"

namespace {
const SettingsKeys::Key& BestKey(int index) { return SettingsKeys::BestSplits[index]; }
}  // namespace

void RunSplits::Begin() {
    _segments.clear();
    _segmentStart = 0;
}

float RunSplits::Split(float playtime) {
    if (complete()) return 0;
    // Split(40) and then Split(95) give segments of 40 and 55.
    float segment = playtime - _segmentStart;
    _segmentStart = playtime;
    _segments.push_back(segment);
    return segment;
}

std::optional<float> RunSplits::Best(int index) const {
    if (index < 0 || index >= SEGMENTS) return std::nullopt;
    // A record stored before splits were kept has none: every segment must be there.
    for (float b : _best)
        if (!(b > 0)) return std::nullopt;
    return _best[index];
}

std::optional<float> RunSplits::Difference(int index) const {
    std::optional<float> best = Best(index);
    // Best has already refused a negative index, so only the upper end is checked here.
    if (!best || index >= count()) return std::nullopt;
    return _segments[index] - *best;
}

void RunSplits::RestoreBest() {
    for (int i = 0; i < SEGMENTS; ++i) _best[i] = Settings::ReadFloat(BestKey(i));
}

void RunSplits::SaveBest() {
    for (int i = 0; i < SEGMENTS; ++i) {
        // An incomplete run writes five zeros, after which Best returns nothing for every index.
        _best[i] = complete() ? _segments[i] : 0;
        Settings::WriteFloat(BestKey(i), _best[i], /*save=*/false);
    }
    Settings::Save();
}

std::string FormatSegmentTime(float seconds) {
    // Rounded once to the millisecond, so 59.9996 reads 1:00.000 and not 0:60.000.
    long long ms = std::llround(std::fmax(0.0, static_cast<double>(seconds)) * 1000.0);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld.%03lld", ms / 60000, (ms / 1000) % 60, ms % 1000);
    return text;
}

std::string FormatSegmentDifference(float seconds) {
    long long ms = std::llround(static_cast<double>(seconds) * 1000.0);
    // A difference that rounds to nothing is written +0.000, never -0.000.
    char sign = ms < 0 ? '-' : '+';
    ms = ms < 0 ? -ms : ms;
    char text[32];
    // 62500 ms gives +1:02.500, while 1300 ms gives +1.300 without minutes.
    if (ms >= 60000)
        std::snprintf(text, sizeof text, "%c%lld:%02lld.%03lld", sign, ms / 60000, (ms / 1000) % 60, ms % 1000);
    else
        std::snprintf(text, sizeof text, "%c%lld.%03lld", sign, ms / 1000, ms % 1000);
    return text;
}

std::string ColouredDifference(float seconds) {
    // Rounded as in FormatSegmentDifference, so a difference shown as +0.000 also gets the neutral
    // colour.
    long long ms = std::llround(static_cast<double>(seconds) * 1000.0);
    const char* colour = ms < 0 ? "#5CE07A" : ms > 0 ? "#FF6B5C" : "#F3E6C4";
    return std::string("<color=") + colour + ">" + FormatSegmentDifference(seconds) + "</color>";
}
