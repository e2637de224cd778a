/*
 * Feeds input scripts to InputScript and checks what Input then reports. Parse turns lines made of
 * a frame number, an action and its arguments into events, or returns false with a message that
 * names the line. Apply hands one frame's events to the Input and must follow BeginFrame, which
 * ends the presses and releases of the frame before. Touches also read as the left mouse button,
 * and pad buttons as joystick key codes. Further tests pin the names and numbers of pad controls
 * and keys.
 */
#include <gtest/gtest.h>

#include "platform/input/script_input.h"

namespace {

TEST(InputScript, TapsPressOneFrameAndReleaseTheNext) {
    engine::InputScript s;
    std::string error;
    // The comment and the blank line are skipped. A tap becomes two events, here a press on 5 and
    // a release on 6, while down holds the key until its own up.
    ASSERT_TRUE(s.Parse("# comment\n\n5 tap Space\n5 down LeftArrow\n7 up LeftArrow\n", error)) << error;
    engine::Input in;
    auto frame = [&](long f) {
        in.BeginFrame();
        s.Apply(f, in);
    };
    frame(4);
    EXPECT_FALSE(in.anyKeyDown());
    frame(5);
    EXPECT_TRUE(in.GetKeyDown(engine::KeyCode::Space));
    EXPECT_TRUE(in.GetKey(engine::KeyCode::LeftArrow));
    frame(6);
    EXPECT_TRUE(in.GetKeyUp(engine::KeyCode::Space));
    // The arrow is still held on frame 6, but GetKeyDown is true only in the frame of the press.
    EXPECT_FALSE(in.GetKeyDown(engine::KeyCode::LeftArrow));
    EXPECT_TRUE(in.GetKey(engine::KeyCode::LeftArrow));
    frame(7);
    EXPECT_FALSE(in.GetKey(engine::KeyCode::LeftArrow));
}

TEST(InputScript, BadLinesAreNamedByNumber) {
    struct Case { const char* text; const char* mention; };
    // Lines are counted from 1, and the first case has a good line before the bad one to show it.
    // 9223372036854775807 fits a signed 64-bit number, but a tap on it would need the frame after,
    // so it is refused like a number too long to fit.
    for (Case c : {Case{"1 tap Space\nx tap Space\n", "input:2: expected a frame number"},
                   Case{"3 press Space\n", "input:1: unknown action"},
                   Case{"3 tap Spacebar\n", "input:1: unknown key name \"Spacebar\""},
                   Case{"3 tap\n", "input:1: expected a key name"},
                   Case{"3 tap A B\n", "input:1: unexpected text"},
                   Case{"-1 tap A\n", "input:1: expected a frame number"},
                   Case{"3 touch-up 10 10\n", "input:1: no finger is down"},
                   Case{"3 touch-down 10\n", "input:1: expected x and y"},
                   Case{"99999999999999999999 tap A\n", "input:1: expected a frame number"},
                   Case{"9223372036854775807 tap A\n", "input:1: expected a frame number"},
                   Case{"12x tap A\n", "input:1: expected a frame number"},
                   Case{"3 pad-down z\n", "input:1: unknown pad button \"z\""},
                   Case{"3 pad-down\n", "input:1: expected a pad button"},
                   Case{"3 pad-up a b\n", "input:1: unexpected text"},
                   Case{"3 pad-axis leftz 0\n", "input:1: unknown pad axis"},
                   Case{"3 pad-axis leftx 1.5\n", "input:1: expected an axis value from -1 to 1"},
                   Case{"3 pad-axis leftx nan\n", "input:1: expected an axis value"},
                   Case{"3 pad-axis leftx 0.5x\n", "input:1: expected an axis value"},
                   Case{"3 pad-axis leftx\n", "input:1: expected an axis value"}}) {
        engine::InputScript s;
        std::string error;
        EXPECT_FALSE(s.Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.mention), std::string::npos) << error;
    }
}

TEST(InputScript, TwoFingersAreTrackedApartAndATouchIsAClick) {
    engine::InputScript s;
    std::string error;
    // A touch-up names no finger; its position tells which one is lifted. Lifting at 1100 leaves
    // the finger at 100.
    ASSERT_TRUE(s.Parse("0 touch-down 100 600\n0 touch-down 1100 600\n2 touch-up 1100 600\n3 touch-up 100 600\n", error));
    engine::Input in;
    in.BeginFrame();
    s.Apply(0, in);
    EXPECT_EQ(in.touchCount(), 2);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    in.BeginFrame();
    s.Apply(2, in);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_FLOAT_EQ(in.GetTouch(0).position.x, 100);
    // The button stays held while one finger is down and is released only with the last one, on
    // frame 3.
    EXPECT_TRUE(in.GetMouseButton(0));
    in.BeginFrame();
    s.Apply(3, in);
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_TRUE(in.GetKeyUp(engine::KeyCode::Mouse0));
}

