/*
 * Fills in and animates the screen of a won run. Enabling it starts the fades and the entrance of
 * the header and footer, and the end of the restart prompt's fade reports the run to Main.
 * Starting it reads the run's figures from Main, writes them into the labels, and saves the best
 * time last, because the save may change the figures that the labels compare against.
 */
#include "ui/WinUI.h"

#include "core/Main.h"
#include "core/StageManager.h"
#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "platform/core/tween.h"
#include "ui/BaseScreenUI.h"
#include "ui/ImageUI.h"
#include "ui/TextFormat.h"
#include "ui/TextUI.h"

REGISTER_COMPONENT(WinUI);

void WinUI::Reflect(engine::FieldReader& r) {
    r("_congratsFadeDelay", _congratsFadeDelay);
    r("_congrataFadeTime", _congrataFadeTime);
    r("_congratsImage", _congratsImage);
    r("_congratsTexts", _congratsTexts);
    r("_headerScreen", _headerScreen);
    r("_footerScreen", _footerScreen);
    r("_completionText", _completionText);
    r("_playtimeText", _playtimeText);
    r("_bestTimeText", _bestTimeText);
    r("_restartText", _restartText);
    r("_restartTextDelay", _restartTextDelay);
    r("_splitsText", _splitsText);
    r("_splitLineFormat", _splitLineFormat);
    // Checked while loading, so a bad format is reported under its field path (path "a" gives
    // "a._splitLineFormat") and not first noticed on a won run.
    std::string problem = FormatProblem(_splitLineFormat);
    if (!problem.empty()) r.context().Error((r.path().empty() ? "" : r.path() + ".") + "_splitLineFormat", problem);
}

std::string WinUI::SplitLines(const std::string& lineFormat) {
    Main* main = Main::Instance;
    if (!main) return {};
    const RunSplits& splits = main->_splits;
    std::string lines;
    for (int i = 0; i < splits.count(); ++i) {
        std::optional<float> difference = splits.Difference(i);
        // The break goes before each line but the first: three segments give two breaks and no
        // empty line at the end.
        if (i > 0) lines += "<br>";
        // Segment 0 is shown as number 1. Without a difference the third value is an empty string,
        // so a format that uses {2} still has an argument for it.
        lines += FormatText(lineFormat, {i + 1, FormatSegmentTime(splits.segments()[i]),
                                         difference ? ColouredDifference(*difference) : std::string()});
    }
    return lines;
}

void WinUI::OnEnable() {
    if (ImageUI* image = _congratsImage.get()) image->FadeOut(_congrataFadeTime, _congratsFadeDelay, nullptr);
    for (engine::Ref<TextUI>& text : _congratsTexts)
        if (TextUI* t = text.get()) t->FadeOut(_congrataFadeTime, _congratsFadeDelay, nullptr);
    for (BaseScreenUI* screen : {_headerScreen.get(), _footerScreen.get()})
        if (screen) {
            // Hidden at once first, so the animated show that follows starts from the hidden
            // state.
            screen->Hide(true);
            screen->Show(false);
        }
    // The run counts as complete only once the prompt to restart is fully there to be read.
    if (TextUI* restart = _restartText.get())
        restart->FadeIn(1, _restartTextDelay, [] {
            // By default this runs about 11 seconds after enabling (10 of delay, 1 of fade), so
            // Main is looked up then and not captured now.
            if (Main* main = Main::Instance) main->CompleteGame();
        });
}

void WinUI::OnStart() {
    Main* main = Main::Instance;
    if (!main) return;
    if (TextUI* playtime = _playtimeText.get()) playtime->SetText(main->GetPlaytime());

    // The differences are to the record as it stood before this run, so the list is made first.
    if (TextUI* list = _splitsText.get()) {
        std::string lines = SplitLines(_splitLineFormat);
        if (main->_showSplits && !lines.empty()) {
            list->SetText(lines);
            list->FadeIn(1, _congratsFadeDelay + _congrataFadeTime, nullptr);
        } else {
            // Switched off when splits are not wanted or there are none, so the label's authored
            // "{0}" is not left on the screen.
            list->gameObject().SetActive(false);
        }
    }

    TextUI* best = _bestTimeText.get();
    if (StageManager::s_isPractice()) {
        if (best) best->gameObject().SetActive(false);
        return;  // practice keeps no records
    }
    if (best) {
        best->gameObject().SetActive(main->_showBestTime);
        // The record as it stood before this run.
        if (main->_showBestTime) best->SetText(main->GetBestTime());
    }

    // Copied before the save, which may replace it; the test below needs the old value.
    float previousBest = main->_bestTime;
    bool beaten = main->SaveBestTime();
    // With an old best of 0 or less there was no record to beat, so the headline keeps its
    // authored wording even if the save succeeds.
    if (previousBest <= 0 || !beaten) return;
    TextUI* completion = _completionText.get();
    if (!completion) return;
    completion->SetTextColor(engine::Color{1, 0.92156863f, 0.015686275f, 1}, false);
    completion->SetTextOverride("New Best Time!");
    engine::Transform& t = completion->transform();
    // The tilt is set before the tween is made, so the swing starts from it.
    t.SetLocalRotation(-2.5f);
    engine::Current().tweens().Rotate(t, 5, 0.5f).SetEase(engine::Ease::InOutBack).SetPingPong(-1);
}
