#pragma once
// The run cut into segments: one for each stage, ending at its stage-end trigger, and the last
// at the run's end, so the five add up to the run's time. The segments of the record's run are
// kept, and every segment of a new run is compared with the same segment of that run.
#include <array>
#include <optional>
#include <string>
#include <vector>

class RunSplits {
public:
    static constexpr int SEGMENTS = 5;

    // A new run: no segment finished yet.
    void Begin();
    // Ends the current segment at `playtime`; returns its time. Past the fifth nothing changes.
    float Split(float playtime);
    int count() const { return static_cast<int>(_segments.size()); }
    bool complete() const { return count() == SEGMENTS; }
    const std::vector<float>& segments() const { return _segments; }

    // The best run's segment `index`, or nothing when no run with splits holds the record.
    std::optional<float> Best(int index) const;
    // This run's segment `index` against the best run's; nothing when either is missing.
    std::optional<float> Difference(int index) const;

    // The best run's segments, from the settings store; and this run's as the new best (a run
    // without all five leaves none, so a record is never compared with another run's segments).
    void RestoreBest();
    void SaveBest();
    void ClearBest() { _best = {}; }
    void SetBest(const std::array<float, SEGMENTS>& best) { _best = best; }

private:
    std::vector<float> _segments;
    float _segmentStart = 0;
    std::array<float, SEGMENTS> _best{};  // 0: none kept
};

// A segment's time, always to the millisecond: "0:41.250".
std::string FormatSegmentTime(float seconds);
// A difference with its sign, to the millisecond: "-1.300", "+0.000", "+1:02.500".
std::string FormatSegmentDifference(float seconds);
// The difference in the game's rich text: green when faster, red when slower.
std::string ColouredDifference(float seconds);
