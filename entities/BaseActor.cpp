#include "entities/BaseActor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "audio/AudioManager.h"
#include "characters/DialogData.h"
#include "characters/DialogUI.h"
#include "entities/LayerUtils.h"
#include "entities/SpriteAnimator.h"
#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/core/tween.h"

REGISTER_COMPONENT(BaseActor);

void BaseActor::Reflect(engine::FieldReader& r) {
    BaseEntity::Reflect(r);
    r("_maxMp", _maxMp);
    r("_mpRegenRate", _mpRegenRate);
    r("_mpRegenDelay", _mpRegenDelay);
    r("_baseAtk", _baseAtk);
    r("_moveForce", _moveForce);
    r("_maxMoveSpeed", _maxMoveSpeed);
    r("_maxSpeedMultiplier", _maxSpeedMultiplier);
    r("_faceMoveDir", _faceMoveDir);
    r("_facingDir", _facingDir);
    r("_jumpForces", _jumpForces);
    r("_jumpQueueCancelTime", _jumpQueueCancelTime);
    r("_maxNumJumps", _maxNumJumps);
    r("_jumpHoldForce", _jumpHoldForce);
    r("_maxJumpHoldTime", _maxJumpHoldTime);
    r("_canGlide", _canGlide);
    r("_glideMaxFallVel", _glideMaxFallVel);
    r("_facingLerpRate", _facingLerpRate);
    r("_damageStunTime", _damageStunTime);
    r("_invulTime", _invulTime);
    r("_landSfxVolume", _landSfxVolume);
    r("_landSfx", _landSfx);
    r("_liftSfxVolume", _liftSfxVolume);
    r("_liftSfx", _liftSfx);
    r("_dialogUI", _dialogUI);
    r("_dialogData", _dialogData);
    if (_jumpForces.empty()) _jumpForces.push_back(8);  // an actor always has one jump force
}

// Weapons, abilities and dialog join the actor with the combat and dialog work.
void BaseActor::Init() {
    BaseEntity::Init();
    _mp = _maxMp;
    if (_dialogData) _dialogData->Init();
}

void BaseActor::ShowDialog() {
    if (_dialogData) ShowDialog(_dialogData->GetDialog());
}

void BaseActor::ShowDialog(const std::string& text) {
    if (DialogUI* ui = _dialogUI.get()) ui->ShowDialog(text);
}

void BaseActor::Move(float dir) {
    if (_faceMoveDir && dir != 0 && dir != _moveDir) Face(dir);
    _moveDir = dir;
}

void BaseActor::Jump() {
    _jumpQueued = true;
    _jumpQueueCancelTimer = _jumpQueueCancelTime;
    JumpHold(true);
}

void BaseActor::UpdateFacing() {
    if (engine::SpriteRenderer* s = _sprite.get()) s->flipX = _facingDir < 0;
}

