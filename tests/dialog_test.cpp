#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/DialogData.h"
#include "characters/DialogUI.h"
#include "core/StageManager.h"
#include "platform/app/engine.h"
#include "platform/ui/text.h"
#include "test_support.h"

namespace {

DialogData Lines(DialogScheme scheme, int count) {
    DialogData d;
    d._dialogScheme = scheme;
    for (int i = 0; i < count; ++i) d._dialog.push_back("line " + std::to_string(i));
    return d;
}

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
    DialogData unknown = Lines(static_cast<DialogScheme>(9), 3);
    EXPECT_EQ(unknown.GetDialog(), "");
}

TEST(DialogData, StageIndexFollowsTheActiveStageClamped) {
    engine::Engine e(TestEngineOptions());
    StageManager::s_resetStage = 0;
    StageManager* stages = e.CreateObject("Stages")->AddComponent<StageManager>();
    DialogData d = Lines(DialogScheme::StageIndex, 3);
    struct Case { int stage; const char* line; };
    for (Case c : {Case{0, "line 0"}, Case{1, "line 1"}, Case{5, "line 2"}, Case{-1, "line 0"}}) {
        stages->_activeStage = c.stage;
        EXPECT_EQ(d.GetDialog(), c.line) << c.stage;
    }
    EXPECT_EQ(d._sequenceIndex, -1);
}

TEST(DialogData, RandomStaysWithinTheLines) {
    engine::Engine e(TestEngineOptions());
    DialogData d = Lines(DialogScheme::Random, 3);
    for (const std::string& line : Ask(d, 30)) EXPECT_TRUE(line == "line 0" || line == "line 1" || line == "line 2");
}

class DialogUITest : public ::testing::Test {
protected:
    engine::Engine e{TestEngineOptions()};
    DialogUI* ui = nullptr;
    engine::GameObject* bubble = nullptr;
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
    RunFrames(e, 10);
    ui->ShowDialog("Again");
    RunFrames(e, 40);
    EXPECT_TRUE(bubble->activeSelf());
    EXPECT_NEAR(bubble->transform().localScale().x, 1, 1e-4);
    EXPECT_EQ(ui->_dialog, "Again");
}

}  // namespace
