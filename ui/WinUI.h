#pragma once
// The screen of a won run: a congratulation that fades away, the run's time and the record, and
// after a while the prompt whose arrival lets a click start again.
#include <string>
#include <vector>

#include "platform/core/object.h"

class ImageUI;
class TextUI;
class BaseScreenUI;

class WinUI : public engine::Component {
public:
    float _congratsFadeDelay = 3;
    float _congrataFadeTime = 2;
    engine::Ref<ImageUI> _congratsImage;
    std::vector<engine::Ref<TextUI>> _congratsTexts;
    engine::Ref<BaseScreenUI> _headerScreen;
    engine::Ref<BaseScreenUI> _footerScreen;
    engine::Ref<TextUI> _completionText;
    engine::Ref<TextUI> _playtimeText;
    engine::Ref<TextUI> _bestTimeText;
    engine::Ref<TextUI> _restartText;
    float _restartTextDelay = 10;
    // The run's five segments, each with its difference to the best run's, one line each; the
    // list fades in where the congratulation was, once that has faded.
    engine::Ref<TextUI> _splitsText;  // authored as "{0}": the lines
    std::string _splitLineFormat = "{0}  {1}  {2}";  // number, time, coloured difference

    // The list's lines for the current run (empty without segments).
    static std::string SplitLines(const std::string& lineFormat);

    void Reflect(engine::FieldReader& r) override;
    void OnEnable() override;
    void OnStart() override;
};
