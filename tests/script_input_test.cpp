#include <gtest/gtest.h>

#include "platform/input/script_input.h"

namespace {

TEST(InputScript, TapsPressOneFrameAndReleaseTheNext) {
    engine::InputScript s;
    std::string error;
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
    EXPECT_FALSE(in.GetKeyDown(engine::KeyCode::LeftArrow));
    EXPECT_TRUE(in.GetKey(engine::KeyCode::LeftArrow));
    frame(7);
    EXPECT_FALSE(in.GetKey(engine::KeyCode::LeftArrow));
}

TEST(InputScript, BadLinesAreNamedByNumber) {
    struct Case { const char* text; const char* mention; };
    for (Case c : {Case{"1 tap Space\nx tap Space\n", "input:2: expected a frame number"},
                   Case{"3 press Space\n", "input:1: unknown action"},
                   Case{"3 tap Spacebar\n", "input:1: unknown key name \"Spacebar\""},
                   Case{"3 tap\n", "input:1: expected a key name"},
                   Case{"3 tap A B\n", "input:1: unexpected text"},
                   Case{"-1 tap A\n", "input:1: expected a frame number"},
                   Case{"3 touch-up 10 10\n", "input:1: no finger is down"},
                   Case{"3 touch-down 10\n", "input:1: expected x and y"}}) {
        engine::InputScript s;
        std::string error;
        EXPECT_FALSE(s.Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.mention), std::string::npos) << error;
    }
}

TEST(InputScript, TwoFingersAreTrackedApartAndATouchIsAClick) {
    engine::InputScript s;
    std::string error;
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
    EXPECT_TRUE(in.GetMouseButton(0));
    in.BeginFrame();
    s.Apply(3, in);
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_TRUE(in.GetKeyUp(engine::KeyCode::Mouse0));
}

TEST(KeyCodes, NamesAndCodesRoundTripIncludingAliasesAndJoysticks) {
    EXPECT_EQ(engine::KeyCodeFromName("Alpha0"), 48);
    EXPECT_EQ(engine::KeyCodeFromName("RightApple"), 309);
    EXPECT_EQ(engine::KeyCodeName(309), "RightMeta");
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
    for (const char* line : {"0 pad-down z", "0 pad-down", "0 pad-up a b", "0 pad-axis leftz 0", "0 pad-axis lefty 2",
                             "0 pad-axis lefty nan", "0 pad-axis lefty"}) {
        engine::InputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(line, error)) << line;
        EXPECT_NE(error.find("input:1"), std::string::npos) << line << ": " << error;
    }
}

}  // namespace
