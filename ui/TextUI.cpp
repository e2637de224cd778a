#include "ui/TextUI.h"

#include "platform/content.h"
#include "platform/engine.h"

REGISTER_COMPONENT(TextUI);

namespace {
Routine FadeOutRoutine(GameObject* go, float seconds, std::function<void()> onComplete) {
    co_await WaitSeconds{seconds};
    go->SetActive(false);
    if (onComplete) onComplete();
}
}  // namespace

void TextUI::FadeOut(float time, float delay, std::function<void()> onComplete) {
    StartRoutine(this, FadeOutRoutine(&gameObject(), time + delay, std::move(onComplete)));
}
