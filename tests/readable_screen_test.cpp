// What the player must always be able to see, checked on the shipped base scene and on the
// committed good run played from the title to the win screen: a speech bubble never hides the
// hero, never sits under the HUD or an achievement banner and never leaves the view, and its tail
// points at the speaker wherever it went; the banner
// never covers a control of the HUD, wherever it stands, sliding included; and the HUD's own
// controls (the pause button and the touch panel's buttons) never cover each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "camera/Parallax.h"
#include "characters/DialogUI.h"
#include "core/Main.h"
#include "entities/BaseActor.h"
#include "entities/BaseEntity.h"
#include "entities/PlayerActor.h"
#include "game_state_reset.h"
#include "platform/app/engine.h"
#include "platform/input/script_input.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "player/PlayerController.h"
#include "test_support.h"
#include "ui/PauseButtonUI.h"
#include "ui/PauseScreenUI.h"
#include "ui/AchievementBannerUI.h"
#include "world/AchievementManager.h"

namespace {

// A box in screen pixels, top left origin, y down.
struct ScreenBox {
    engine::Vec2 min, max;
    bool Overlaps(const ScreenBox& o) const {
        return min.x < o.max.x - 0.5f && o.min.x < max.x - 0.5f && min.y < o.max.y - 0.5f && o.min.y < max.y - 0.5f;
    }
    bool Inside(const engine::ScreenRect& r) const {
        return min.x >= r.x - 0.5f && min.y >= r.y - 0.5f && max.x <= r.x + r.w + 0.5f && max.y <= r.y + r.h + 0.5f;
    }
};
std::ostream& operator<<(std::ostream& os, const ScreenBox& b) {
    return os << "(" << b.min.x << ", " << b.min.y << ")-(" << b.max.x << ", " << b.max.y << ")";
}

bool UIBoxOf(const engine::GameObject& object, ScreenBox& out) {
    engine::UIFrame frame;
    if (!engine::FindUIFrame(object, frame)) return false;
    engine::Vec2 a = frame.toScreen.Apply(frame.box.min), b = frame.toScreen.Apply(frame.box.max);
    out = {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    return true;
}

ScreenBox WorldBoxOnScreen(const engine::Camera& camera, engine::Vec2 min, engine::Vec2 max) {
    engine::Vec2 a = camera.WorldToScreen({min.x, min.y, 0}), b = camera.WorldToScreen({max.x, max.y, 0});
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

struct Control {
    std::string name;
    engine::GameObject* object;
};

// Every button of the screen canvas: the pause button and the touch panel's, shown or not (a
// touch screen shows them all), and the HUD's widgets that the player reads.
std::vector<Control> HudControls(engine::Engine& e) {
    std::vector<Control> controls;
    engine::GameObject* canvas = FindNamed(e, "Canvas");
    if (!canvas) return controls;
    std::vector<engine::UIButton*> buttons;
    canvas->GetComponentsInChildren(buttons, /*includeInactive=*/true);
    for (engine::UIButton* button : buttons) {
        engine::Transform* parent = button->transform().parent();
        bool onTheHud = parent && (parent->gameObject().name == "TouchPanel" || parent->gameObject().name == "PauseMenu");
        if (onTheHud) controls.push_back({button->gameObject().name, &button->gameObject()});
    }
    for (const char* name : {"Backing", "Time", "Best", "Label"})
        if (engine::GameObject* hud = FindNamed(e, "HUD"))
            if (engine::GameObject* widget = FindNamed(hud->transform(), name)) controls.push_back({"HUD/" + std::string(name), widget});
    return controls;
}

TEST(ReadableScreen, TheHudsControlsNeverCoverEachOther) {
    ResetProcessWideState();
    TempDir dir;
    engine::Engine e(WithSettingsIn(TestEngineOptions(LEVERBLADE_SOURCE_CONTENT_DIR), dir));
    e.LoadSceneNow(0);
    RunFrames(e, 5);
    std::vector<Control> controls = HudControls(e);
    std::vector<Control> buttons;
    for (const Control& c : controls)
        if (c.name.rfind("HUD/", 0) != 0) buttons.push_back(c);
    ASSERT_GE(buttons.size(), 8u) << "the pause button, its twin and the touch panel's buttons";
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            // The pause and unpause buttons are one place that shows one of them at a time.
            std::set<std::string> pair{buttons[i].name, buttons[j].name};
            if (pair == std::set<std::string>{"PauseButton", "UnpauseButton"}) continue;
            ScreenBox a, b;
            ASSERT_TRUE(UIBoxOf(*buttons[i].object, a) && UIBoxOf(*buttons[j].object, b));
            EXPECT_FALSE(a.Overlaps(b)) << buttons[i].name << " " << a << " covers " << buttons[j].name << " " << b;
        }
}

// The moon hangs in the sky behind the HUD: a see-through control in front of it (the touch
// panel's checkpoint button) would show it through, as if part of the button's picture. It stays
// clear of every control and of what the HUD shows, whichever of them is on.
TEST(ReadableScreen, TheMoonShowsThroughNoControl) {
    ResetProcessWideState();
    TempDir dir;
    engine::Engine e(WithSettingsIn(TestEngineOptions(LEVERBLADE_SOURCE_CONTENT_DIR), dir));
    e.LoadSceneNow(0);
    RunFrames(e, 5);
    engine::GameObject* moon = FindNamed(e, "Moon");
    engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(moon && camera);
    auto* renderer = moon->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(renderer && renderer->sprite);
    engine::Vec3 at = moon->transform().position();
    engine::Vec2 size = renderer->sprite->WorldSize();
    engine::Vec2 low{at.x - size.x * renderer->sprite->pivot.x, at.y - size.y * renderer->sprite->pivot.y};
    ScreenBox box = WorldBoxOnScreen(*camera, low, low + size);
    ASSERT_TRUE(box.Inside(camera->viewport())) << "the moon " << box << " is off the view";
    std::vector<Control> controls = HudControls(e);
    ASSERT_GE(controls.size(), 8u);
    for (const Control& c : controls) {
        ScreenBox control;
        ASSERT_TRUE(UIBoxOf(*c.object, control)) << c.name;
        EXPECT_FALSE(box.Overlaps(control)) << "the moon " << box << " is behind " << c.name << " " << control;
    }
}

// The pause screen's panels stand clear of the run's clock above them, the main menu and every
// page: a clock half covered by a panel's edge peeks out over it.
TEST(ReadableScreen, TheClockIsNeverHalfUnderAPausePanel) {
    ResetProcessWideState();
    TempDir dir;
    engine::Engine e(WithSettingsIn(TestEngineOptions(LEVERBLADE_SOURCE_CONTENT_DIR), dir));
    e.LoadSceneNow(0);
    RunFrames(e, 80);
    // The run started, as a player starts it: the clock is on screen.
    e.input.BeginFrame();
    e.input.SetKey(engine::KeyCode::Space, true);
    e.Frame(1.0f / 60.0f);
    e.input.BeginFrame();
    e.input.SetKey(engine::KeyCode::Space, false);
    RunFrames(e, 60);
    ASSERT_TRUE(Main::Instance && Main::Instance->_state == GameState::Game);
    engine::GameObject* hud = FindNamed(e, "HUD");
    engine::GameObject* clock = hud ? FindNamed(hud->transform(), "Time") : nullptr;
    PauseButtonUI* pause = PauseButtonUI::Instance;
    auto* screen = pause ? dynamic_cast<PauseScreenUI*>(pause->_pauseScreen.get()) : nullptr;
    ASSERT_TRUE(clock && screen);
    ScreenBox time;
    ASSERT_TRUE(UIBoxOf(*clock, time));
    auto clear = [&](const char* panelName, const std::string& what) {
        engine::GameObject* panel = FindNamed(screen->transform(), panelName);
        ScreenBox box;
        ASSERT_TRUE(panel && UIBoxOf(*panel, box)) << what;
        EXPECT_FALSE(box.Overlaps(time)) << what << ": the panel " << box << " covers part of the clock " << time;
    };
    pause->Toggle();
    RunFrames(e, 40);  // the slides ignore the stopped time
    clear("MainMenu", "the main menu");
    for (size_t page = 0; page < screen->_subMenus.size(); ++page) {
        screen->ShowSubmenu(static_cast<int>(page));
        RunFrames(e, 40);
        clear("SubMenu", "page " + screen->_subMenus[page]->name);
        screen->Back();
        RunFrames(e, 40);
    }
}

// A page of rows (settings, controls, stages, speedrun) leaves as much room over its rows, under
// its title, as under them, over its hint: a short page has no gap above its hint alone.
TEST(ReadableScreen, APausePagesRowsStandMidwayBetweenItsTitleAndHint) {
    ResetProcessWideState();
    TempDir dir;
    engine::Engine e(WithSettingsIn(TestEngineOptions(LEVERBLADE_SOURCE_CONTENT_DIR), dir));
    e.LoadSceneNow(0);
    RunFrames(e, 5);
    PauseButtonUI* pause = PauseButtonUI::Instance;
    auto* screen = pause ? dynamic_cast<PauseScreenUI*>(pause->_pauseScreen.get()) : nullptr;
    ASSERT_TRUE(screen);
    pause->Toggle();
    int pages = 0;
    for (size_t index = 0; index < screen->_subMenus.size(); ++index) {
        screen->ShowSubmenu(static_cast<int>(index));
        RunFrames(e, 40);
        engine::GameObject* page = screen->_subMenus[index].get();
        ScreenBox title, hint, rows{{0, 1e9f}, {0, -1e9f}};
        engine::GameObject* hintObject = FindNamed(page->transform(), "Hint");
        if (!hintObject) continue;  // a list, not rows
        ASSERT_TRUE(UIBoxOf(*FindNamed(page->transform(), "Title"), title) && UIBoxOf(*hintObject, hint));
        for (engine::Transform* child : page->transform().children()) {
            ScreenBox box;
            if (!child->gameObject().GetComponent<engine::UIButton>() && !FindNamed(*child, "Focus")) continue;
            if (!UIBoxOf(child->gameObject(), box)) continue;
            rows.min.y = std::min(rows.min.y, box.min.y);
            rows.max.y = std::max(rows.max.y, box.max.y);
        }
        ASSERT_LT(rows.min.y, rows.max.y) << page->name << " has no rows";
        ++pages;
        float above = rows.min.y - title.max.y, below = hint.min.y - rows.max.y;
        EXPECT_GT(above, 0) << page->name << ": its rows run into its title";
        EXPECT_GT(below, 0) << page->name << ": its rows run into its hint";
        EXPECT_NEAR(above, below, 1.0f) << page->name << ": " << above << " px over its rows, " << below << " under them";
        screen->Back();
        RunFrames(e, 40);
    }
    EXPECT_EQ(pages, 4) << "settings, controls, stages and speedrun";
}

// The backdrop is scenery far away: each layer drawn behind another drifts slower with the camera
// than that one (the course itself keeps pace, 1), and none is drawn with a terrain tile, which
// where the view shows no ground would pass for a floor.
TEST(ReadableScreen, BackdropLayersDriftSlowerTheFartherAndNeverWearTerrain) {
    ResetProcessWideState();
    TempDir dir;
    engine::Engine e(WithSettingsIn(TestEngineOptions(LEVERBLADE_SOURCE_CONTENT_DIR), dir));
    e.LoadSceneNow(0);
    engine::GameObject* camera = FindNamed(e, "Camera");
    ASSERT_NE(camera, nullptr);
    std::vector<Parallax*> layers;
    camera->GetComponentsInChildren(layers, /*includeInactive=*/true);
    ASSERT_GE(layers.size(), 3u) << "mountains, hills and the lowland";
    struct Layer {
        std::string name;
        int order;
        float factor;
    };
    std::set<std::string> terrain;  // sprites are named by their file's stem
    for (const auto& file : std::filesystem::directory_iterator(std::string(LEVERBLADE_SOURCE_CONTENT_DIR) + "/sprites/terrain"))
        terrain.insert(file.path().stem().string());
    ASSERT_FALSE(terrain.empty());
    std::vector<Layer> byDepth;
    for (Parallax* layer : layers) {
        auto* renderer = layer->gameObject().GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(renderer && renderer->sprite) << layer->gameObject().name;
        EXPECT_FALSE(terrain.count(renderer->sprite->name))
            << layer->gameObject().name << " is drawn with the terrain's " << renderer->sprite->name;
        EXPECT_GT(layer->_factor, 0) << layer->gameObject().name;
        EXPECT_LT(layer->_factor, 1) << layer->gameObject().name << " would keep pace with the course";
        byDepth.push_back({layer->gameObject().name, renderer->sortingOrder, layer->_factor});
    }
    std::sort(byDepth.begin(), byDepth.end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });
    for (size_t i = 1; i < byDepth.size(); ++i)
        EXPECT_LT(byDepth[i - 1].factor, byDepth[i].factor)
            << byDepth[i - 1].name << " is drawn behind " << byDepth[i].name << " but drifts as fast or faster";
}

// The good run earns its first achievement at the end of the first stage, on lap one, and the
// time achievements beside the win screen; it meets the storyteller mid-vault and the dragon and
// the blacksmith at every stage's end.
TEST(ReadableScreen, AlongTheGoodRunBubblesAndBannersCoverNothingTheyMustNot) {
    ResetProcessWideState();
    TempDir dir;
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(script.LoadFile(std::string(LEVERBLADE_SOURCE_CONTENT_DIR) + "/../tests/runs/good.txt", error)) << error;
    engine::Engine e(WithSettingsIn(TestEngineOptions(LEVERBLADE_SOURCE_CONTENT_DIR), dir));
    e.LoadSceneNow(0);
    std::vector<Control> controls = HudControls(e);
    ASSERT_FALSE(controls.empty());

    int faults = 0, bannerFrames = 0, bubbleFrames = 0, tailFrames = 0;
    std::set<std::string> speakers;
    auto fault = [&](long frame, const std::string& what) {
        if (++faults <= 8) ADD_FAILURE() << "frame " << frame << ": " << what;
    };
    for (long frame = 0; frame < 16700 && faults < 8; ++frame) {
        e.input.BeginFrame();
        script.Apply(frame, e.input);
        e.Frame(script.FrameTime(frame, 1.0f / 60.0f));
        if (Main::Instance && Main::Instance->_state == GameState::Complete && frame > 16500) break;

        engine::Camera* camera = engine::Camera::main();
        PlayerController* player = PlayerController::Instance;
        AchievementManager* achievements = AchievementManager::Instance;
        if (!camera || !player || !player->_playerActor.get()) continue;

        ScreenBox banner{};
        AchievementBannerUI* bannerUI = achievements ? achievements->_banner.get() : nullptr;
        bool bannerUp = bannerUI && bannerUI->ScreenBox(banner.min, banner.max);
        if (bannerUp) {
            ++bannerFrames;
            for (const Control& c : controls) {
                ScreenBox box;
                bool seen = c.name.rfind("HUD/", 0) != 0 || c.object->activeInHierarchy();
                if (seen && UIBoxOf(*c.object, box) && banner.Overlaps(box)) {
                    std::ostringstream s;
                    s << "the banner " << banner << " covers " << c.name << " " << box;
                    fault(frame, s.str());
                }
            }
        }

        engine::Bounds body = player->_playerActor->gameObject().GetComponent<engine::Collider>()->bounds();
        ScreenBox hero = WorldBoxOnScreen(*camera, body.min, body.max);
        for (BaseEntity* entity : BaseEntity::s_allEntities) {
            auto* speaker = dynamic_cast<BaseActor*>(entity);
            DialogUI* bubble = speaker ? speaker->_dialogUI.get() : nullptr;
            if (!bubble || !bubble->showing() || !bubble->_text.get()) continue;
            ScreenBox box;
            if (!UIBoxOf(bubble->_text->gameObject(), box)) continue;
            ++bubbleFrames;
            speakers.insert(speaker->gameObject().name);
            std::ostringstream s;
            s << speaker->gameObject().name << "'s bubble " << box;
            if (box.Overlaps(hero)) fault(frame, s.str() + " hides the hero, drawn at " + [&] { std::ostringstream h; h << hero; return h.str(); }());
            if (!box.Inside(camera->viewport())) fault(frame, s.str() + " runs off the view");
            if (bannerUp && box.Overlaps(banner)) fault(frame, s.str() + " is under the achievement banner");
            for (const Control& c : controls) {
                ScreenBox hud;
                if (c.object->activeInHierarchy() && UIBoxOf(*c.object, hud) && box.Overlaps(hud))
                    fault(frame, s.str() + " is under " + c.name);
            }
            // Wherever the bubble went, its tail points at the speaker (what the bubble names, or
            // the speaking character): above or below it, or against the bubble's end on its
            // side when it stands beyond. Checked once the pop-in is over, at full size.
            auto& parts = bubble->_text->gameObject().transform().children();
            ScreenBox tail;
            if (parts.empty() || std::fabs(bubble->_text->gameObject().transform().localScale().x - 1) > 1e-3f ||
                !UIBoxOf(parts[0]->gameObject(), tail))
                continue;
            ++tailFrames;
            engine::GameObject* aim = bubble->_speaker.get() ? bubble->_speaker.get() : &speaker->gameObject();
            engine::Vec3 at = aim->transform().position();
            engine::Vec2 who = camera->WorldToScreen(at);
            float middle = (tail.min.x + tail.max.x) * 0.5f;
            float reach = tail.max.x - tail.min.x;
            bool over = std::fabs(middle - who.x) <= reach;
            bool atLeft = who.x < middle && middle - box.min.x < 2 * reach;
            bool atRight = who.x > middle && box.max.x - middle < 2 * reach;
            // A speaker level with the bubble may have the tail on either edge.
            bool below = tail.min.y >= box.max.y - 1;
            bool facing = who.y > box.max.y ? below : who.y < box.min.y ? !below : true;
            std::ostringstream t;
            t << s.str() << ": its tail " << tail << " does not point at the speaker at (" << who.x << ", " << who.y << ")";
            if (!(over || atLeft || atRight) || !facing) fault(frame, t.str());
        }
    }
    EXPECT_EQ(Main::Instance ? Main::Instance->_state : GameState::Loading, GameState::Complete) << "the run reached its end";
    EXPECT_GT(bannerFrames, 0) << "the run showed no banner to check";
    for (const char* name : {"Storyteller", "Dragon"}) EXPECT_TRUE(speakers.count(name)) << name << " never spoke";
    EXPECT_GT(bubbleFrames, 0);
    EXPECT_GT(tailFrames, 0);
}

}  // namespace
