#pragma once
// The screen of a won run: a congratulation that fades away, the run's time and the record, and
// after a while the prompt whose arrival lets a click start again.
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

    void Reflect(engine::FieldReader& r) override;
    void OnEnable() override;
    void OnStart() override;
};
