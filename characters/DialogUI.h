#pragma once
// A speech bubble: the text pops in whole with an overshoot and shrinks away when hidden. The
// label's object is the bubble itself, so its children (the bubble art) come and go with it.
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace engine { class UIText; }
namespace engine { struct AudioClip; }

class DialogUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> _dialogIndicator;
    engine::Ref<engine::UIText> _text;
    float _showTime = 0.33f;
    float _timePerChar = 0.1f;
    float _talkSfxVolume = 0.5f;
    std::vector<engine::AudioClip*> _talkSfx;
    std::string _dialog;

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void ShowDialog(const std::string& dialog);
    void Hide();
    // A line is up or popping in (not shrinking away, not hidden).
    bool showing() const { return _showing; }

private:
    bool _showing = false;
};
