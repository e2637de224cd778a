/*
 * Turns a text script into timed input and feeds it to an Input frame by frame. Parse reads the
 * lines into two lists, events to apply and frame times to look up, and sorts both by frame;
 * LoadFile hands it a file's text. Apply walks the events with a cursor that moves only forward,
 * so frames must come in rising order, while FrameTime searches its list and may be asked about
 * any frame. Touch lines carry no finger id, so Parse works out which finger is meant and stores
 * an id with the event.
 */
#include "platform/input/script_input.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/quote.h"
#include "platform/input/gamepad.h"

namespace engine {

namespace {

// A whole word as a number, or nothing: "12abc", "" and out-of-range values are refused.
template <typename T>
bool ParseNumber(const std::string& word, T& out) {
    const char* first = word.data();
    const char* last = word.data() + word.size();
    auto [end, ec] = std::from_chars(first, last, out);
    // from_chars stops at the first character it cannot use, so end must have reached last. It
    // takes no leading blank or plus sign and ignores the locale, so "0.5" reads the same
    // everywhere. For a float it does accept "inf" and "nan", which the callers have to shut out.
    return ec == std::errc() && end == last;
}

}  // namespace

bool InputScript::LoadFile(const std::string& path, std::string& error) {
    std::error_code ec;
    // Opening a folder as a stream can succeed on some systems, so this is asked first. With ec, a
    // path that cannot be examined gives false instead of an exception, and the open below deals
    // with it.
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": is a folder, not an input file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the input file";
        return false;
    }
    std::stringstream text;
    // An empty file sets only the fail bit of text, which is not looked at, so it parses as a
    // script without events.
    text << in.rdbuf();
    if (in.bad()) {
        error = path + ": cannot read the input file";
        return false;
    }
    return Parse(text.str(), error, path);
}

bool InputScript::Parse(const std::string& source, std::string& error, const std::string& sourceName) {
    // Clearing also rewinds the replay to its start. nextFinger_ is left alone, so finger ids go
    // on rising from one script to the next. When a line is refused, the events before it stay in
    // the list unsorted, so a script is ready for Apply only after Parse has returned true.
    events_.clear();
    frameTimes_.clear();
    next_ = 0;
    // Editors on some systems start a UTF-8 file with a byte order mark.
    std::string_view text = source;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::istringstream lines{std::string(text)};
    std::string line;
    int lineNumber = 0;
    // Fingers are matched to later moves and releases by their last position.
    std::vector<std::pair<Vec2, long>> fingersDown;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // This blanks the "#!" header lines as well. They still count in lineNumber, so a message
        // names the line as an editor shows it.
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string frameText, action;
        if (!(words >> frameText)) continue;  // blank
        // A line can be megabytes of anything: the message shows a short, escaped start of it.
        auto fail = [&](const std::string& why) {
            error = sourceName + ":" + std::to_string(lineNumber) + ": " + why + ": " + QuoteForMessage(line);
            return false;
        };
        long frame = 0;
        if (!ParseNumber(frameText, frame) || frame < 0 || frame > kMaxFrame)
            return fail("expected a frame number from 0 to " + std::to_string(kMaxFrame));
        if (!(words >> action))
            return fail("expected down, up, tap, touch-down, touch-move, touch-up, pad-down, pad-up, pad-axis or frame-time");
        ScriptEvent ev;
        ev.frame = frame;
        std::string extra;
        if (action == "down" || action == "up" || action == "tap") {
            std::string keyName;
            if (!(words >> keyName)) return fail("expected a key name");
            if (words >> extra) return fail("unexpected text after the key name");
            auto code = KeyCodeFromName(keyName);
            // "None" reads as code 0, which is no key to press. Mouse and joystick button names
            // pass, since they share the key numbering.
            if (!code || *code == 0) return fail("unknown key name " + QuoteForMessage(keyName));
            ev.key = *code;
            if (action == "up") {
                ev.kind = ScriptEvent::Kind::Up;
                events_.push_back(ev);
            } else {
                ev.kind = ScriptEvent::Kind::Down;
                events_.push_back(ev);
                if (action == "tap") {
                    // A tap at 10 becomes Down at 10 and Up at 11. The Up goes in at once, ahead
                    // of any later line for frame 10, so the list is in order only after the sort
                    // at the end.
                    ScriptEvent up = ev;
                    up.kind = ScriptEvent::Kind::Up;
                    up.frame = frame + 1;
                    events_.push_back(up);
                }
            }
        } else if (action == "touch-down" || action == "touch-move" || action == "touch-up") {
            float x, y;
            if (!(words >> x >> y) || !std::isfinite(x) || !std::isfinite(y)) return fail("expected x and y in pixels");
            if (words >> extra) return fail("unexpected text after the position");
            ev.position = {x, y};
            // The nearest finger that is down is the one that moves or lifts.
            auto nearest = [&]() {
                auto best = fingersDown.end();
                float bestD = 1e30f;
                for (auto it = fingersDown.begin(); it != fingersDown.end(); ++it) {
                    // Squared distances rank the same as real ones. With fingers at (100, 100) and
                    // (500, 100), a move to (120, 100) compares 400 with 144400 and takes the
                    // first. On a tie the finger that went down earlier is kept, because the test
                    // is strict.
                    float d = (it->first - ev.position).LengthSquared();
                    if (d < bestD) { bestD = d; best = it; }
                }
                return best;
            };
            if (action == "touch-down") {
                ev.kind = ScriptEvent::Kind::TouchDown;
                ev.finger = nextFinger_++;
                fingersDown.push_back({ev.position, ev.finger});
            } else {
                auto it = nearest();
                if (it == fingersDown.end()) return fail("no finger is down");
                ev.finger = it->second;
                if (action == "touch-move") {
                    ev.kind = ScriptEvent::Kind::TouchMove;
                    // The stored position has to follow the finger, or its next line would be
                    // measured from where it was before.
                    it->first = ev.position;
                } else {
                    ev.kind = ScriptEvent::Kind::TouchUp;
                    // A lifted finger leaves the list so that later lines cannot match it; ev
                    // already has its id.
                    fingersDown.erase(it);
                }
            }
            events_.push_back(ev);
        } else if (action == "pad-down" || action == "pad-up") {
            std::string buttonName;
            if (!(words >> buttonName)) return fail("expected a pad button (a, b, x, y, back, start, leftshoulder, dpup, ...)");
            if (words >> extra) return fail("unexpected text after the pad button");
            auto button = PadButtonFromName(buttonName);
            if (!button) return fail("unknown pad button " + QuoteForMessage(buttonName));
            ev.kind = action == "pad-down" ? ScriptEvent::Kind::PadDown : ScriptEvent::Kind::PadUp;
            ev.key = *button;
            events_.push_back(ev);
        } else if (action == "pad-axis") {
            std::string axisName, valueText;
            if (!(words >> axisName)) return fail("expected a pad axis (leftx, lefty, rightx, righty, triggerleft, triggerright)");
            auto axis = PadAxisFromName(axisName);
            if (!axis) return fail("unknown pad axis " + QuoteForMessage(axisName));
            float value = 0;
            // The range test is negated as a whole so that NaN, for which both comparisons are
            // false, is refused too.
            if (!(words >> valueText) || !ParseNumber(valueText, value) || !(value >= -1.0f && value <= 1.0f))
                return fail("expected an axis value from -1 to 1");
            if (words >> extra) return fail("unexpected text after the axis value");
            ev.kind = ScriptEvent::Kind::PadAxis;
            ev.key = *axis;
            ev.value = value;
            events_.push_back(ev);
        } else if (action == "frame-time") {
            std::string seconds;
            if (!(words >> seconds)) return fail("expected a frame time in seconds");
            if (words >> extra) return fail("unexpected text after the frame time");
            float dt = 0;
            // A frame longer than a second would only be a stall; the engine caps those anyway.
            if (!ParseNumber(seconds, dt) || !std::isfinite(dt) || dt <= 0 || dt > 1)
                return fail("a frame time is a number of seconds above 0 and at most 1");
            // Kept apart from events_ because a frame time stays in force until the next one and
            // is looked up, not applied to Input.
            frameTimes_.push_back({frame, dt});
        } else {
            return fail("unknown action " + QuoteForMessage(action));
        }
    }
    // Order within a frame matters, and a stable sort keeps the file's: "10 up A" then "10 down A"
    // ends with the key down, the reverse with it up.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    // Of two frame times for one frame the later line stays last, and that is the one FrameTime
    // picks.
    std::stable_sort(frameTimes_.begin(), frameTimes_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return true;
}

