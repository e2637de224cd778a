#include <gtest/gtest.h>

#include "platform/input/script_input.h"

namespace {

TEST(InputScript, TapsPressOneFrameAndReleaseTheNext) {
    InputScript s;
    std::string error;
    ASSERT_TRUE(s.Parse("# comment\n\n5 tap Space\n5 down LeftArrow\n7 up LeftArrow\n", error)) << error;
    Input in;
    auto frame = [&](long f) {
        in.BeginFrame();
        s.Apply(f, in);
    };
    frame(4);
    EXPECT_FALSE(in.anyKeyDown());
    frame(5);
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(in.GetKey(KeyCode::LeftArrow));
    frame(6);
    EXPECT_TRUE(in.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(in.GetKeyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(in.GetKey(KeyCode::LeftArrow));
    frame(7);
    EXPECT_FALSE(in.GetKey(KeyCode::LeftArrow));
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
        InputScript s;
        std::string error;
        EXPECT_FALSE(s.Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.mention), std::string::npos) << error;
    }
}

TEST(InputScript, TwoFingersAreTrackedApartAndATouchIsAClick) {
    InputScript s;
    std::string error;
    ASSERT_TRUE(s.Parse("0 touch-down 100 600\n0 touch-down 1100 600\n2 touch-up 1100 600\n3 touch-up 100 600\n", error));
    Input in;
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
    EXPECT_TRUE(in.GetKeyUp(KeyCode::Mouse0));
}

TEST(KeyCodes, NamesAndCodesRoundTripIncludingAliasesAndJoysticks) {
    EXPECT_EQ(KeyCodeFromName("Alpha0"), 48);
    EXPECT_EQ(KeyCodeFromName("RightApple"), 309);
    EXPECT_EQ(KeyCodeName(309), "RightMeta");
    EXPECT_EQ(KeyCodeFromName("Joystick8Button19"), 509);
    EXPECT_EQ(KeyCodeName(330), "JoystickButton0");
    EXPECT_EQ(KeyCodeName(65), "");  // upper-case ASCII is no key
    EXPECT_FALSE(KeyCodeFromName("Mouse7").has_value());
}

}  // namespace
