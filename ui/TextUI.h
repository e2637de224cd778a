#pragma once
// A text label whose authored text is its format string. The first Init keeps the label's text
// as the format; every SetText rebuilds the label from it, so screens carry their wording in
// scene data and the code supplies only the values:
//
//   hpText->SetText(actor->_hp, actor->_maxHP);  // label authored as "HP {0}/{1}"
//
// The format is fixed from then on: SetTextOverride writes a text once without touching it.
// Fades and the flicker run on game time and stand still while the game is paused.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "ui/TextFormat.h"

namespace engine { class UIText; }

class TextUI : public engine::Component {
public:
    engine::Ref<engine::UIText> _text;  // the label on this object when left unset
    bool _visibleOnAwake = true;

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;

    void Init();
    template <class... Values>
    void SetText(const Values&... values) {
        if constexpr (sizeof...(Values) == 0) {
            SetText(std::span<const FormatArg>());
        } else {
            const FormatArg args[] = {FormatArg(values)...};
            SetText(std::span<const FormatArg>(args));
        }
    }
    void SetText(std::span<const FormatArg> values);
    void SetText(const std::vector<FormatArg>& values) { SetText(std::span<const FormatArg>(values)); }
    void SetTextOverride(const std::string& txt);
    void FadeOut(float time, float delay, std::function<void()> onComplete);
    void FadeIn(float time, float delay, std::function<void()> onComplete);
    void SetAlpha(float t);
    // With `replaceAlpha` false the label keeps its opacity, so a fade in progress goes on.
    void SetTextColor(engine::Color c, bool replaceAlpha);
    void Flicker(float duration, std::function<void()> onComplete);
    engine::Routine HandleFlickering(float duration, std::function<void()> onComplete);

    const std::string& formatting() const { return _formatting; }
    // The label's text and opacity, or "" and 0 without a label.
    std::string text() const;
    float alpha() const;

protected:
    bool _initialized = false;
    std::string _formatting;
    std::string _spare;  // the label's text before the last one, whose memory the next one reuses

private:
    engine::UIText* Label();
};
