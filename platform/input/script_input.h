#pragma once
// Timed input for headless runs and replays, one event a line (docs/input-format.md):
//   <frame> down|up|tap <KeyName>        (a tap is down at that frame and up at the next)
//   <frame> touch-down|touch-move|touch-up <x> <y>   (screen pixels; one finger per position)
//   <frame> pad-down|pad-up <button>     (a, b, x, y, back, start, leftshoulder, dpup, ...)
//   <frame> pad-axis <axis> <value>      (leftx, lefty, rightx, righty, triggerleft,
//                                         triggerright; -1..1, y down as a pad reports it)
//   <frame> frame-time <seconds>         (the frame time from that frame on; 1/60 s before the first)
//   # comments and blank lines are ignored
// Frames count from 0; events of a frame apply just before that frame runs.
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/core/math.h"

namespace engine {

struct ScriptEvent {
    enum class Kind { Down, Up, TouchDown, TouchMove, TouchUp, PadDown, PadUp, PadAxis };
    long frame = 0;
    Kind kind = Kind::Down;
    int key = 0;          // key code, pad button or pad axis
    Vec2 position;
    float value = 0;      // pad axis value
    long finger = 0;
};

class InputScript {
public:
    // The highest frame a line may name: far beyond any run, and a tap's release still fits.
    static constexpr long kMaxFrame = 1'000'000'000'000;
    // The pad of an input file, as the input state knows it (real pads have SDL's ids, 0 up).
    static constexpr int kScriptPadId = -1;

    // Parses a whole script. On a bad line returns false and names the line in `error`.
    bool Parse(const std::string& text, std::string& error, const std::string& sourceName = "input");
    // Reads a file (not a folder); a UTF-8 byte order mark at its start is skipped.
    bool LoadFile(const std::string& path, std::string& error);
    // Applies every event of `frame` to the input state.
    void Apply(long frame, Input& input);
    const std::vector<ScriptEvent>& events() const { return events_; }
    long lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }
    // The last frame any line names, a frame time's included (a window's recording keeps the
    // frame time of its frames up to its end); -1 for a script with no lines.
    long lastNamedFrame() const {
        long last = lastFrame();
        if (!frameTimes_.empty() && frameTimes_.back().first > last) last = frameTimes_.back().first;
        return last;
    }
    // The frame time of `frame`: the last frame-time line at or before it, else `fallback`.
    float FrameTime(long frame, float fallback) const;
    bool hasFrameTimes() const { return !frameTimes_.empty(); }

private:
    std::vector<ScriptEvent> events_;  // sorted by frame, stable
    std::vector<std::pair<long, float>> frameTimes_;  // sorted by frame
    size_t next_ = 0;
    long nextFinger_ = 1;
};

}  // namespace engine
