/*
 * Shows a split when the run's count of them grows, and fades it out when its time is up. OnUpdate
 * compares that count with `_shown` and calls ShowSplit, which fills the label and sets the timer
 * that later updates run down.
 */
#include "ui/SplitHUD.h"

#include "core/Main.h"
#include "platform/app/engine.h"
#include "platform/content/content.h"
#include "ui/TextUI.h"

REGISTER_COMPONENT(SplitHUD);

void SplitHUD::Reflect(engine::FieldReader& r) {
    r("_splitText", _splitText);
    r("_showTime", _showTime);
    r("_fadeTime", _fadeTime);
}

void SplitHUD::OnUpdate() {
    Main* main = Main::Instance;
    if (!main) return;
    int count = main->_splits.count();
    // A new run starts over; a segment just ended shows (unless the player switched splits off).
    if (count < _shown) _shown = count;
    if (count > _shown) {
        // Counted even with splits switched off, so switching them on later does not bring up an
        // old one. If two ended since the last update, only the newer shows.
        _shown = count;
        if (main->_showSplits) ShowSplit(count - 1);
    }
    if (_timer > 0) {
        _timer -= engine::DeltaTime();
        if (_timer <= 0)
            if (TextUI* label = _splitText.get()) label->FadeOut(_fadeTime, 0, nullptr);
    }
}

void SplitHUD::ShowSplit(int index) {
    Main* main = Main::Instance;
    TextUI* label = _splitText.get();
    if (!main || !label || index < 0 || index >= main->_splits.count()) return;
    std::optional<float> difference = main->_splits.Difference(index);
    label->SetText(index + 1, FormatSegmentTime(main->_splits.segments()[index]),
                   difference ? ColouredDifference(*difference) : std::string());
    label->FadeIn(0.15f, 0, nullptr);
    _timer = _showTime;
}
