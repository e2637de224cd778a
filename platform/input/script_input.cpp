#include "platform/input/script_input.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
// SDL's game-controller button and axis order: the numbers the event pump gives pad buttons.
constexpr const char* kPadButtons[] = {"a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick",
                                       "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright"};
constexpr const char* kPadAxes[] = {"leftx", "lefty", "rightx", "righty", "triggerleft", "triggerright"};
constexpr int kLeftTriggerButton = 15, kRightTriggerButton = 16;
constexpr int kScriptPad = 1;  // a script plays with the first pad

template <size_t N>
int IndexOf(const char* const (&names)[N], const std::string& name) {
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<int>(i);
    return -1;
}
int PadButtonFromName(const std::string& name) { return IndexOf(kPadButtons, name); }
int PadAxisFromName(const std::string& name) { return IndexOf(kPadAxes, name); }

// As the event pump does it: the pad's own code and "any pad" together.
void SetPadButton(Input& input, int button, bool down) {
    input.SetKey(KeyCode::Joystick(kScriptPad, button), down);
    input.SetKey(KeyCode::Joystick(0, button), down);
    if (down) input.SetActivePad(kScriptPad);
}
}  // namespace

bool InputScript::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the input file";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error, path);
}

bool InputScript::Parse(const std::string& text, std::string& error, const std::string& sourceName) {
    events_.clear();
    frameTimes_.clear();
    next_ = 0;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    // Fingers are matched to later moves and releases by their last position.
    std::vector<std::pair<Vec2, long>> fingersDown;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t hash = line.find('#');
        if (hash != std::string::npos) line = line.substr(0, hash);
        std::istringstream words(line);
        std::string frameText, action;
        if (!(words >> frameText)) continue;  // blank
        auto fail = [&](const std::string& why) {
            error = sourceName + ":" + std::to_string(lineNumber) + ": " + why + ": \"" + line + "\"";
            return false;
        };
        char* end = nullptr;
        long frame = std::strtol(frameText.c_str(), &end, 10);
        if (!end || *end != '\0' || frame < 0) return fail("expected a frame number (0 or more)");
        if (!(words >> action)) return fail("expected down, up, tap, touch-down, touch-move, touch-up or frame-time");
        ScriptEvent ev;
        ev.frame = frame;
        if (action == "down" || action == "up" || action == "tap") {
            std::string keyName, extra;
            if (!(words >> keyName)) return fail("expected a key name");
            if (words >> extra) return fail("unexpected text after the key name");
            auto code = KeyCodeFromName(keyName);
            if (!code || *code == 0) return fail("unknown key name \"" + keyName + "\"");
            ev.key = *code;
            if (action == "up") {
                ev.kind = ScriptEvent::Kind::Up;
                events_.push_back(ev);
            } else {
                ev.kind = ScriptEvent::Kind::Down;
                events_.push_back(ev);
                if (action == "tap") {
                    ScriptEvent up = ev;
                    up.kind = ScriptEvent::Kind::Up;
                    up.frame = frame + 1;
                    events_.push_back(up);
                }
            }
        } else if (action == "touch-down" || action == "touch-move" || action == "touch-up") {
            float x, y;
            std::string extra;
            if (!(words >> x >> y) || !std::isfinite(x) || !std::isfinite(y)) return fail("expected x and y in pixels");
            if (words >> extra) return fail("unexpected text after the position");
            ev.position = {x, y};
            // The nearest finger that is down is the one that moves or lifts.
            auto nearest = [&]() {
                auto best = fingersDown.end();
                float bestD = 1e30f;
                for (auto it = fingersDown.begin(); it != fingersDown.end(); ++it) {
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
                    it->first = ev.position;
                } else {
                    ev.kind = ScriptEvent::Kind::TouchUp;
                    fingersDown.erase(it);
                }
            }
            events_.push_back(ev);
        } else if (action == "frame-time") {
            std::string seconds, extra;
            if (!(words >> seconds)) return fail("expected a frame time in seconds");
            if (words >> extra) return fail("unexpected text after the frame time");
            char* stop = nullptr;
            float dt = std::strtof(seconds.c_str(), &stop);
            // A frame longer than a second would only be a stall; the engine caps those anyway.
            if (!stop || *stop != '\0' || !std::isfinite(dt) || dt <= 0 || dt > 1)
                return fail("a frame time is a number of seconds above 0 and at most 1");
            frameTimes_.push_back({frame, dt});
        } else if (action == "pad-down" || action == "pad-up") {
            std::string name, extra;
            if (!(words >> name)) return fail("expected a pad button name");
            if (words >> extra) return fail("unexpected text after the button name");
            int button = PadButtonFromName(name);
            if (button < 0) return fail("unknown pad button \"" + name + "\"");
            ev.kind = action == "pad-down" ? ScriptEvent::Kind::PadDown : ScriptEvent::Kind::PadUp;
            ev.padButton = button;
            events_.push_back(ev);
        } else if (action == "pad-axis") {
            std::string name, extra;
            float v;
            if (!(words >> name)) return fail("expected a pad axis name");
            int axis = PadAxisFromName(name);
            if (axis < 0) return fail("unknown pad axis \"" + name + "\"");
            if (!(words >> v) || !std::isfinite(v) || v < -1 || v > 1) return fail("expected a value from -1 to 1");
            if (words >> extra) return fail("unexpected text after the value");
            ev.kind = ScriptEvent::Kind::PadAxis;
            ev.padButton = axis;
            ev.value = v;
            events_.push_back(ev);
        } else {
            return fail("unknown action \"" + action + "\"");
        }
    }
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    std::stable_sort(frameTimes_.begin(), frameTimes_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return true;
}

float InputScript::FrameTime(long frame, float fallback) const {
    // A recording from a window holds a frame time for nearly every frame: search, do not walk.
    auto after = std::upper_bound(frameTimes_.begin(), frameTimes_.end(), frame,
                                  [](long f, const std::pair<long, float>& t) { return f < t.first; });
    return after == frameTimes_.begin() ? fallback : std::prev(after)->second;
}

void InputScript::Apply(long frame, Input& input) {
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const ScriptEvent& ev = events_[next_++];
        switch (ev.kind) {
            case ScriptEvent::Kind::Down: input.SetKey(ev.key, true); break;
            case ScriptEvent::Kind::Up: input.SetKey(ev.key, false); break;
            case ScriptEvent::Kind::TouchDown: input.TouchDown(ev.finger, ev.position); break;
            case ScriptEvent::Kind::TouchMove: input.TouchMove(ev.finger, ev.position); break;
            case ScriptEvent::Kind::TouchUp: input.TouchUp(ev.finger); break;
            case ScriptEvent::Kind::PadDown: SetPadButton(input, ev.padButton, true); break;
            case ScriptEvent::Kind::PadUp: SetPadButton(input, ev.padButton, false); break;
            case ScriptEvent::Kind::PadAxis: {
                float v = std::fabs(ev.value) < 0.25f ? 0 : ev.value;  // the pump's dead zone
                if (ev.padButton == 0) input.SetStick({v, input.leftStick().y});
                else if (ev.padButton == 1) input.SetStick({input.leftStick().x, -v});
                else if (ev.padButton == 4) SetPadButton(input, kLeftTriggerButton, ev.value > 0.5f);
                else if (ev.padButton == 5) SetPadButton(input, kRightTriggerButton, ev.value > 0.5f);
                if (v != 0) input.SetActivePad(kScriptPad);
                break;
            }
        }
    }
}

}  // namespace engine