TEST(InputScript, TheLastFrameAcceptedStillHasRoomForATapsRelease) {
    engine::InputScript s;
    std::string error;
    // A tap on the last frame accepted puts its release at kMaxFrame + 1, so the limit must lie
    // below the largest frame number that can be stored.
    std::string text = std::to_string(engine::InputScript::kMaxFrame) + " tap A\n";
    ASSERT_TRUE(s.Parse(text, error)) << error;
    ASSERT_EQ(s.events().size(), 2u);
    EXPECT_EQ(s.events()[1].frame, engine::InputScript::kMaxFrame + 1);
}

TEST(InputScript, AnErrorQuotesOnlyAShortEscapedPartOfTheLine) {
    // Two ways a quoted line could spoil a message: by its length, and by control bytes that a
    // terminal would act on.
    std::string huge = "3 tap " + std::string(10'000'000, 'Q') + "\n";
    std::string binary = std::string("3 press \x1b[2J\x01\xff\"\\") + "\n";
    for (const std::string& text : {huge, binary}) {
        engine::InputScript s;
        std::string error;
        EXPECT_FALSE(s.Parse(text, error));
        EXPECT_LT(error.size(), 300u);
        // Read as unsigned so that a byte such as 0xff counts as 255 and not as a negative number.
        for (unsigned char c : error) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "raw byte " << int(c) << " in the message";
    }
    engine::InputScript s;
    std::string error;
    s.Parse(binary, error);
    // The bytes must appear as readable text: 0x1b as \x1b, with a backslash put before the quote
    // and before the backslash itself.
    EXPECT_NE(error.find("\\x1b[2J\\x01\\xff\\\"\\\\"), std::string::npos) << error;
}

TEST(InputScript, AByteOrderMarkAtTheStartIsSkipped) {
    engine::InputScript s;
    std::string error;
    // The literal is split because a hex escape takes every hex digit that follows: joined, \xBF
    // and the 4 would be read as one escape. The line also ends in \r\n, which must not become
    // part of the key's name.
    ASSERT_TRUE(s.Parse("\xEF\xBB\xBF" "4 tap Space\r\n", error)) << error;
    ASSERT_EQ(s.events().size(), 2u);
    EXPECT_EQ(s.events()[0].key, engine::KeyCode::Space);
}

TEST(InputScript, PadLinesReachTheInputAsARealPadsDo) {
    engine::InputScript s;
    std::string error;
    ASSERT_TRUE(s.Parse("0 pad-down leftshoulder\n0 pad-axis leftx 0.8\n0 pad-axis lefty -1\n"
                        "1 pad-axis triggerright 1\n1 pad-down dpup\n2 pad-up leftshoulder\n"
                        "2 pad-axis leftx 0.1\n3 pad-axis triggerright 0\n",
                        error))
        << error;
    engine::Input in;
    auto frame = [&](long f) {
        in.BeginFrame();
        s.Apply(f, in);
    };
    using engine::KeyCode::Joystick;
    namespace Pad = engine::PadButton;
    frame(0);
    EXPECT_TRUE(in.GetKeyDown(Joystick(0, Pad::LeftShoulder)));  // any pad
    EXPECT_TRUE(in.GetKey(Joystick(1, Pad::LeftShoulder)));      // the file's pad has the first slot
    EXPECT_TRUE(in.anyKeyDown());
    // Each axis keeps its own value: 0.8 and 1.0 together are longer than 1, yet the stick is not
    // scaled back to unit length.
    EXPECT_FLOAT_EQ(in.leftStick().x, 0.8f);
    EXPECT_FLOAT_EQ(in.leftStick().y, 1.0f);  // pads report y down; the stick reads y up
    EXPECT_FLOAT_EQ(in.padAxis(engine::PadAxis::LeftY), -1.0f);
    frame(1);
    // The script only moved an axis; the Input turns a pulled trigger into a button press, and
    // into a release when the axis returns to 0 on frame 3.
    EXPECT_TRUE(in.GetKeyDown(Joystick(0, Pad::RightTrigger)));
    EXPECT_TRUE(in.GetKeyDown(Joystick(0, Pad::DpadUp)));
    frame(2);
    EXPECT_TRUE(in.GetKeyUp(Joystick(0, Pad::LeftShoulder)));
    // The stick's y is still at its full value from frame 0, so the dead zone must work on each
    // axis alone; one based on the stick's length would let the 0.1 through.
    EXPECT_EQ(in.leftStick().x, 0.0f);  // inside the dead zone
    frame(3);
    EXPECT_TRUE(in.GetKeyUp(Joystick(0, Pad::RightTrigger)));
}

