#include "characters/DialogUI.h"

#include <algorithm>
#include <cmath>

#include "entities/PlayerActor.h"
#include "platform/app/engine.h"
#include "platform/content/content.h"
#include "platform/core/tween.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/render.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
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
    r("_settleDistance", _settleDistance);
    r("_padding", _padding);
    r("_maxWidth", _maxWidth);
    r("_tailInset", _tailInset);
    r("_speaker", _speaker);
}

void DialogUI::OnCreate() {
    // Room for the longest line a speaker says, here and in the bubble's label, so showing one in
    // play copies it in place.
    _dialog.reserve(kLineRoom);
    engine::UIText* text = _text.get();
    if (!text) return;
    engine::GameObject& label = text->gameObject();
    label.SetActive(false);
    text->text.reserve(kLineRoom);
    text->padding = _padding;
    _rect.Reset(label.GetComponent<engine::UIRect>());
    if (engine::UIRect* rect = _rect.get()) _authoredSize = rect->size;
    _authoredPos = label.transform().localPosition();
    for (engine::Transform* child : label.transform().children()) {
        _partPos.push_back(child->localPosition());
        _partRects.emplace_back(child->gameObject().GetComponent<engine::UIRect>());
    }
    _fittedPartPos = _partPos;
}

engine::Vec2 DialogUI::size() const {
    engine::UIText* text = _text.get();
    auto* rect = text ? text->gameObject().GetComponent<engine::UIRect>() : nullptr;
    return rect ? rect->size : engine::Vec2{0, 0};
}

// Measured as the label will draw the words, at the canvas's pixel scale: glyph sizes do not
// scale exactly with the font, so a size worked out at another scale could still clip.
void DialogUI::Fit() {
    engine::UIText* text = _text.get();
    engine::GameObject* label = text ? &text->gameObject() : nullptr;
    auto* rect = label ? label->GetComponent<engine::UIRect>() : nullptr;
    if (!rect || _authoredSize.x <= 0 || _authoredSize.y <= 0) return;
    engine::UICanvas* canvas = Canvas();
    float scale = canvas ? canvas->scale() : 1;
    _fittedScale = scale;
    engine::Renderer& renderer = engine::Current().renderer();
    text->wrap = false;
    engine::Vec2 words = text->LayOut(renderer, scale, 0);
    engine::Vec2 size{std::max(_authoredSize.x, words.x + 2 * _padding.x),
                      std::max(_authoredSize.y, words.y + 2 * _padding.y)};
    if (size.x > _maxWidth) {
        text->wrap = true;
        size.x = std::max(_maxWidth, _authoredSize.x);
        words = text->LayOut(renderer, scale, size.x);
        size.y = std::max(_authoredSize.y, words.y + 2 * _padding.y);
    }
    rect->size = size;
    // It grows up and out from its bottom edge, where the tail points at the speaker.
    float grown = (size.y - _authoredSize.y) * rect->pivot.y;
    label->transform().SetLocalPosition({_authoredPos.x, _authoredPos.y + grown, _authoredPos.z});
    auto& parts = label->transform().children();
    for (size_t i = 0; i < parts.size() && i < _partPos.size(); ++i) {
        _fittedPartPos[i] = {_partPos[i].x, _partPos[i].y - grown, _partPos[i].z};
        parts[i]->SetLocalPosition(_fittedPartPos[i]);
    }
}

void DialogUI::ShowDialog(const std::string& dialog) {
    engine::UIText* text = _text.get();
    if (!text || dialog.empty()) return;
    _dialog = dialog;
    _showing = true;
    SetEnabled(true);
    text->SetText(dialog);
    Fit();
    engine::GameObject& bubble = text->gameObject();
    bubble.SetActive(true);
    bubble.transform().SetLocalScale({0.1f, 0.1f, 0.1f});
    engine::TweenService& tweens = engine::Current().tweens();
    tweens.Cancel(&bubble);  // a shrink in progress must not switch the new line off
    tweens.Scale(bubble.transform(), {1, 1, 1}, _showTime).SetEase(engine::Ease::OutBack);
    KeepClear();
}

