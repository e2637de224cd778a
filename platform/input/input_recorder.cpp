#include "platform/input/input_recorder.h"

#include <cmath>
#include <cstdlib>

namespace engine {

bool InputRecorder::Open(const std::string& path, std::string& error, const std::string& header) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = path + ": cannot write the recording";
        return false;
    }
    std::fputs(header.c_str(), file_);
    std::fputs("# recorded by leverblade --record; replay with --replay (or --input)\n", file_);
    return true;
}

bool InputRecorder::OpenInMemory() {
    Close();
    file_ = open_memstream(&memory_, &memorySize_);
    return file_ != nullptr;
}

std::string InputRecorder::Text() {
    if (!file_) return {};
    std::fflush(file_);  // the buffer's address and size are known only after a flush
    if (!memory_) return {};
    return std::string(memory_, memorySize_);
}

void InputRecorder::Capture(long frame, const Input& input) {
    if (!file_) return;
    // Most frames change no key: one look at the whole array passes them by.
    bool keysChanged = input.anyKeyDown() || input.heldKeys() != held_;
    for (int code = 0; keysChanged && code < KeyCode::Count; ++code) {
        bool held = input.GetKey(code);
        if (held != held_[code]) {
            std::fprintf(file_, "%ld %s %s\n", frame, held ? "down" : "up", KeyCodeName(code).c_str());
            held_[code] = held;
        } else if (input.GetKeyDown(code) && input.GetKeyUp(code)) {
            // Pressed and let go (or let go and pressed again) within one frame. A tap would hold
            // the key a frame longer than the player did; two lines of the same frame replay the
            // frame as it was, since a script applies a frame's lines in order.
            const char* first = held ? "up" : "down";
            const char* second = held ? "down" : "up";
            std::fprintf(file_, "%ld %s %s\n%ld %s %s\n", frame, first, KeyCodeName(code).c_str(), frame,
                         second, KeyCodeName(code).c_str());
        }
    }
    auto find = [](const std::vector<Touch>& list, long id) -> const Touch* {
        for (const Touch& t : list)
            if (t.fingerId == id) return &t;
        return nullptr;
    };
    for (const Touch& before : touches_)
        if (!find(input.touches(), before.fingerId))
            std::fprintf(file_, "%ld touch-up %g %g\n", frame, before.position.x, before.position.y);
    for (const Touch& now : input.touches()) {
        const Touch* before = find(touches_, now.fingerId);
        if (!before)
            std::fprintf(file_, "%ld touch-down %g %g\n", frame, now.position.x, now.position.y);
        else if (before->position.x != now.position.x || before->position.y != now.position.y)
            std::fprintf(file_, "%ld touch-move %g %g\n", frame, now.position.x, now.position.y);
    }
    touches_ = input.touches();
    // A stick walks the hero without any key: its axes go in as the pad gave them, with digits
    // enough to come back as the very same float.
    for (int axis = 0; axis < PadAxis::Count; ++axis) {
        float value = input.padAxis(axis);
        if (value == axes_[axis]) continue;
        std::fprintf(file_, "%ld pad-axis %s %.9g\n", frame, PadAxisName(axis), static_cast<double>(value));
        axes_[axis] = value;
    }
}

void InputRecorder::CaptureFrameTime(long frame, const std::string& seconds) {
    if (!file_ || seconds == frameTime_) return;
    std::fprintf(file_, "%ld frame-time %s\n", frame, seconds.c_str());
    frameTime_ = seconds;
}

void InputRecorder::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    std::free(memory_);
    memory_ = nullptr;
    memorySize_ = 0;
}

std::string RecordedFrameTime(float seconds, float& rounded) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", static_cast<double>(seconds));
    rounded = std::strtof(text, nullptr);
    return text;
}

}  // namespace engine
