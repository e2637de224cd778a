#include "characters/DialogUI.h"

#include <algorithm>

#include "entities/PlayerActor.h"
#include "platform/app/engine.h"
#include "platform/content/content.h"
#include "platform/core/tween.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "player/PlayerController.h"
#include "ui/AchievementBannerUI.h"
#include "world/AchievementManager.h"

REGISTER_COMPONENT(DialogUI);

void DialogUI::Reflect(engine::FieldReader& r) {
    r("_dialogIndicator", _dialogIndicator);
    r("_text", _text);
    r("_showTime", _showTime);
    r("_timePerChar", _timePerChar);
    r("_talkSfxVolume", _talkSfxVolume);
    r("_talkSfx", _talkSfx);
    r("_hudBand", _hudBand);
    r("_hudPanel", _hudPanel);
    r("_screenEdge", _screenEdge);
    r("_heroMargin", _heroMargin);
}

void DialogUI::OnCreate() {
    if (engine::UIText* text = _text.get()) text->gameObject().SetActive(false);
}

void DialogUI::ShowDialog(const std::string& dialog) {
    engine::UIText* text = _text.get();
    if (!text || dialog.empty()) return;
    _dialog = dialog;
    _showing = true;
    text->SetText(dialog);
    engine::GameObject& bubble = text->gameObject();
    bubble.SetActive(true);
    bubble.transform().SetLocalScale({0.1f, 0.1f, 0.1f});
    engine::TweenService& tweens = engine::Current().tweens();
    tweens.Cancel(&bubble);  // a shrink in progress must not switch the new line off
    tweens.Scale(bubble.transform(), {1, 1, 1}, _showTime).SetEase(engine::Ease::OutBack);
    KeepClear();
}

void DialogUI::OnLateUpdate() {
    engine::UIText* text = _text.get();
    if (text && text->gameObject().activeSelf()) KeepClear();
}

void DialogUI::KeepClear() {
    engine::Camera* camera = engine::Camera::main();
    auto* canvas = gameObject().GetComponent<engine::UICanvas>();
    PlayerController* player = PlayerController::Instance;
    PlayerActor* hero = player ? player->_playerActor.get() : nullptr;
    auto* body = hero ? hero->gameObject().GetComponent<engine::Collider>() : nullptr;
    if (!camera || !canvas || !canvas->worldSpace || !body) return;
    if (!_placeKept) {
        _placeKept = true;
        _ownLocalPos = transform().localPosition();
    }
    engine::Transform* parent = transform().parent();
    engine::Vec3 own = parent ? parent->TransformPoint(_ownLocalPos) : _ownLocalPos;
    engine::Vec3 scale = transform().lossyScale();
    engine::Vec2 half{canvas->referenceResolution.x * scale.x * 0.5f, canvas->referenceResolution.y * scale.y * 0.5f};
    BubbleBox bubble{{own.x - half.x, own.y - half.y}, {own.x + half.x, own.y + half.y}};

    engine::Vec3 eye = camera->transform().position();
    engine::Vec2 view = camera->viewSize();
    engine::Vec2 low{eye.x - view.x * 0.5f, eye.y - view.y * 0.5f};
    engine::Vec2 high{eye.x + view.x * 0.5f, eye.y + view.y * 0.5f};
    BubbleSurroundings around;
    around.room = {{low.x + _screenEdge, low.y + _screenEdge}, {high.x - _screenEdge, high.y - view.y * _hudBand}};
    around.hudPanel = {{low.x, high.y - view.y * _hudPanel.y}, {low.x + view.x * _hudPanel.x, high.y}};
    engine::Vec2 bannerMin, bannerMax;
    AchievementManager* achievements = AchievementManager::Instance;
    AchievementBannerUI* banner = achievements ? achievements->_banner.get() : nullptr;
    if (banner && banner->ScreenBox(bannerMin, bannerMax)) {
        engine::Vec3 a = camera->ScreenToWorld(bannerMin), b = camera->ScreenToWorld(bannerMax);
        around.banner = {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
    engine::Bounds b = body->bounds();
    around.hero = BubbleBox{b.min, b.max}.Grown(_heroMargin);

    // Its own place when that is clear; else where it stands while that stays clear, so it does
    // not hop about as the hero moves; else the nearest clear place.
    if (BubbleClear(bubble, {0, 0}, around))
        _shift = {0, 0};
    else if (!BubbleClear(bubble, _shift, around))
        _shift = PlaceBubble(bubble, around);
    engine::Vec3 place{own.x + _shift.x, own.y + _shift.y, own.z};
    engine::Vec3 now = transform().position();
    if (place.x != now.x || place.y != now.y) transform().SetPosition(place);
}

void DialogUI::Hide() {
    engine::UIText* text = _text.get();
    if (!text) return;
    _showing = false;
    engine::Ref<engine::GameObject> bubble(&text->gameObject());
    engine::TweenService& tweens = engine::Current().tweens();
    tweens.Cancel(bubble.get());
    tweens.Scale(bubble->transform(), {0.1f, 0.1f, 0.1f}, _showTime).SetEase(engine::Ease::InBack).OnComplete([bubble] {
        if (engine::GameObject* go = bubble.get()) go->SetActive(false);
    });
}
