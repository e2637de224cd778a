/*
 * Tests which line a speaker says next and how the speech bubble shows it. DialogData picks a line
 * by its scheme and keeps its place between calls, so the order of calls matters in those tests.
 * DialogUI puts a line in a label, scales the bubble in and out over several frames, and fits its
 * size to the words; the tests step the engine with RunFrames where the result takes time. The two
 * fixtures build the objects by hand: a bare bubble for the timing, and a sized one with a tail on
 * a canvas for the fit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/DialogData.h"
#include "characters/DialogUI.h"
#include "core/StageManager.h"
#include "platform/app/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "test_support.h"

namespace {

// The lines are numbered from zero, so the text shows the index that was picked. A count of 0
// gives a dialog without lines.
DialogData Lines(DialogScheme scheme, int count) {
    DialogData d;
    d._dialogScheme = scheme;
    for (int i = 0; i < count; ++i) d._dialog.push_back("line " + std::to_string(i));
    return d;
}

// Takes the data by reference because GetDialog moves its place in the sequence. With a copy, the
// Init check further down would prove nothing, as the caller's sequence would not have moved.
std::vector<std::string> Ask(DialogData& d, int times) {
    std::vector<std::string> got;
    for (int i = 0; i < times; ++i) got.push_back(d.GetDialog());
    return got;
}

TEST(DialogData, SequencesCycleOrStopAtTheLastLine) {
    engine::Engine e(TestEngineOptions());
    DialogData repeat = Lines(DialogScheme::SequenceRepeat, 3);
    EXPECT_EQ(Ask(repeat, 5), (std::vector<std::string>{"line 0", "line 1", "line 2", "line 0", "line 1"}));
    DialogData once = Lines(DialogScheme::SequenceOnce, 3);
    EXPECT_EQ(Ask(once, 5), (std::vector<std::string>{"line 0", "line 1", "line 2", "line 2", "line 2"}));
    once.Init();  // a new speaker starts the sequence again
    EXPECT_EQ(once.GetDialog(), "line 0");
    DialogData empty = Lines(DialogScheme::SequenceRepeat, 0);
    EXPECT_EQ(empty.GetDialog(), "");
    // A value that is none of the schemes tested here gives an empty line, as an empty list does.
    DialogData unknown = Lines(static_cast<DialogScheme>(9), 3);
    EXPECT_EQ(unknown.GetDialog(), "");
}

TEST(DialogData, StageIndexFollowsTheActiveStageClamped) {
    engine::Engine e(TestEngineOptions());
    // A static outlives the engine of any one test, so it is set before the manager is created.
    StageManager::s_resetStage = 0;
    StageManager* stages = e.CreateObject("Stages")->AddComponent<StageManager>();
    DialogData d = Lines(DialogScheme::StageIndex, 3);
    struct Case { int stage; const char* line; };
    for (Case c : {Case{0, "line 0"}, Case{1, "line 1"}, Case{5, "line 2"}, Case{-1, "line 0"}}) {
        stages->_activeStage = c.stage;
        EXPECT_EQ(d.GetDialog(), c.line) << c.stage;
    }
    // Picking by stage must not move the place that the sequence schemes use.
    EXPECT_EQ(d._sequenceIndex, -1);
}

TEST(DialogData, RandomStaysWithinTheLines) {
    engine::Engine e(TestEngineOptions());
    DialogData d = Lines(DialogScheme::Random, 3);
    // Thirty draws from three lines check the range only, not how evenly the lines come up.
    for (const std::string& line : Ask(d, 30)) EXPECT_TRUE(line == "line 0" || line == "line 1" || line == "line 2");
}

class DialogUITest : public ::testing::Test {
protected:
    engine::Engine e{TestEngineOptions()};
    DialogUI* ui = nullptr;
    engine::GameObject* bubble = nullptr;
    // The speaker stays inactive until _text is set, so DialogUI first becomes active with its
    // label in place. The label sits on the bubble itself, the object that is shown, hidden and
    // scaled.
    void SetUp() override {
        engine::GameObject* go = e.CreateObject("Speaker");
        go->SetActive(false);
        bubble = e.CreateObject("Bubble");
        bubble->transform().SetParent(&go->transform(), false);
        ui = go->AddComponent<DialogUI>();
        ui->_text = bubble->AddComponent<engine::UIText>();
        go->SetActive(true);
    }
};

TEST_F(DialogUITest, StartsHiddenPopsInAndShrinksAway) {
    EXPECT_FALSE(bubble->activeSelf());
    ui->ShowDialog("");
    EXPECT_FALSE(bubble->activeSelf());
    ui->ShowDialog("Hello");
    EXPECT_TRUE(bubble->activeSelf());
    EXPECT_EQ(ui->_text->text, "Hello");
    // The small starting scale is set by ShowDialog itself, before a frame has run; the frames
    // after it bring the scale to 1.
    EXPECT_FLOAT_EQ(bubble->transform().localScale().x, 0.1f);
    RunFrames(e, 30);
    EXPECT_NEAR(bubble->transform().localScale().x, 1, 1e-4);
    ui->ShowDialog("");  // an empty line leaves the bubble as it is
    EXPECT_EQ(ui->_text->text, "Hello");
    ui->Hide();
    RunFrames(e, 30);
    EXPECT_FALSE(bubble->activeSelf());
}

TEST_F(DialogUITest, ALineDuringTheShrinkPopsInAgain) {
    ui->ShowDialog("Hello");
    RunFrames(e, 30);
    ui->Hide();
    // Ten frames leave the shrink under way. The 40 after the new line are more than it needed to
    // finish, so a shrink that had not been cancelled would have hidden the bubble by then.
    RunFrames(e, 10);
    ui->ShowDialog("Again");
    RunFrames(e, 40);
    EXPECT_TRUE(bubble->activeSelf());
    EXPECT_NEAR(bubble->transform().localScale().x, 1, 1e-4);
    EXPECT_EQ(ui->_dialog, "Again");
}

// A bubble of 300 x 100 canvas pixels with a tail hanging off its bottom edge, on a world-space
// canvas as the course builds them.
class BubbleFitTest : public ::testing::Test {
protected:
    // Static because it is called to initialise the member e, before the rest of the fixture
    // exists.
    static engine::EngineOptions Screen() {
        engine::EngineOptions o = TestEngineOptions();
        o.width = 1280;  // glyphs at the sizes the game shows them at, not a thumbnail's
        o.height = 720;
        return o;
    }
    engine::Engine e{Screen()};
    DialogUI* ui = nullptr;
    engine::UIText* label = nullptr;
    engine::UIRect* rect = nullptr;
    engine::GameObject* tail = nullptr;
    void SetUp() override {
        engine::GameObject* camera = e.CreateObject("Camera");
        camera->AddComponent<engine::Camera>();
        engine::GameObject* go = e.CreateObject("Speaker");
        go->SetActive(false);
        // One canvas pixel is 0.01 world units here, so the bubble's 300 pixels are 3 units wide.
        go->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
        go->AddComponent<engine::UICanvas>()->worldSpace = true;
        engine::GameObject* bubble = e.CreateObject("Bubble");
        bubble->transform().SetParent(&go->transform(), false);
        rect = bubble->AddComponent<engine::UIRect>();
        rect->size = {300, 100};
        label = bubble->AddComponent<engine::UIText>();
        label->fontSize = 32;
        label->alignment = engine::TextAlignment::Center;
        label->verticalAlignment = engine::TextVerticalAlignment::Middle;
        tail = e.CreateObject("Tail");
        tail->transform().SetParent(&bubble->transform(), false);
        tail->transform().SetLocalPosition({-30, -60, 0});
        tail->AddComponent<engine::UIRect>()->size = {24, 20};
        ui = go->AddComponent<DialogUI>();
        ui->_text = label;
        ui->_maxWidth = 600;
        go->SetActive(true);
    }
    // The position is that of the pivot, so the part of the height below it is taken off: with a
    // pivot of 0.5 and a height of 100, the edge is 50 below.
    float Bottom() const { return label->transform().localPosition().y - rect->size.y * rect->pivot.y; }
    // Measures the label's present text at the bubble's present width, so wrapped lines count.
    // Call it after ShowDialog, which sets both.
    engine::Vec2 Words() {
        engine::TextLayout layout;
        auto* canvas = ui->gameObject().GetComponent<engine::UICanvas>();
        return label->Measure(e.renderer().glyphs(), layout, label->text, canvas->scale(), rect->size.x);
    }
};

// The cases share one bubble and run in order, so each also checks that the size starts again from
// the authored 300 x 100. The four short lines follow a line that widened the bubble and must find
// it back at 300.
TEST_F(BubbleFitTest, GrowsRoundItsWordsFromItsBottomEdgeAndWrapsPastItsLargestWidth) {
    struct Case {
        const char* what;
        const char* line;
        bool wider, taller, wraps;
    };
    const Case cases[] = {
        {"a short line keeps the authored size", "Hello", false, false, false},
        {"a long line widens it", "A line too long for this", true, false, false},
        {"many lines make it taller", "One<br>Two<br>Three<br>Four", false, true, false},
        {"a line past the largest width wraps",
         "A line so very long that no bubble of six hundred canvas pixels could ever hold it whole", true, true, true},
    };
    float bottom = Bottom();
    // The tail is the bubble's child: its place is from the bubble's pivot.
    auto tailFromBottom = [&] { return tail->transform().localPosition().y + rect->size.y * rect->pivot.y; };
    // With a pivot of 0.5 this is -60 + 50 = -10. If the height grows to 200 the pivot rises by
    // 50, so the tail's own y must become -110 to stay at -10 from the edge.
    float tailAuthored = tailFromBottom();
    for (const Case& c : cases) {
        ui->ShowDialog(c.line);
        engine::Vec2 words = Words();
        EXPECT_EQ(rect->size.x > 300, c.wider) << c.what << ": " << rect->size.x;
        EXPECT_EQ(rect->size.y > 100, c.taller) << c.what << ": " << rect->size.y;
        EXPECT_EQ(label->wrap, c.wraps) << c.what;
        EXPECT_LE(rect->size.x, 600) << c.what;
        // The padding counts on both sides, and the 0.01 allows for rounding.
        EXPECT_LE(words.x + 2 * ui->_padding.x, rect->size.x + 0.01f) << c.what;
        EXPECT_LE(words.y + 2 * ui->_padding.y, rect->size.y + 0.01f) << c.what;
        EXPECT_NEAR(Bottom(), bottom, 1e-3) << c.what << ": the bottom edge stays where the tail points";
        EXPECT_NEAR(tailFromBottom(), tailAuthored, 1e-3) << c.what;
        EXPECT_FLOAT_EQ(tail->transform().localPosition().x, -30) << c.what;
    }
}

}  // namespace
