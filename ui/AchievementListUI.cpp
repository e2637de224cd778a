/*
 * Builds one rich-text string from the achievement ids, their wording and their earned state, and
 * hands it and the two counts to labels that may each be unset.
 */
#include "ui/AchievementListUI.h"

#include "platform/content/content.h"
#include "ui/AchievementBannerUI.h"
#include "ui/TextUI.h"
#include "world/AchievementManager.h"

REGISTER_COMPONENT(AchievementListUI);

void AchievementListUI::Reflect(engine::FieldReader& r) {
    r("_list", _list);
    r("_count", _count);
    r("_texts", _texts);
}

std::string AchievementListUI::ListText(const AchievementTexts* texts) {
    std::string out;
    for (AchievementId id : kAllAchievements) {
        // Without a texts asset the title is the enumeration name and the description is empty, as
        // Find answers for an id it lacks.
        AchievementText t = texts ? texts->Find(id) : AchievementText{static_cast<int>(id), std::string(AchievementName(id)), ""};
        // Put before an entry, so the text neither starts nor ends with a break.
        if (!out.empty()) out += "<br>";
        if (AchievementManager::IsEarned(id))
            out += "<color=#FFD36B>" + t._title + "</color>  <color=#C9C0E0>" + t._description + "</color>";
        else
            out += "<color=#6E6890>" + t._title + "</color>";
    }
    return out;
}

void AchievementListUI::Refresh() {
    if (TextUI* list = _list.get()) list->SetText(ListText(_texts));
    if (TextUI* count = _count.get())
        count->SetText(static_cast<int>(AchievementManager::EarnedAchievements().size()), static_cast<int>(kAllAchievements.size()));
}
