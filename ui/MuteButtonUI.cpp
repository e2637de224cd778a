/*
 * Shows one of two buttons according to the audio manager's mute flag, and flips that flag on a
 * click of either. OnStart and Toggle both end in UpdateButtons, which reads the flag afresh.
 */
#include "ui/MuteButtonUI.h"

#include "audio/AudioManager.h"
#include "platform/content/content.h"
#include "platform/ui/button.h"

REGISTER_COMPONENT(MuteButtonUI);

void MuteButtonUI::Reflect(engine::FieldReader& r) {
    r("_muteButton", _muteButton);
    r("_unmuteButton", _unmuteButton);
}

void MuteButtonUI::OnCreate() {
    // Either button may be left unset. Both share one handler, since Toggle flips whatever state
    // it finds.
    for (engine::GameObject* go : {_muteButton.get(), _unmuteButton.get()})
        if (engine::UIButton* button = go ? go->GetComponent<engine::UIButton>() : nullptr)
            button->AddListener([this] { Toggle(); });
}

void MuteButtonUI::OnStart() { UpdateButtons(); }

// The click is asked for before the switch: unmuting drops it, muting cuts it short.
void MuteButtonUI::Toggle() {
    AudioManager* audio = AudioManager::Instance;
    if (!audio) return;
    audio->PlayUIClick();
    audio->ToggleMute();
    UpdateButtons();
}

void MuteButtonUI::UpdateButtons() {
    // Without an audio manager the state counts as unmuted.
    bool muted = AudioManager::Instance && AudioManager::Instance->_mute;
    if (engine::GameObject* b = _muteButton.get()) b->SetActive(!muted);
    if (engine::GameObject* b = _unmuteButton.get()) b->SetActive(muted);
}