void BaseActor::ControlledFixedUpdate() {
    engine::RigidBody* body = _rigidBody.get();
    if (!body || body->bodyType() != engine::RigidBodyType::Dynamic) return;
    engine::PhysicsWorld& physics = engine::Current().physics();
    const float dt = engine::DeltaTime();
    const engine::Vec2 up{0, 1}, down{0, -1};
    engine::Vec2 position = transform().position().xy();

    // Ground: the first surface under the feet, unless it is a platform we are dropping through.
    engine::RaycastHit hit = physics.CircleCast(position + up * kGroundCastStart, kGroundCastRadius, down,
                                        kGroundCastDistance, LayerUtils::DEFAULT_MASK);
    bool wasGrounded = _isGrounded;
    _isGrounded = hit && !_fallThroughTiles.count(hit.collider);
    if (SpriteAnimator* anim = _animator.get()) anim->_isGrounded = _isGrounded;
    if (_isGrounded != wasGrounded) {
        AudioManager* audio = AudioManager::Instance;
        if (_isGrounded) {
            _jumpCount = 0;
            if (audio) audio->PlayOneShot(_landSfx, _landSfxVolume);
        } else if (audio) {
            audio->PlayOneShot(_liftSfx, _liftSfxVolume);
        }
    }
    if (!_isAlive || _stunTimer > 0) return;

    if (_moveDir != 0) body->AddForce(transform().right() * (_moveForce * _moveDir));
    const float g = body->gravityScale();

    if (_jumpHoldTimer > 0) {
        _jumpHoldTimer -= dt;
        if (_jumpHeld) body->AddForce(up * _jumpHoldForce);
        else _jumpHoldTimer = 0;  // a released hold cannot resume
    }

    if (_jumpQueued) {
        bool jump = _isGrounded;
        if (!jump) {
            if (_jumpCount < 0 || _jumpCount >= _maxNumJumps) {
                _jumpQueueCancelTimer -= dt;
                if (_jumpQueueCancelTimer <= 0) _jumpQueued = false;
            } else {
                if (_jumpCount == 0) _jumpCount = 1;  // walked off a ledge: that counts as the first jump
                jump = true;
            }
        }
        if (jump) {
            engine::Vec2 v = body->velocity();
            body->SetVelocity({v.x, 0});
            int i = std::clamp(_jumpCount, 0, static_cast<int>(_jumpForces.size()) - 1);
            body->AddImpulse(up * _jumpForces[i]);
            _jumpQueued = false;
            _jumpQueueCancelTimer = 0;
            _jumpHoldTimer = _maxJumpHoldTime;
            ++_jumpCount;
        }
    }

    // Speed limit: horizontal only under gravity; with none, the whole velocity counts.
    engine::Vec2 v = body->velocity();
    engine::Vec2 h = g > 0 ? engine::Vec2{v.x, 0} : engine::Vec2{v.x, v.y};
    float max = _maxMoveSpeed * _maxSpeedMultiplier;
    if (h.LengthSquared() > max * max) h = h.Normalized() * max;
    if (_moveDir == 0 && _isGrounded) h *= kGroundBrake;
    if (SpriteAnimator* anim = _animator.get()) anim->_moveSpeed = engine::Clamp01(h.Length() / _maxMoveSpeed);

    float vy = v.y;
    if (g > 0 && !_isGrounded && _stunTimer <= 0 && _canGlide && _jumpHeld && body->velocity().y < 0)
        vy = std::max(vy, _glideMaxFallVel);
    body->SetVelocity({h.x, vy});
}

void BaseActor::DropDown() {
    engine::Collider* own = _collider.get();
    if (!own) return;
    engine::PhysicsWorld& physics = engine::Current().physics();
    float radius = own->bounds().extents().x;
    engine::Vec2 origin = transform().position().xy() + engine::Vec2{0, kGroundCastStart};
    std::vector<engine::RaycastHit> hits =
        physics.CircleCastAll(origin, radius, {0, -1}, kGroundCastDistance, LayerUtils::DEFAULT_MASK);
    // The raw pointer is kept beside the handle: a platform destroyed during the drop must still
    // leave the set, or a later collider at the same address would never count as ground.
    std::vector<std::pair<engine::Collider*, engine::Ref<engine::Collider>>> dropped;
    for (const engine::RaycastHit& hit : hits) {
        engine::OneWayPlatform* platform = hit.collider->gameObject().GetComponent<engine::OneWayPlatform>();
        if (!platform || !platform->useOneWay) continue;
        physics.IgnoreCollision(own, hit.collider, true);
        dropped.emplace_back(hit.collider, engine::Ref<engine::Collider>(hit.collider));
        _fallThroughTiles.insert(hit.collider);
    }
    if (dropped.empty()) return;
    _isGrounded = false;
    engine::Ref<engine::Collider> self(own);
    engine::Current().tweens().DelayedCall(
        kDropThroughTime,
        [this, self, dropped] {
            for (const auto& [raw, c] : dropped) {
                _fallThroughTiles.erase(raw);
                if (c && self) engine::Current().physics().IgnoreCollision(self.get(), c.get(), false);
            }
        },
        &gameObject());
}
