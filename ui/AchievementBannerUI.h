#pragma once
// A short banner that slides in at the top of the screen when an achievement is earned for the
// first time, stays a moment and slides away. Several at once (a fast run earns up to four time
// achievements together) take their turns. It runs on real time, so a pause does not hold it.
#include <deque>
#include <string>
#include <vector>

#include "platform/content/content.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "world/AchievementId.h"

class BaseUI;
class TextUI;

// One achievement's wording on the banner and on the achievements page.
struct AchievementText {
    int _id = -1;
    std::string _title;
    std::string _description;

    void Reflect(engine::FieldReader& r) {
        r("_id", _id);
        r("_title", _title);
        r("_description", _description);
    }
};

class AchievementTexts : public engine::DataAsset {
public:
    std::vector<AchievementText> _texts;

    void Reflect(engine::FieldReader& r) override { r("_texts", _texts); }
    // The wording of an id; an id without one shows its enumeration name.
    AchievementText Find(AchievementId id) const;
};

class AchievementBannerUI : public engine::Component {
public:
    engine::Ref<BaseUI> _panel;
    engine::Ref<TextUI> _title;        // authored as "{0}": the achievement's title
    engine::Ref<TextUI> _description;  // authored as "{0}"
    engine::Ref<engine::GameObject> _backing;  // the panel's art: what the banner covers
    AchievementTexts* _texts = nullptr;
    float _showTime = 3.0f;            // on screen, after sliding in
    // From the end of the run on, the win screen's heading fills the top: the banner takes this
    // place instead (the panel's own place, off-screen point and scale otherwise). By default a
    // smaller banner right of the middle, clear of the heading, the cheer and the stage times,
    // sliding in from the right.
    engine::Vec3 _winScreenPos{652, 40, 0};
    engine::Vec3 _winScreenOutPos{1.9f, 0.057f, 0};
    float _winScreenScale = 0.75f;

    void Reflect(engine::FieldReader& r) override;
    void OnUpdate() override;

    void ShowAchievement(AchievementId id);
    // The id on the banner now, UNDEFINED when it is away.
    AchievementId showing() const { return _showing; }
    // Where the banner covers the screen now, in screen pixels (top left, y down), sliding
    // included; false while it is away. Speech bubbles keep clear of it.
    bool ScreenBox(engine::Vec2& min, engine::Vec2& max) const;

private:
    bool BesideTheWinScreen() const;
    void TakePlace(bool besideTheWinScreen);

    std::deque<AchievementId> _queue;
    AchievementId _showing = AchievementId::UNDEFINED;
    float _timer = 0;  // left of the current banner's time, slide-out included
    bool _showingBeside = false;
    // The panel's own place, kept the first time the banner moves it.
    bool _placeKept = false;
    engine::Vec3 _ownPos, _ownOutPos, _ownScale{1, 1, 1};
};
