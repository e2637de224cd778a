// Every line a character can say, and every hint, laid out at its font and size the way the
// renderer lays it out, stands inside its bubble or box with room to spare on every side: a
// line that reaches the outline reads as clipped even when no letter is cut.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "characters/DialogData.h"
#include "characters/DialogUI.h"
#include "characters/ShopPoint.h"
#include "entities/BaseActor.h"
#include "game_state_reset.h"
#include "platform/app/engine.h"
#include "platform/input/keycodes.h"
#include "platform/render/render.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "player/PlayerController.h"
#include "test_support.h"
#include "ui/TextUI.h"
#include "world/BlackSmith.h"
#include "world/Dragon.h"
#include "world/GreetingTrigger.h"
#include "world/SwordTrigger.h"
#include "world/TutorialTrigger.h"

namespace {

// Canvas pixels between the words and the outline, at the least.
constexpr float kMargin = 16;

struct TextCase {
    std::string name;    // shown by the test runner: who says it and which line
    std::string holder;  // the bubble, or the hint, by its object's name
    std::string text;    // a bubble's line; empty for a hint, which shows its own words
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.holder << ": " << c.text; }

std::string FirstWords(const std::string& text) {
    std::string out;
    bool upper = true;
    for (size_t i = 0; i < text.size() && out.size() < 24; ++i) {
        char c = text[i];
        if (c == '<') {  // a tag is no word
            size_t end = text.find('>', i);
            if (end == std::string::npos) break;
            i = end;
            upper = true;
        } else if (std::isalnum(static_cast<unsigned char>(c))) {
            out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return out;
}

// The shipped course as the game loads it: the base scene, and the course it opens.
struct LoadedCourse {
    TempDir dir;
    std::unique_ptr<engine::Engine> engine;
    LoadedCourse();
    ~LoadedCourse() {
        engine.reset();
        ResetProcessWideState();
    }
};

template <class T>
std::vector<T*> AllOf(engine::Engine& e) {
    std::vector<T*> all;
    for (const auto& scene : e.scenes())
        for (engine::GameObject* root : scene->roots) root->GetComponentsInChildren(all, /*includeInactive=*/true);
    return all;
}

struct Cases {
    std::vector<TextCase> list;
    void Add(const std::string& speaker, const std::string& what, size_t i, const DialogUI* bubble,
             const std::string& text) {
        if (!bubble || text.empty()) return;
        std::string holder = bubble->gameObject().name;
        for (const TextCase& c : list)
            if (c.holder == holder && c.text == text) return;  // the end of a stage quotes the dialog data
        list.push_back({speaker + "_" + what + std::to_string(i) + "_" + FirstWords(text), holder, text});
    }
};

// Everything the shipped course can say, read from the loaded scene, so a line added to the
// content is checked here too.
std::vector<TextCase> ShippedTexts() {
    LoadedCourse course;
    engine::Engine& e = *course.engine;
    Cases cases;
    for (BaseActor* actor : AllOf<BaseActor>(e)) {
        const std::string& name = actor->gameObject().name;
        DialogUI* bubble = actor->_dialogUI.get();
        if (auto* shop = dynamic_cast<ShopPoint*>(actor))
            cases.Add(name, "price", 0, bubble, shop->_itemName + "\n$" + std::to_string(shop->_cost));
        else if (actor->_dialogData)
            for (size_t i = 0; i < actor->_dialogData->_dialog.size(); ++i)
                cases.Add(name, "line", i, bubble, actor->_dialogData->_dialog[i]);
    }
    DialogUI* dragon = Dragon::Instance ? Dragon::Instance->_dialogUI.get() : nullptr;
    DialogUI* smith = BlackSmith::Instance ? BlackSmith::Instance->_dialogUI.get() : nullptr;
    for (GreetingTrigger* greeting : AllOf<GreetingTrigger>(e))
        for (size_t i = 0; i < greeting->_greetingLines.size(); ++i)
            cases.Add("Dragon", "greeting", i, dragon, greeting->_greetingLines[i]);
    size_t stage = 0;
    for (SwordTrigger* end : AllOf<SwordTrigger>(e)) {
        cases.Add("Dragon", "end", stage, dragon, end->_dialog);
        cases.Add("BlackSmith", "growth", stage, smith, end->_blackSmithDialog);
        ++stage;
    }
    for (TutorialTrigger* hint : AllOf<TutorialTrigger>(e)) cases.list.push_back({"Hint_" + hint->gameObject().name, hint->gameObject().name, ""});
    return cases.list;
}

LoadedCourse::LoadedCourse() {
    ResetProcessWideState();
    engine::EngineOptions options = WithSettingsIn(TestEngineOptions(LEVERBLADE_SOURCE_CONTENT_DIR), dir);
    options.width = 1280;  // the window the game opens with: glyphs do not scale exactly with the
    options.height = 720;  // font, so the words are measured at the size they are seen at
    engine = std::make_unique<engine::Engine>(options);
    engine->LoadSceneNow(0);
    for (int i = 0; i < 600 && !FindNamed(*engine, "DragonBubble"); ++i) RunFrames(*engine, 1);
}

// The key with the longest name, which a rebound hint may have to show.
int LongestNamedKey() {
    int longest = 0;
    for (int code = 0; code < 512; ++code)
        if (engine::KeyCodeName(code).size() > engine::KeyCodeName(longest).size()) longest = code;
    return longest;
}

class ShippedText : public ::testing::TestWithParam<TextCase> {
protected:
    static void SetUpTestSuite() {
        course_ = std::make_unique<LoadedCourse>();
        engine_ = course_->engine.get();
    }
    static void TearDownTestSuite() {
        engine_ = nullptr;
        course_.reset();
    }

    // Its object and those above it switched on: a later stage's bubble waits switched off.
    static void Wake(engine::GameObject& object) {
        std::vector<engine::GameObject*> path;
        for (engine::Transform* t = &object.transform(); t; t = t->parent()) path.push_back(&t->gameObject());
        for (auto it = path.rbegin(); it != path.rend(); ++it) (*it)->SetActive(true);
    }

    // The words as the label draws them, against its rectangle.
    static void ExpectRoomAround(const engine::UIText& label, const std::string& what) {
        auto* rect = label.gameObject().GetComponent<engine::UIRect>();
        auto* canvas = label.gameObject().GetComponentInParent<engine::UICanvas>();
        ASSERT_TRUE(rect && canvas) << what;
        EXPECT_EQ(label.alignment, engine::TextAlignment::Center) << what << ": the margins below assume centred words";
        EXPECT_EQ(label.verticalAlignment, engine::TextVerticalAlignment::Middle) << what;
        engine::TextLayout layout;
        engine::Vec2 words = label.Measure(engine_->renderer().glyphs(), layout, label.text, canvas->scale(), rect->size.x);
        ASSERT_GT(words.x, 0) << what << " shows nothing";
        EXPECT_LE(words.x + 2 * kMargin, rect->size.x)
            << what << ": " << words.x << " wide in a box " << rect->size.x << " wide";
        EXPECT_LE(words.y + 2 * kMargin, rect->size.y)
            << what << ": " << words.y << " tall in a box " << rect->size.y << " tall";
    }

    static inline std::unique_ptr<LoadedCourse> course_;
    static inline engine::Engine* engine_ = nullptr;
};

TEST_P(ShippedText, FitsItsBoxWithAMargin) {
    const TextCase& c = GetParam();
    engine::GameObject* holder = FindNamed(*engine_, c.holder);
    ASSERT_NE(holder, nullptr) << c.holder << " is not in the loaded course";
    Wake(*holder);
    if (!c.text.empty()) {
        auto* bubble = holder->GetComponent<DialogUI>();
        ASSERT_TRUE(bubble && bubble->_text.get()) << c.holder;
        bubble->ShowDialog(c.text);
        ExpectRoomAround(*bubble->_text, c.holder + " saying \"" + c.text + "\"");
        EXPECT_LE(bubble->size().x, bubble->_maxWidth) << c.holder;
        return;
    }
    auto* hint = holder->GetComponent<TutorialTrigger>();
    ASSERT_TRUE(hint && hint->_text.get()) << c.holder;
    hint->Show();
    RunFrames(*engine_, 2);  // the keys as bound now go into its words
    auto* label = hint->_text->gameObject().GetComponent<engine::UIText>();
    ASSERT_NE(label, nullptr);
    ExpectRoomAround(*label, c.holder + " \"" + label->text + "\"");
    if (!hint->_controls.empty()) {
        PlayerController* pc = PlayerController::Instance;
        ASSERT_NE(pc, nullptr);
        int kept[] = {pc->_moveLeftKey, pc->_moveRightKey, pc->_swordLeftKey, pc->_swordRightKey,
                      pc->_checkPointKey, pc->_fullResetKey, pc->_interactKey, pc->_drinkKey};
        int longest = LongestNamedKey();
        for (int* key : {&pc->_moveLeftKey, &pc->_moveRightKey, &pc->_swordLeftKey, &pc->_swordRightKey,
                         &pc->_checkPointKey, &pc->_fullResetKey, &pc->_interactKey, &pc->_drinkKey})
            *key = longest;
        RunFrames(*engine_, 2);  // a hint that is up shows a rebinding at once
        ExpectRoomAround(*label, c.holder + " rebound to the longest key name, \"" + label->text + "\"");
        pc->_moveLeftKey = kept[0], pc->_moveRightKey = kept[1], pc->_swordLeftKey = kept[2], pc->_swordRightKey = kept[3];
        pc->_checkPointKey = kept[4], pc->_fullResetKey = kept[5], pc->_interactKey = kept[6], pc->_drinkKey = kept[7];
    }
}

INSTANTIATE_TEST_SUITE_P(Course, ShippedText, ::testing::ValuesIn(ShippedTexts()),
                         [](const ::testing::TestParamInfo<TextCase>& p) { return p.param.name; });

// The title screen's line of controls names every action a player has a key for, and still
// fits the screen with room at its ends.
TEST(TitleText, TheControlsLineNamesEveryActionAndFits) {
    LoadedCourse course;
    engine::GameObject* title = FindNamed(*course.engine, "TitleScreen");
    engine::GameObject* line = title ? FindNamed(title->transform(), "Controls") : nullptr;
    auto* label = line ? line->GetComponent<engine::UIText>() : nullptr;
    ASSERT_NE(label, nullptr);
    for (const char* action : {"walk", "turn the sword", "talk", "drink", "checkpoint", "restart"})
        EXPECT_NE(label->text.find(action), std::string::npos) << "the title's controls leave out " << action;
    auto* rect = line->GetComponent<engine::UIRect>();
    auto* canvas = line->GetComponentInParent<engine::UICanvas>();
    ASSERT_TRUE(rect && canvas);
    engine::TextLayout layout;
    engine::Vec2 words = label->Measure(course.engine->renderer().glyphs(), layout, label->text, canvas->scale(), 0);
    EXPECT_LE(words.x + 2 * kMargin, rect->size.x) << words.x << " wide on a line " << rect->size.x << " wide";
    EXPECT_LE(words.y, rect->size.y) << "on one line: " << words.y << " tall";
}

}  // namespace
