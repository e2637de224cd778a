// The recorder kept in memory, as the game keeps a whole session to write its best run from:
// the same lines a recording to a file has, read back as they grow, and a script again.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/input_recorder.h"
#include "platform/input/keycodes.h"
#include "platform/input/script_input.h"

namespace {

TEST(InputRecorder, InMemoryItKeepsTheSessionAsAScriptToReadAtAnyTime) {
    engine::InputRecorder recorder;
    EXPECT_EQ(recorder.Text(), "") << "not open: nothing kept";
    ASSERT_TRUE(recorder.OpenInMemory());
    engine::Input input;
    EXPECT_EQ(recorder.Text(), "");

    input.BeginFrame();
    input.SetKey(engine::KeyCode::D, true);
    recorder.Capture(3, input);
    EXPECT_EQ(recorder.Text(), "3 down D\n") << "readable while it grows";

    input.BeginFrame();
    recorder.CaptureFrameTime(4, "0.020000");
    recorder.Capture(4, input);
    input.BeginFrame();
    input.SetKey(engine::KeyCode::D, false);
    recorder.Capture(5, input);
    std::string text = recorder.Text();
    EXPECT_EQ(text, "3 down D\n4 frame-time 0.020000\n5 up D\n");

    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(text, error)) << error;
    EXPECT_FLOAT_EQ(script.FrameTime(4, 1.0f / 60), 0.02f);

    recorder.Close();
    EXPECT_EQ(recorder.Text(), "");
}

// A window can bring a key's press and release in one frame. The recording must give the game
// that same frame back: a press seen, the key not held after it, and nothing held a frame later.
struct WithinFrameCase {
    const char* name;
    bool heldBefore;
    std::vector<bool> changes;  // the key's states in the order the frame brought them
};

void PrintTo(const WithinFrameCase& c, std::ostream* os) { *os << c.name; }

class InputRecorderWithinFrame : public ::testing::TestWithParam<WithinFrameCase> {};

TEST_P(InputRecorderWithinFrame, ReplaysTheFrameAsItWas) {
    const WithinFrameCase& c = GetParam();
    const int key = engine::KeyCode::Space;
    engine::InputRecorder recorder;
    ASSERT_TRUE(recorder.OpenInMemory());
    engine::Input played;
    played.BeginFrame();
    played.SetKey(key, c.heldBefore);
    recorder.Capture(1, played);
    played.BeginFrame();
    for (bool down : c.changes) played.SetKey(key, down);
    recorder.Capture(2, played);
    const bool pressed = played.GetKeyDown(key), released = played.GetKeyUp(key), held = played.GetKey(key);
    played.BeginFrame();
    recorder.Capture(3, played);

    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(recorder.Text(), error)) << error << "\n" << recorder.Text();
    engine::Input replayed;
    for (long frame = 1; frame <= 2; ++frame) {
        replayed.BeginFrame();
        script.Apply(frame, replayed);
    }
    EXPECT_EQ(replayed.GetKeyDown(key), pressed) << recorder.Text();
    EXPECT_EQ(replayed.GetKeyUp(key), released) << recorder.Text();
    EXPECT_EQ(replayed.GetKey(key), held) << recorder.Text();
    replayed.BeginFrame();
    script.Apply(3, replayed);
    EXPECT_EQ(replayed.GetKey(key), held) << "the frame after: " << recorder.Text();
    EXPECT_FALSE(replayed.GetKeyDown(key) || replayed.GetKeyUp(key)) << "the frame after: " << recorder.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputRecorderWithinFrame,
    ::testing::Values(WithinFrameCase{"PressedAndLetGo", false, {true, false}},
                      WithinFrameCase{"LetGoAndPressedAgain", true, {false, true}},
                      WithinFrameCase{"PressedAndHeld", false, {true}},
                      WithinFrameCase{"LetGo", true, {false}}),
    [](const ::testing::TestParamInfo<WithinFrameCase>& info) { return std::string(info.param.name); });

}  // namespace
