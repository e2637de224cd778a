#include "core/FullscreenSetting.h"

#include "core/Settings.h"
#include "platform/app/engine.h"
#include "platform/content/content.h"
#include "platform/render/render.h"

REGISTER_COMPONENT(FullscreenSetting);

void FullscreenSetting::OnStart() {
    engine::Renderer& renderer = engine::Current().renderer();
    if (Settings::ReadBool(SettingsKeys::Fullscreen) && !renderer.isFullscreen()) renderer.ToggleFullscreen();
    _shown = renderer.isFullscreen();
}

// Only a change is stored: a run without a window (which never goes fullscreen) keeps the choice.
void FullscreenSetting::OnUpdate() {
    bool now = engine::Current().renderer().isFullscreen();
    if (now == _shown) return;
    _shown = now;
    Settings::WriteBool(SettingsKeys::Fullscreen, now, /*save=*/true);
}