TEST(PadNames, AreSdlsGameControllerNames) {
    struct Case { const char* name; int button; };
    // The numbers are SDL's own, so the list has gaps: 5 is the guide button, 7 and 8 are the
    // stick clicks. Each pair is checked in both directions.
    for (Case c : {Case{"a", 0}, Case{"b", 1}, Case{"x", 2}, Case{"y", 3}, Case{"back", 4}, Case{"start", 6},
                   Case{"leftshoulder", 9}, Case{"rightshoulder", 10}, Case{"dpup", 11}, Case{"dpdown", 12},
                   Case{"dpleft", 13}, Case{"dpright", 14}}) {
        EXPECT_EQ(engine::PadButtonFromName(c.name), c.button) << c.name;
        EXPECT_STREQ(engine::PadButtonName(c.button), c.name);
    }
    EXPECT_EQ(engine::PadAxisFromName("triggerleft"), engine::PadAxis::TriggerLeft);
    EXPECT_EQ(engine::PadAxisFromName("righty"), engine::PadAxis::RightY);
    // Pad names are case-sensitive, unlike a lookup that would fold A into a.
    EXPECT_FALSE(engine::PadButtonFromName("A").has_value());
}

TEST(KeyCodes, NamesAndCodesRoundTripIncludingAliasesAndJoysticks) {
    EXPECT_EQ(engine::KeyCodeFromName("Alpha0"), 48);
    EXPECT_EQ(engine::KeyCodeFromName("RightApple"), 309);
    // Two names may share a code, but a code gives back only one: RightApple goes in and RightMeta
    // comes out.
    EXPECT_EQ(engine::KeyCodeName(309), "RightMeta");
    // Joystick codes start at 330 and take 20 for each pad, with pad 0 first: 330 + 8 * 20 + 19 =
    // 509.
    EXPECT_EQ(engine::KeyCodeFromName("Joystick8Button19"), 509);
    EXPECT_EQ(engine::KeyCodeName(330), "JoystickButton0");
    EXPECT_EQ(engine::KeyCodeName(65), "");  // upper-case ASCII is no key
    EXPECT_FALSE(engine::KeyCodeFromName("Mouse7").has_value());
}

}  // namespace

namespace {

TEST(ScriptInputPad, PadLinesPressButtonsOfTheFirstPadAndMoveItsStick) {
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("0 pad-down a\n1 pad-up a\n1 pad-axis lefty 1\n2 pad-axis triggerright 0.9\n"
                             "3 pad-axis leftx 0.1\n", error)) << error;
    engine::Input in;
    in.BeginFrame();
    script.Apply(0, in);
    EXPECT_TRUE(in.GetKeyDown(engine::KeyCode::Joystick(0, 0)));
    EXPECT_TRUE(in.GetKeyDown(engine::KeyCode::Joystick(1, 0)));
    // Pad slots count from 1, as in Joystick's first argument, where 0 means any pad.
    EXPECT_EQ(in.activePad(), 1);
    in.BeginFrame();
    script.Apply(1, in);
    EXPECT_TRUE(in.GetKeyUp(engine::KeyCode::Joystick(0, 0)));
    EXPECT_FLOAT_EQ(in.leftStick().y, -1) << "the pad's y runs down, the stick's up";
    in.BeginFrame();
    script.Apply(2, in);
    EXPECT_TRUE(in.GetKey(engine::KeyCode::Joystick(0, 16))) << "a trigger pulled past half is its button";
    in.BeginFrame();
    script.Apply(3, in);
    EXPECT_FLOAT_EQ(in.leftStick().x, 0) << "inside the dead zone";
}

TEST(ScriptInputPad, BadPadLinesNameTheLine) {
    // These lines have no newline at the end, so an unfinished last line must be parsed and
    // numbered as well.
    for (const char* line : {"0 pad-down z", "0 pad-down", "0 pad-up a b", "0 pad-axis leftz 0", "0 pad-axis lefty 2",
                             "0 pad-axis lefty nan", "0 pad-axis lefty"}) {
        engine::InputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(line, error)) << line;
        EXPECT_NE(error.find("input:1"), std::string::npos) << line << ": " << error;
    }
}

}  // namespace