engine::UIRect* DialogUI::PartRect(size_t i, const engine::Transform& part) const {
    return i < _partRects.size() ? _partRects[i].get() : part.gameObject().GetComponent<engine::UIRect>();
}

engine::Collider* DialogUI::HeroBody(PlayerActor& hero) {
    if (_hero.get() != &hero || !_heroBody) {
        _hero.Reset(&hero);
        _heroBody.Reset(hero.gameObject().GetComponent<engine::Collider>());
    }
    return _heroBody.get();
}

engine::UICanvas* DialogUI::Canvas() {
    if (!_canvas) _canvas = gameObject().GetComponent<engine::UICanvas>();
    return _canvas.get();
}

void DialogUI::OnLateUpdate() {
    engine::UIText* text = _text.get();
    if (!text || !text->gameObject().activeSelf()) {
        // Unseen and warm, it has nothing to do until a line is said: it leaves the frame's
        // walk, where most bubbles of a course would otherwise be visited every frame of a run.
        if (_scaleWatch.WindowMoved()) KeepWarm();
        SetEnabled(false);
        return;
    }
    KeepWarm();
    // A window resized or a camera zoomed draws the words at another size.
    if (std::fabs(_canvasScale - _fittedScale) > 1e-4f * _fittedScale) Fit();
    KeepClear();
}

// Before any line: measuring one in the frame it is said then draws no glyphs and grows no
// buffers.
void DialogUI::KeepWarm() {
    engine::UIText* text = _text.get();
    engine::UICanvas* canvas = Canvas();
    if (!canvas) _canvasScale = 1;
    else _scaleWatch.Moved(*canvas, _canvasScale);
    if (text && _canvasScale != _warmScale) {
        _warmScale = _canvasScale;
        text->WarmLayout(engine::Current().renderer(), _canvasScale, _maxWidth);
    }
}

// The bubble as drawn standing at `own`: the label's rectangle and its children (the tail), in
// the canvas's units scaled into the world, as large as the pop-in's overshoot makes it.
BubbleBox DialogUI::DrawnBox(engine::Vec3 own) const {
    engine::Vec3 scale = transform().lossyScale();
    engine::UIText* text = _text.get();
    engine::GameObject* label = text ? &text->gameObject() : nullptr;
    engine::UIRect* rect = label ? _rect.get() : nullptr;
    engine::Vec2 min{-100, -100}, max{100, 100};
    engine::Vec2 at{0, 0};
    if (rect) {
        engine::Vec3 p = label->transform().localPosition();
        at = {p.x, p.y};
        min = {-rect->size.x * rect->pivot.x, -rect->size.y * rect->pivot.y};
        max = {min.x + rect->size.x, min.y + rect->size.y};
        auto& parts = label->transform().children();
        for (size_t i = 0; i < parts.size(); ++i)
            if (engine::UIRect* part = PartRect(i, *parts[i])) {
                engine::Vec3 c = i < _fittedPartPos.size() ? _fittedPartPos[i] : parts[i]->localPosition();
                engine::Vec2 low{c.x - part->size.x * part->pivot.x, c.y - part->size.y * part->pivot.y};
                min = {std::min(min.x, low.x), std::min(min.y, low.y)};
                max = {std::max(max.x, low.x + part->size.x), std::max(max.y, low.y + part->size.y)};
            }
    }
    constexpr float kOvershoot = 1.1f;  // the OutBack pop-in peaks near this scale
    min = min * kOvershoot;
    max = max * kOvershoot;
    return {{own.x + (at.x + min.x) * scale.x, own.y + (at.y + min.y) * scale.y},
            {own.x + (at.x + max.x) * scale.x, own.y + (at.y + max.y) * scale.y}};
}

