#pragma once
// A speech bubble: the text pops in whole with an overshoot and shrinks away when hidden. The
// label's object is the bubble itself, so its children (the bubble art) come and go with it.
#include <string>
#include <vector>

#include "platform/core/object.h"

class UIText;
struct AudioClip;

class DialogUI : public Component {
public:
    Ref<GameObject> _dialogIndicator;
    Ref<UIText> _text;
    float _showTime = 0.33f;
    float _timePerChar = 0.1f;
    float _talkSfxVolume = 0.5f;
    std::vector<AudioClip*> _talkSfx;
    std::string _dialog;

    void Reflect(FieldReader& r) override;
    void OnCreate() override;
    void ShowDialog(const std::string& dialog);
    void Hide();
};
