#include "world/CheckPointLight.h"

#include "platform/content/content.h"
#include "platform/render/sprite_renderer.h"
#include "player/PlayerController.h"
#include "world/CheckPointTrigger.h"

REGISTER_COMPONENT(CheckPointLight);

void CheckPointLight::Reflect(engine::FieldReader& r) {
    r("_checkPoint", _checkPoint);
    r("_renderer", _renderer);
    r("_unlitSprite", _unlitSprite);
    r("_litSprite", _litSprite);
}

namespace {
bool SamePlace(engine::Vec3 a, engine::Vec3 b) { return (engine::Vec2{a.x, a.y} - engine::Vec2{b.x, b.y}).LengthSquared() < 1e-4f; }
}  // namespace

void CheckPointLight::OnUpdate() {
    CheckPointTrigger* cp = _checkPoint.get();
    PlayerController* pc = PlayerController::Instance;
    if (!cp || !pc) return;
    // The return point is back at the start only after a respawn (or before anything was reached).
    if (SamePlace(pc->_checkPointPos, pc->_respawnPos)) _lit = cp->_isStart;
    // A lit lamp stays lit here: the reached checkpoint's place is asked for only while it is dark.
    else if (!_lit && CheckPointTrigger::s_activeCheckPoint == cp && SamePlace(pc->_checkPointPos, cp->transform().position()))
        _lit = true;
    if (engine::SpriteRenderer* r = _renderer.get()) r->sprite = _lit ? _litSprite : _unlitSprite;
}