float InputScript::FrameTime(long frame, float fallback) const {
    // A recording from a window holds a frame time for nearly every frame: search, do not walk.
    auto after = std::upper_bound(frameTimes_.begin(), frameTimes_.end(), frame,
                                  [](long f, const std::pair<long, float>& t) { return f < t.first; });
    // after is the first entry beyond frame, so the one before it is in force. With entries at 3
    // and 8, frame 2 gets the fallback, frames 3 to 7 the first entry and frame 8 the second.
    return after == frameTimes_.begin() ? fallback : std::prev(after)->second;
}

void InputScript::Apply(long frame, Input& input) {
    // The <= catches up when frames are skipped: after frame 9, a call for 12 applies the events
    // of 10, 11 and 12 in order. A call for an earlier frame applies nothing new, as next_ does
    // not go back until the next Parse.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const ScriptEvent& ev = events_[next_++];
        // kind decides how key is read, as a key code, a pad button or a pad axis, so the two must
        // be set together in Parse.
        switch (ev.kind) {
            case ScriptEvent::Kind::Down: input.SetKey(ev.key, true); break;
            case ScriptEvent::Kind::Up: input.SetKey(ev.key, false); break;
            case ScriptEvent::Kind::TouchDown: input.TouchDown(ev.finger, ev.position); break;
            case ScriptEvent::Kind::TouchMove: input.TouchMove(ev.finger, ev.position); break;
            case ScriptEvent::Kind::TouchUp: input.TouchUp(ev.finger); break;
            case ScriptEvent::Kind::PadDown: input.SetPadButton(kScriptPadId, ev.key, true); break;
            case ScriptEvent::Kind::PadUp: input.SetPadButton(kScriptPadId, ev.key, false); break;
            case ScriptEvent::Kind::PadAxis: input.SetPadAxis(kScriptPadId, ev.key, ev.value); break;
        }
    }
}

}  // namespace engine
