// The recorder kept in memory, as the game keeps a whole session to write its best run from:
// the same lines a recording to a file has, read back as they grow, and a script again.
#include <gtest/gtest.h>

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

}  // namespace
