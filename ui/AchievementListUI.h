#pragma once
// The achievements page's list: every achievement of the game, the earned ones in gold with
// their description, the others dimmed, and a count of those earned. It reads the settings
// store each time it is shown, so it is never behind the banner.
#include <string>

#include "platform/core/object.h"

class TextUI;
class AchievementTexts;

class AchievementListUI : public engine::Component {
public:
    engine::Ref<TextUI> _list;   // authored as "{0}": one line per achievement
    engine::Ref<TextUI> _count;  // authored as, say, "{0} of {1} earned"
    AchievementTexts* _texts = nullptr;

    void Reflect(engine::FieldReader& r) override;
    void OnEnable() override { Refresh(); }
    void Refresh();

    // The list's text as Refresh writes it (rich text, lines joined by <br>).
    static std::string ListText(const AchievementTexts* texts);
};
