#pragma once
// A character's lines and the rule that picks the next one, with a voice sound per line. Shared
// by every speaker that lists the same file, including where a sequence has got to.
#include <string>
#include <vector>

#include "platform/content/content.h"

namespace engine { struct AudioClip; }

enum class DialogScheme : int { Random = 0, SequenceRepeat = 1, SequenceOnce = 2, StageIndex = 3 };

class DialogData : public engine::DataAsset {
public:
    DialogScheme _dialogScheme = DialogScheme::Random;
    std::vector<std::string> _dialog;
    float _dialogSfxVolume = 0.15f;
    std::vector<engine::AudioClip*> _dialogSfx;
    int _sequenceIndex = -1;

    void Reflect(engine::FieldReader& r) override;
    // A speaker that is created starts its sequence again from the first line.
    void Init() { _sequenceIndex = -1; }
    // The next line, or "" when there is none; plays that line's voice. The line stays in the
    // asset, so asking for it copies nothing.
    const std::string& GetDialog();
};
