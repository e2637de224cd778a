#pragma once
// The screen of a won run: a congratulation that fades away, the run's time and the record, and
// after a while the prompt whose arrival lets a click start again.
#include <vector>

#include "platform/core/object.h"

class ImageUI;
class TextUI;
class BaseScreenUI;

class WinUI : public Component {
public:
    float _congratsFadeDelay = 3;
    float _congrataFadeTime = 2;
    Ref<ImageUI> _congratsImage;
    std::vector<Ref<TextUI>> _congratsTexts;
    Ref<BaseScreenUI> _headerScreen;
    Ref<BaseScreenUI> _footerScreen;
    Ref<TextUI> _completionText;
    Ref<TextUI> _playtimeText;
    Ref<TextUI> _bestTimeText;
    Ref<TextUI> _restartText;
    float _restartTextDelay = 10;

    void Reflect(FieldReader& r) override;
    void OnEnable() override;
    void OnStart() override;
};
