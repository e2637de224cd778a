#pragma once
// Writes what the player does, frame by frame, in the grammar of input scripts, so that a run
// played in a window replays headless (or in a window) to the same end. Key and touch changes
// become down/up/touch lines, a moved pad axis a pad-axis line; a frame time other than the fixed 1/60 s becomes a frame-time
// line, written only when it changes.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/input/input.h"

namespace engine {

class InputRecorder {
public:
    // Opens the file; false (with `error`) if it cannot be written.
    // `header` (lines of the replay header, or empty) goes first.
    bool Open(const std::string& path, std::string& error, const std::string& header = {});
    // Keeps the recording in memory instead, for Text(): the game writes a run it wants to keep
    // (the best one) from it. False when memory for it cannot be had.
    bool OpenInMemory();
    // What an in-memory recording holds so far; empty for one that goes to a file.
    std::string Text();
    // Records the input as it stands for `frame`, after every back end has written into it.
    void Capture(long frame, const Input& input);
    // Records the frame time used for `frame` when it differs from the one before.
    void CaptureFrameTime(long frame, const std::string& seconds);
    void Close();
    ~InputRecorder() { Close(); }

private:
    std::FILE* file_ = nullptr;
    char* memory_ = nullptr;  // the in-memory recording's buffer, grown by the C library
    size_t memorySize_ = 0;
    std::array<bool, KeyCode::Count> held_{};
    std::vector<Touch> touches_;
    std::array<float, PadAxis::Count> axes_{};
    std::string frameTime_;
};

// The frame time a window run uses when it is recorded: rounded to what the file keeps, so the
// run and its replay step with the very same numbers. Returns the text written for it.
std::string RecordedFrameTime(float seconds, float& rounded);

}  // namespace engine