void DialogUI::KeepClear() {
    engine::Camera* camera = engine::Camera::main();
    engine::UICanvas* canvas = Canvas();
    PlayerController* player = PlayerController::Instance;
    PlayerActor* hero = player ? player->_playerActor.get() : nullptr;
    engine::Collider* body = hero ? HeroBody(*hero) : nullptr;
    if (!camera || !canvas || !canvas->worldSpace || !body) return;
    if (!_placeKept) {
        _placeKept = true;
        _ownLocalPos = transform().localPosition();
    }
    engine::Transform* parent = transform().parent();
    engine::Vec3 own = parent ? parent->TransformPoint(_ownLocalPos) : _ownLocalPos;
    BubbleBox bubble = DrawnBox(own);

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

    // The nearest clear place; but one where it stands, while that stays clear and is not much
    // further, so it does not hop about as the hero moves. A clear place no further than the
    // settling distance is kept whatever the nearest is, so the search is left out then: that
    // is most frames a bubble stands in its own place.
    bool clear = BubbleClear(bubble, _shift, around);
    float standing = _shift.Length();
    if (!clear || !(standing <= _settleDistance)) {
        engine::Vec2 nearest = PlaceBubble(bubble, around);
        if (!clear || !(standing <= nearest.Length() + _settleDistance)) _shift = nearest;
    }
    engine::Vec3 place{own.x + _shift.x, own.y + _shift.y, own.z};
    engine::Vec3 now = transform().position();
    if (place.x != now.x || place.y != now.y) transform().SetPosition(place);
    PointTail(own, place);
}

// The tail follows its speaker along the bubble's edge, so a bubble moved aside still points
// at who is talking.
void DialogUI::PointTail(engine::Vec3 own, engine::Vec3 place) {
    engine::UIText* text = _text.get();
    engine::GameObject* label = text ? &text->gameObject() : nullptr;
    engine::UIRect* rect = label ? _rect.get() : nullptr;
    float scale = transform().lossyScale().x;
    if (!rect || scale == 0) return;
    engine::Vec3 at = label->transform().localPosition();
    float left = -rect->size.x * rect->pivot.x, bottom = -rect->size.y * rect->pivot.y;
    float top = bottom + rect->size.y;
    BubbleBox bubble{{place.x + (at.x + left) * scale, place.y + (at.y + bottom) * scale},
                     {place.x + (at.x + left + rect->size.x) * scale, place.y + (at.y + top) * scale}};
    auto& parts = label->transform().children();
    for (size_t i = 0; i < parts.size() && i < _fittedPartPos.size(); ++i) {
        engine::Vec3 fitted = _fittedPartPos[i];
        engine::Vec2 speaker;
        if (engine::GameObject* who = _speaker.get()) {
            engine::Vec3 p = who->transform().position();
            speaker = {p.x, p.y};
        } else {
            engine::UIRect* part = PartRect(i, *parts[i]);
            float tip = part ? fitted.y - part->size.y * part->pivot.y : fitted.y;
            speaker = {own.x + (at.x + fitted.x) * scale, own.y + (at.y + tip) * scale};
        }
        TailPlace tail = PlaceTail(bubble, speaker, _tailInset * scale);
        // Along the top edge it hangs as far above the bubble as it hung below, mirrored.
        engine::Vec3 local{(tail.x - place.x) / scale - at.x, tail.onTop ? top + bottom - fitted.y : fitted.y, fitted.z};
        engine::Vec3 now = parts[i]->localPosition();
        if (now.x != local.x || now.y != local.y) parts[i]->SetLocalPosition(local);
        engine::Vec3 size = parts[i]->localScale();
        float flip = tail.onTop ? -std::fabs(size.y) : std::fabs(size.y);
        if (size.y != flip) parts[i]->SetLocalScale({size.x, flip, size.z});
    }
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
