/*
 * Drives talking characters, their dialog data, the blacksmith and the shop through a real engine,
 * with no scene file. Most tests call the trigger handlers by hand, then read the bubble text, the
 * controller's _interactionTarget, the money or the stock. Entering a range makes a character the
 * controller's target and asks its DialogData for a line, which the bubble shows;
 * PlayerController::Interact passes on to that target. Timed behaviour is reached by stepping
 * frames of a sixtieth of a second. Static state outlives a single test, so both fixtures reset it
 * before they build their engine.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "audio_test_wav.h"
#include "characters/BaseNpcActor.h"
#include "characters/DialogData.h"
#include "characters/DialogUI.h"
#include "core/StageManager.h"
#include "entities/SpriteAnimData.h"
#include "entities/SpriteAnimator.h"
#include "game_state_reset.h"
#include "hero_scene.h"
#include "platform/audio/clip.h"
#include "platform/content/content.h"
#include "platform/core/layers.h"
#include "platform/render/sprite.h"
#include "platform/ui/text.h"
#include "player/PlayerController.h"
#include "test_support.h"
#include "world/BlackSmith.h"
#include "characters/ShopPoint.h"
#include "entities/EntityPool.h"
#include "ui/BaseUI.h"
#include "ui/ScaleInUI.h"

namespace {

// Length of one stepped frame in seconds. Dividing a time by it gives a frame count, so 60 frames
// make one second.
constexpr float kFrame = 1.0f / 60.0f;

// A speech bubble as the scenes build it: the bubble component and its label below.
DialogUI* MakeBubble(engine::Engine& e, const std::string& name) {
    engine::GameObject* go = e.CreateObject(name);
    // Kept inactive while it is put together, so that it becomes active only once _text is set.
    go->SetActive(false);
    engine::GameObject* text = e.CreateObject("Text");
    text->transform().SetParent(&go->transform(), false);
    DialogUI* ui = go->AddComponent<DialogUI>();
    ui->_text = text->AddComponent<engine::UIText>();
    go->SetActive(true);
    return ui;
}

// Numbers the lines from 0, so the text a test reads back tells which index was chosen.
DialogData Lines(DialogScheme scheme, int count) {
    DialogData d;
    d._dialogScheme = scheme;
    for (int i = 0; i < count; ++i) d._dialog.push_back("line " + std::to_string(i));
    return d;
}

// A player controller and some characters, stepped by the entity passes that Main would run.
class NpcTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::Engine> e;
    PlayerController* pc = nullptr;
    EntityPasses* passes = nullptr;

    void SetUp() override {
        ResetProcessWideState();
        e = std::make_unique<engine::Engine>(TestEngineOptions());
        pc = e->CreateObject("PlayerController")->AddComponent<PlayerController>();
        passes = MakeEntityPasses(*e);
    }

    // The actor is activated only after its bubble and data are in place. It keeps the pointer to
    // the data and no copy, so the caller's DialogData must live for as long as the character may
    // speak. T lets a test build a derived character such as BlackSmith the same way.
    template <class T = BaseNpcActor>
    T* MakeNpc(const std::string& name, DialogData* data) {
        engine::GameObject* go = e->CreateObject(name);
        go->SetActive(false);
        T* npc = go->AddComponent<T>();
        npc->_dialogUI = MakeBubble(*e, name + "Bubble");
        npc->_dialogData = data;
        go->SetActive(true);
        return npc;
    }
    // A hidden bubble counts as silence, even if _dialog still holds the last text.
    static std::string Said(BaseActor* npc) {
        DialogUI* ui = npc->_dialogUI.get();
        return ui && ui->showing() ? ui->_dialog : "";
    }
    // Supplies an argument for trigger handlers that are called by hand. The box sits at y = -10,
    // away from the characters, so physics does not bring the two together. Since a static box
    // passes for the hero here, the handlers do not check who entered; the layers have to do that.
    engine::Collider& AnyCollider() {
        static engine::BoxCollider* box = nullptr;
        box = MakeStaticBox(*e, {0, -10}, {1, 1});
        return *box;
    }
};

TEST_F(NpcTest, SpeaksWhenThePlayerComesIntoRangeAndFallsSilentWhenItLeaves) {
    DialogData data = Lines(DialogScheme::SequenceRepeat, 2);
    BaseNpcActor* npc = MakeNpc("Talker", &data);
    engine::Collider& hero = AnyCollider();

    npc->OnTriggerEnter(hero);
    EXPECT_EQ(pc->_interactionTarget, npc);
    EXPECT_EQ(Said(npc), "line 0");
    npc->OnTriggerExit(hero);
    EXPECT_EQ(Said(npc), "") << "leaving the range hides the bubble";
    npc->OnTriggerEnter(hero);
    EXPECT_EQ(Said(npc), "line 1") << "the next line of its scheme";
    EXPECT_TRUE(npc->CanInteract());
    npc->Interact();
    EXPECT_EQ(Said(npc), "line 0");
}

TEST_F(NpcTest, WalkingFromOneRangeIntoAnotherSilencesTheFirst) {
    DialogData a = Lines(DialogScheme::SequenceRepeat, 1), b = Lines(DialogScheme::SequenceRepeat, 1);
    // A different text, so that the two speakers can be told apart.
    b._dialog = {"other"};
    BaseNpcActor* first = MakeNpc("First", &a);
    BaseNpcActor* second = MakeNpc("Second", &b);
    engine::Collider& hero = AnyCollider();
    first->OnTriggerEnter(hero);
    // The first character gets no OnTriggerExit. It has to fall silent because the controller's
    // target passes to the second.
    second->OnTriggerEnter(hero);
    RunFrames(*e, 30);
    EXPECT_EQ(Said(first), "");
    EXPECT_EQ(Said(second), "other");
    EXPECT_EQ(pc->_interactionTarget, second);
}

TEST_F(NpcTest, ADestroyedCharacterIsNoLongerTheControllersTarget) {
    DialogData data = Lines(DialogScheme::Random, 1);
    BaseNpcActor* npc = MakeNpc("Talker", &data);
    npc->OnTriggerEnter(AnyCollider());
    e->Destroy(&npc->gameObject());
    RunFrames(*e, 1);
    EXPECT_EQ(pc->_interactionTarget, nullptr);
    pc->SetInteractionTarget(nullptr);  // would have told the freed character it was left
}

TEST_F(NpcTest, OnlyTheHerosBodyMeetsARangeOnTheHeroTriggerLayer) {
    // The project's own build.json sets up the layers, so this checks the real layer settings and
    // not the defaults.
    std::ifstream build(std::string(LEVERBLADE_SOURCE_CONTENT_DIR) + "/build.json");
    std::stringstream text;
    text << build.rdbuf();
    ASSERT_EQ(engine::LayerTable::Configure(engine::ContentDocument(text.str()).root()), "");
    int heroTrigger = engine::LayerTable::NameToLayer("HeroTrigger");
    ASSERT_GE(heroTrigger, 0);

    DialogData data = Lines(DialogScheme::Random, 1);
    BaseNpcActor* npc = MakeNpc("Talker", &data);
    npc->gameObject().layer = heroTrigger;
    auto* range = npc->gameObject().AddComponent<engine::BoxCollider>();
    range->SetSize({4, 4});
    range->SetIsTrigger(true);
    for (const char* layer : {"Enemy", "Pickup", "Projectile", "Default"}) {
        engine::RigidBody* body = MakeDynamicBox(*e, {0, 3}, {0.5f, 0.5f}, engine::LayerTable::NameToLayer(layer), layer);
        // Without gravity the body keeps its speed of 4 units a second. In the 60 frames below it
        // goes from y = 3 to about y = -1, well into the range around the character.
        body->SetGravityScale(0);
        body->SetVelocity({0, -4});
    }
    RunFrames(*e, 60);
    EXPECT_EQ(pc->_interactionTarget, nullptr) << "nothing but the hero may talk to a character";

    engine::RigidBody* hero = MakeDynamicBox(*e, {0, 3}, {0.5f, 1}, engine::LayerTable::NameToLayer("Player"), "Hero");
    hero->SetGravityScale(0);
    hero->SetVelocity({0, -4});
    // Half a second at 4 units a second brings the hero from y = 3 to about y = 1, inside the
    // range. The 90 frames further down carry it on to about y = -5.
    RunFrames(*e, 30);
    EXPECT_EQ(pc->_interactionTarget, npc);
    EXPECT_EQ(Said(npc), "line 0");
    RunFrames(*e, 90);  // through and out the far side
    EXPECT_EQ(Said(npc), "");
    // The layer table is static, so the defaults are put back for the tests that follow.
    engine::LayerTable::ResetToDefaults();
}

TEST_F(NpcTest, FlavourAnimationsPlayAtOnceAndThenAtRandomIntervals) {
    engine::Sprite frame;
    SpriteAnimData nod, shrug;
    nod._name = "Nod";
    shrug._name = "Shrug";
    nod._frames = shrug._frames = {&frame};
    nod._timePerFrame = shrug._timePerFrame = 10;  // still running when the next is due

    DialogData none;
    engine::GameObject* go = e->CreateObject("Fidget");
    go->SetActive(false);
    go->AddComponent<engine::SpriteRenderer>();
    SpriteAnimator* animator = go->AddComponent<SpriteAnimator>();
    animator->_handleMovement = false;
    // This character gets neither a bubble nor dialog data; the flavour animations have to run
    // without them.
    BaseNpcActor* npc = go->AddComponent<BaseNpcActor>();
    npc->_flavorAnims = {&nod, &shrug};
    go->SetActive(true);

    RunFrames(*e, 1);
    ASSERT_NE(animator->_activeAnim, nullptr) << "the timer starts at 0: the first plays on the first update";
    float drawn = npc->_flavorAnimTimer;
    EXPECT_GE(drawn, 2.0f);
    // Both start outside the span of 2 to 5 seconds, so the first draw replaces them.
    EXPECT_LE(drawn, 5.0f);
    // Each wait is drawn anew between the shortest and the longest pause.
    float shortest = 10, longest = 0;
    // Counts draws and not frames. The timer runs down from frame to frame, so a rise means that a
    // new pause was drawn. With pauses of at most 5 seconds, 40 draws take at most 200 simulated
    // seconds.
    for (int draws = 0; draws < 40;) {
        float before = npc->_flavorAnimTimer;
        RunFrames(*e, 1);
        if (npc->_flavorAnimTimer > before) {
            ++draws;
            shortest = std::min(shortest, npc->_flavorAnimTimer);
            longest = std::max(longest, npc->_flavorAnimTimer);
            EXPECT_LE(before, kFrame * 1.001f) << "a new pause only once the last has run out";
        }
    }
    EXPECT_GE(shortest, 2.0f);
    EXPECT_LE(longest, 5.0f);
    // The allowed span is 3 seconds wide, so 40 random draws that all fell within one second of
    // each other would be next to impossible.
    EXPECT_GT(longest - shortest, 1.0f) << "the pauses vary";

    // Without flavour animations the timer never moves.
    npc->_flavorAnims.clear();
    // A timer at 0 would mean that an animation is due, yet with an empty list no new pause may be
    // drawn.
    npc->_flavorAnimTimer = 0;
    RunFrames(*e, 10);
    EXPECT_EQ(npc->_flavorAnimTimer, 0.0f);
}

TEST_F(NpcTest, TwoSpeakersSharingOneSequenceContinueEachOther) {
    // The place in the sequence is kept in the DialogData and not in the speaker, so asks from
    // either character advance the same count. With three lines, SequenceOnce goes 0, 1, 2 and
    // then stays on 2.
    DialogData shared = Lines(DialogScheme::SequenceOnce, 3);
    BaseNpcActor* a = MakeNpc("A", &shared);
    BaseNpcActor* b = MakeNpc("B", &shared);
    RunFrames(*e, 1);  // both initialise, and both start the sequence over
    engine::Collider& hero = AnyCollider();
    a->OnTriggerEnter(hero);
    EXPECT_EQ(Said(a), "line 0");
    a->OnTriggerEnter(hero);
    EXPECT_EQ(Said(a), "line 1");
    b->OnTriggerEnter(hero);
    EXPECT_EQ(Said(b), "line 2") << "the second continues where the first stopped";
    a->OnTriggerEnter(hero);
    EXPECT_EQ(Said(a), "line 2") << "and the last line repeats";
    // A speaker using the asset that is created later starts it again.
    BaseNpcActor* c = MakeNpc("C", &shared);
    RunFrames(*e, 1);
    c->OnTriggerEnter(hero);
    EXPECT_EQ(Said(c), "line 0");
}

// Lines and voice sounds by scheme: which line comes and which voice is heard, ask after ask.
struct VoiceCase {
    const char* name;
    DialogScheme scheme;
    // Number of lines in the dialog data.
    int lines;
    // Number of voice clips; it may be smaller than the number of lines, or 0.
    int sounds;
    // Active stage during the asks; it decides the line under StageIndex.
    int stage;
    // Entry i here and entry i of soundHeard describe the same ask, so both lists need the same
    // length.
    std::vector<int> lineAsked;   // the line index of each ask
    std::vector<int> soundHeard;  // the sound index heard each time, -1 for none
};

// GoogleTest finds this overload by argument type and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const VoiceCase& c, std::ostream* os) { *os << c.name; }

class DialogVoices : public ::testing::TestWithParam<VoiceCase> {};

TEST_P(DialogVoices, EachLinePlaysItsOwnSoundOrTheLastOne) {
    const VoiceCase& c = GetParam();
    TempDir dir;
    for (int i = 0; i < c.sounds; ++i) dir.Write("v" + std::to_string(i) + ".wav", SilentWav(2.0f));
    engine::Engine e(TestEngineOptions(dir.str()));
    engine::GameObject* go = e.CreateObject("Audio");
    AudioManager* audio = go->AddComponent<AudioManager>();
    engine::GameObject* sfxObj = e.CreateObject("Sfx");
    sfxObj->transform().SetParent(&go->transform());
    engine::AudioSource* sfx = sfxObj->AddComponent<engine::AudioSource>();
    audio->_sfxSource = sfx;
    // This is static and could carry over from another test, so it is cleared before the
    // StageManager is made and again at the end.
    StageManager::s_resetStage = 0;
    StageManager* stages = e.CreateObject("Stages")->AddComponent<StageManager>();
    stages->_activeStage = c.stage;
    RunFrames(e, 1);

    DialogData d = Lines(c.scheme, c.lines);
    std::vector<engine::AudioClip*> clips;
    for (int i = 0; i < c.sounds; ++i) {
        std::string error;
        clips.push_back(e.assets().GetClip("v" + std::to_string(i) + ".wav", error));
        ASSERT_NE(clips.back(), nullptr) << error;
    }
    d._dialogSfx = clips;
    for (size_t ask = 0; ask < c.lineAsked.size(); ++ask) {
        // No frame runs between two asks, so earlier voices are still listed. One new voice
        // therefore raises the count by exactly one and stands at the back.
        size_t before = sfx->OneShots().size();
        EXPECT_EQ(d.GetDialog(), "line " + std::to_string(c.lineAsked[ask])) << "ask " << ask;
        std::vector<engine::AudioVoice> shots = sfx->OneShots();
        // With no voice expected, the ask must still give its line but leave the list of shots as
        // long as it was.
        if (c.soundHeard[ask] < 0) {
            EXPECT_EQ(shots.size(), before) << "ask " << ask;
        } else {
            ASSERT_EQ(shots.size(), before + 1) << "ask " << ask;
            EXPECT_EQ(shots.back().clip, clips[c.soundHeard[ask]]) << "ask " << ask;
            EXPECT_NEAR(shots.back().volume, 0.15f, 1e-4) << "at the asset's voice volume";
        }
    }
    StageManager::s_resetStage = 0;
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, DialogVoices,
    ::testing::Values(
        VoiceCase{"RepeatWithFewerSoundsThanLines", DialogScheme::SequenceRepeat, 4, 2, 0, {0, 1, 2, 3, 0}, {0, 1, 1, 1, 0}},
        VoiceCase{"OnceStopsOnItsLastLine", DialogScheme::SequenceOnce, 3, 3, 0, {0, 1, 2, 2}, {0, 1, 2, 2}},
        VoiceCase{"StageIndexAtStageFive", DialogScheme::StageIndex, 3, 3, 5, {2, 2}, {2, 2}},
        VoiceCase{"StageIndexAtStageOne", DialogScheme::StageIndex, 3, 1, 1, {1}, {0}},
        VoiceCase{"LinesWithoutVoices", DialogScheme::SequenceRepeat, 2, 0, 0, {0, 1}, {-1, -1}}),
    [](const ::testing::TestParamInfo<VoiceCase>& info) { return std::string(info.param.name); });

// The blacksmith speaks when the player comes by, but never over his word on a new length.
TEST_F(NpcTest, TheBlacksmithsLineAfterAGrowthIsNotTalkedOver) {
    StageManager::s_resetStage = 0;
    StageManager* stages = e->CreateObject("Stages")->AddComponent<StageManager>();
    DialogData chatter = Lines(DialogScheme::SequenceRepeat, 2);
    BlackSmith* smith = MakeNpc<BlackSmith>("BlackSmith", &chatter);
    engine::Collider& hero = AnyCollider();
    RunFrames(*e, 1);

    // The stage's end puts the player beside him while the screen is dark: he keeps quiet.
    stages->_stageComplete = true;
    // The range is entered as usual, but _stageComplete keeps him from speaking.
    smith->OnTriggerEnter(hero);
    EXPECT_EQ(Said(smith), "");
    stages->_stageComplete = false;
    smith->ShowGrowthLine("A longer blade!");
    EXPECT_EQ(Said(smith), "A longer blade!");

    // Coming and going while it is up changes nothing.
    smith->OnTriggerExit(hero);
    // The calls end on an exit, so the player counts as gone when the growth line runs out, and
    // the bubble may then close.
    smith->OnTriggerEnter(hero);
    smith->OnTriggerExit(hero);
    // These 60 frames already count towards _growthLineTime. The full time stepped afterwards
    // therefore ends about a second past it, which also covers the fraction of a frame lost in the
    // cast to int.
    RunFrames(*e, 60);
    EXPECT_EQ(Said(smith), "A longer blade!");
    // Once its time is over, a player who has walked on no longer hears it.
    RunFrames(*e, static_cast<int>(smith->_growthLineTime / kFrame));
    EXPECT_EQ(Said(smith), "");
    // And then he chats as any character does.
    smith->OnTriggerEnter(hero);
    // It is still the first line: the entries during the stage's end and under the growth line
    // used up none of his chatter.
    EXPECT_EQ(Said(smith), "line 0");
}

TEST_F(NpcTest, TheBlacksmithsLineStaysForAPlayerStillBesideHim) {
    DialogData chatter = Lines(DialogScheme::SequenceRepeat, 2);
    BlackSmith* smith = MakeNpc<BlackSmith>("BlackSmith", &chatter);
    engine::Collider& hero = AnyCollider();
    // He is already chatting when the growth line comes, so that line has to replace the one on
    // show.
    smith->OnTriggerEnter(hero);
    smith->ShowGrowthLine("A longer blade!");
    // Runs half a second past the growth line's time. With the player still in range the text
    // stays up, and only the exit below hides it.
    RunFrames(*e, static_cast<int>(smith->_growthLineTime / kFrame) + 30);
    EXPECT_EQ(Said(smith), "A longer blade!");
    smith->OnTriggerExit(hero);
    EXPECT_EQ(Said(smith), "");
}

// A shop with its preview and sold-out sign, selling from a small item template.
class ShopTest : public ::testing::Test {
protected:
    // Declared before the engine, so it is destroyed after it and the template folder exists for
    // as long as the engine does.
    TempDir dir;
    std::unique_ptr<engine::Engine> e;
    PlayerController* pc = nullptr;
    ShopPoint* shop = nullptr;
    BaseUI* preview = nullptr;
    BaseUI* sign = nullptr;

    void SetUp() override {
        ResetProcessWideState();
        // The BaseEntity component matters to the tests: Items() counts living entities of this
        // template.
        dir.Write("templates/item.json", R"({"name": "Item", "components": [
            {"type": "RigidBody", "mass": 0.2}, {"type": "CircleCollider", "radius": 0.2}, {"type": "BaseEntity"}]})");
        e = std::make_unique<engine::Engine>(TestEngineOptions(dir.str()));
        MakeEntityPasses(*e);
        pc = e->CreateObject("PlayerController")->AddComponent<PlayerController>();
        engine::GameObject* go = e->CreateObject("Ware");
        go->SetActive(false);
        shop = go->AddComponent<ShopPoint>();
        shop->_dialogUI = MakeBubble(*e, "WareBubble");
        shop->_itemName = "Potion";
        shop->_cost = 25;
        shop->_itemTemplate = "templates/item.json";
        engine::GameObject* previewObj = e->CreateObject("Preview");
        previewObj->transform().SetParent(&go->transform(), false);
        previewObj->transform().SetLocalPosition({0, 1.5f, 0});
        preview = previewObj->AddComponent<ScaleInUI>();
        // The preview takes half a second to go away; the sold-out test below adds the quarter
        // second of waiting to this.
        preview->_transitionOutTime = 0.5f;
        engine::GameObject* signObj = e->CreateObject("SoldOut");
        // Starts inactive, so activeSelf tells whether the shop has put the sign up.
        signObj->SetActive(false);
        signObj->transform().SetParent(&go->transform(), false);
        sign = signObj->AddComponent<BaseUI>();
        sign->_transitionInTime = 0;
        shop->_itemPreviewGroup = preview;
        shop->_soldOutIndicator = sign;
        go->SetActive(true);
        RunFrames(*e, 1);
    }
    // Counts the living items spawned from the template. The pool is keyed by template path, and a
    // missing key means that none was spawned yet. An entry may refer to an entity that is gone or
    // no longer alive, and such entries are left out.
    int Items() const {
        auto it = EntityPool::_entityMapping.find("templates/item.json");
        int alive = 0;
        if (it != EntityPool::_entityMapping.end())
            for (const auto& ref : it->second)
                if (BaseEntity* item = ref.get(); item && item->_isAlive) ++alive;
        return alive;
    }
};

TEST_F(ShopTest, TheBubbleIsThePriceTag) {
    shop->OnInteractionRangeEntered();
    EXPECT_EQ(shop->_dialogUI->_dialog, "Potion\n$25");
}

TEST_F(ShopTest, MoneyExactlyThePriceBuysAndTooLittleBuysNothing) {
    pc->_money = 25;
    // Having exactly the price is enough: 25 against a cost of 25.
    EXPECT_TRUE(shop->CanInteract());
    pc->Interact();  // nobody in range: the control does nothing
    EXPECT_EQ(pc->_money, 25);
    // The collider only serves as an argument. The call makes the shop the controller's target, so
    // the same Interact that did nothing above now buys.
    shop->OnTriggerEnter(*preview->gameObject().AddComponent<engine::BoxCollider>());
    pc->Interact();
    EXPECT_EQ(pc->_money, 0);
    EXPECT_EQ(Items(), 1) << "the item pops out to be picked up";
    EXPECT_EQ(shop->_stock, -1) << "an unlimited stock stays unlimited";
    EXPECT_FALSE(shop->CanInteract());
    // With 0 left against a cost of 25, the refused purchase must change neither the money nor the
    // number of items.
    EXPECT_FALSE(shop->TryToPurchase());
    EXPECT_EQ(pc->_money, 0);
    EXPECT_EQ(Items(), 1);
    // One second is longer than the 0.75 seconds a sold-out sign needs to appear.
    RunFrames(*e, 60);
    EXPECT_FALSE(sign->gameObject().activeSelf()) << "an unlimited shop never sells out";
}

TEST_F(ShopTest, TheLastItemShowsTheSignAQuarterSecondAfterThePreviewHasGone) {
    shop->_stock = 1;
    // TryToPurchase is called directly, so nobody has to be in range. The money goes from the
    // starting 100 to 75.
    ASSERT_TRUE(shop->TryToPurchase());
    EXPECT_EQ(pc->_money, 75);
    EXPECT_EQ(shop->_stock, 0);
    // The sign is due after 0.5 + 0.25 = 0.75 seconds, which is frame 45. The checks at frames 42
    // and 48 lie on either side of it.
    RunFrames(*e, 42);  // 0.7 s: the preview is away, the sign not yet up
    EXPECT_FALSE(preview->gameObject().activeSelf());
    EXPECT_FALSE(sign->gameObject().activeSelf());
    RunFrames(*e, 6);   // 0.8 s
    EXPECT_TRUE(sign->gameObject().activeSelf());
    // The 75 left would pay for three more, so it is the empty stock that refuses.
    EXPECT_FALSE(shop->TryToPurchase()) << "sold out";
    EXPECT_EQ(pc->_money, 75);
    EXPECT_EQ(Items(), 1);
}

// However many are bought, an unlimited shop keeps the stock it was given and keeps selling.
TEST_F(ShopTest, AnUnlimitedStockNeverCountsDown) {
    // Any negative stock means unlimited, not just -1. INT_MIN is included because taking one from
    // it would overflow.
    for (int stock : {-1, -7, INT_MIN}) {
        shop->_stock = stock;
        // Refilled for each stock value, so that the three purchases, 75 in all, cannot fail for
        // lack of money.
        pc->_money = 1000;
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(shop->TryToPurchase()) << "stock " << stock;
        EXPECT_EQ(shop->_stock, stock);
    }
    RunFrames(*e, 60);
    EXPECT_FALSE(sign->gameObject().activeSelf());
}

TEST_F(ShopTest, AShopWithNoStockFromTheStartSellsNothingAndShowsNoSign) {
    // The sign belongs to the sale of the last item. A stock of 0 with no sale refuses the
    // purchase and leaves the sign down, even after a full second.
    shop->_stock = 0;
    EXPECT_FALSE(shop->TryToPurchase());
    RunFrames(*e, 60);
    EXPECT_FALSE(sign->gameObject().activeSelf());
    EXPECT_EQ(pc->_money, 100);
}

}  // namespace
