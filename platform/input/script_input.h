#pragma once
// Timed input for headless runs and replays, one event a line:
//   <frame> down|up|tap <KeyName>        (a tap is down at that frame and up at the next)
//   <frame> touch-down|touch-move|touch-up <x> <y>   (screen pixels; one finger per position)
//   <frame> frame-time <seconds>         (the frame time from that frame on; 1/60 s before the first)
//   <frame> pad-down|pad-up <button>     (game-controller names: a, b, x, y, back, start, ...)
//   <frame> pad-axis <axis> <value>      (leftx, lefty, rightx, righty, triggerleft,
//                                         triggerright; -1..1, y down as on the pad)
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
    int key = 0;
    Vec2 position;
    long finger = 0;
    int padButton = 0;  // the pad's button number (SDL's game-controller order), or its axis
    float value = 0;
};

class InputScript {
public:
    // Parses a whole script. On a bad line returns false and names the line in `error`.
    bool Parse(const std::string& text, std::string& error, const std::string& sourceName = "input");
    bool LoadFile(const std::string& path, std::string& error);
    // Applies every event of `frame` to the input state.
    void Apply(long frame, Input& input);
    const std::vector<ScriptEvent>& events() const { return events_; }
    long lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }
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
