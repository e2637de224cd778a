/*
 * Picks a line by the asset's scheme and plays its paired sound in the same call. Reflect fills
 * the fields GetDialog reads. Both sequence schemes store the index they reach, so each call uses
 * up a line.
 */
#include "characters/DialogData.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "core/StageManager.h"
#include "platform/app/engine.h"

REGISTER_ASSET(DialogData);

void DialogData::Reflect(engine::FieldReader& r) {
    r("_dialogScheme", _dialogScheme);
    r("_dialog", _dialog);
    r("_dialogSfxVolume", _dialogSfxVolume);
    r("_dialogSfx", _dialogSfx);
}

const std::string& DialogData::GetDialog() {
    static const std::string kNone;
    if (_dialog.empty()) return kNone;
    int n = static_cast<int>(_dialog.size());
    int i = 0;
    switch (_dialogScheme) {
    case DialogScheme::Random:
        i = engine::Engine::Current().random.Range(0, n);
        break;
    case DialogScheme::SequenceRepeat:
        // Starting from -1, three lines give 0, 1, 2, 0.
        i = (_sequenceIndex + 1) % n;
        _sequenceIndex = i;
        break;
    case DialogScheme::SequenceOnce:
        // Holds on the last line: three lines give 0, 1, 2, 2.
        i = std::min(n - 1, _sequenceIndex + 1);
        _sequenceIndex = i;
        break;
    case DialogScheme::StageIndex: {
        int stage = StageManager::Instance ? StageManager::Instance->_activeStage : 0;
        i = std::clamp(stage, 0, n - 1);
        break;
    }
    default:
        return kNone;
    }
    if (!_dialogSfx.empty())
        if (AudioManager* audio = AudioManager::Instance) {
            // With fewer sounds than lines, later lines share the last sound: index 4 with two
            // sounds plays sound 1.
            int k = std::min(i, static_cast<int>(_dialogSfx.size()) - 1);
            audio->PlayOneShot(_dialogSfx[k], _dialogSfxVolume);
        }
    return _dialog[i];
}
