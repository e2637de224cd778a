/*
 * Drives an entity that can move, jump, fight, take hits and die. Move and Jump only record what
 * is wanted; ControlledFixedUpdate probes for ground and then turns those requests into forces on
 * the body. ControlledUpdate runs down the stun and invulnerability timers and regenerates MP.
 * Kill begins a timed scale sequence whose end spawns the drops and calls OnDeathComplete.
 * DropDown shares _fallThroughTiles with the ground probe, so a platform being dropped through
 * stops counting as ground.
 */
#include "entities/BaseActor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "audio/AudioManager.h"
#include "camera/SceneHelper.h"
#include "characters/DialogData.h"
#include "combat/BaseUsable.h"
#include "combat/BaseWeapon.h"
#include "entities/DropTable.h"
#include "entities/EntityPool.h"
#include "entities/ParticleManager.h"
#include "characters/DialogUI.h"
#include "entities/LayerUtils.h"
#include "entities/SpriteAnimator.h"
#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/core/tween.h"

REGISTER_ENTITY(BaseActor);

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
    r("_weapon", _weapon);
    r("_ability", _ability);
    r("_dialogUI", _dialogUI);
    r("_dialogData", _dialogData);
    r("_dropTable", _dropTable);
    if (_jumpForces.empty()) _jumpForces.push_back(8);  // an actor always has one jump force
}

void BaseActor::Init() {
    BaseEntity::Init();
    _mp = _maxMp;
    if (!_weapon) _weapon.Reset(gameObject().GetComponentInChildren<BaseWeapon>(true));
    if (BaseWeapon* weapon = _weapon.get()) weapon->SetOwner(this);
    SetAbility(_ability.get());
    if (_dialogData) _dialogData->Init();
}

void BaseActor::Revive() {
    BaseEntity::Revive();
    Show(false);
}

// ---------------------------------------------------------------- vitals

void BaseActor::TakeDamage(int amount, BaseEntity* source, bool playDeathSound) {
    BaseEntity::TakeDamage(amount, source, playDeathSound);
    // A hit that leaves no health skips the stun, invulnerability and scale punch below, which are
    // for survivors only.
    if (_hp <= 0) return;
    Stun(_damageStunTime);
    _invulTimer = _invulTime;
    Flicker(_invulTime);
    if (engine::RigidBody* body = _rigidBody.get()) body->SetVelocity({0, 0});
    if (engine::GameObject* model = _model.get()) {
        engine::TweenService& tweens = engine::Current().tweens();
        tweens.Cancel(model, true);
        tweens.Scale(model->transform(), {1.25f, 1.25f, 1.25f}, 0.25f).SetEase(engine::Ease::Punch);
    }
}

// The actor counts as dead at once, but its drops and OnDeathComplete wait for kDeathPunchTime
// plus kDeathShrinkTime, when the second tween ends.
void BaseActor::Kill() {
    _isAlive = false;
    engine::TweenService& tweens = engine::Current().tweens();
    tweens.Cancel(&gameObject(), false);
    Flicker(1);
    // Kinematic, not stopped: a body knocked back as it dies drifts on, free of gravity.
    if (engine::RigidBody* body = _rigidBody.get()) body->SetBodyType(engine::RigidBodyType::Kinematic);
    tweens.Scale(transform(), {1.25f, 1.25f, 1.25f}, kDeathPunchTime).SetEase(engine::Ease::Punch);
    // A handle, not `this`, because the object may be gone by the time the tween completes; the
    // callback then does nothing.
    engine::Ref<BaseActor> self(this);
    tweens.Scale(transform(), {0.01f, 0.01f, 0.01f}, kDeathShrinkTime)
        .SetDelay(kDeathPunchTime)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self] {
            BaseActor* actor = self.get();
            if (!actor) return;
            if (ParticleManager* particles = ParticleManager::Instance)
                particles->EmitDeathParticles(actor->transform().position(), 10);
            actor->HandleDrops();
            actor->OnDeathComplete();
        });
}

void BaseActor::ControlledUpdate() {
    const float dt = engine::DeltaTime();
    if (_stunTimer > 0) _stunTimer -= dt;
    if (_invulTimer > 0) _invulTimer -= dt;
    if (_mpRegenRate > 0) {
        // The delay has to run out before any MP returns, and the frame that ends it adds none.
        if (_mpRegenDelayTimer > 0) _mpRegenDelayTimer -= dt;
        else if (_mp < _maxMp) AddMp(_mpRegenRate * dt);
    }
}

void BaseActor::AddMp(float amount) { _mp = std::min(_mp + amount, _maxMp); }

// Never refuses a cost: with 3 MP left, a cost of 5 leaves 0. A caller that needs the full cost
// must check _mp first.
void BaseActor::ConsumeMp(float amount) {
    _mp -= amount;
    if (_mp <= 0) _mp = 0;
    _mpRegenDelayTimer = _mpRegenDelay;
}

void BaseActor::AddMaxHp(int amount) {
    _maxHP += amount;
    Heal(_maxHP);
}

void BaseActor::AddMaxMp(float amount) {
    _maxMp += amount;
    // From 4 of 10, raising the maximum by 5 gives 4 + 15 = 19, which AddMp caps at 15, so MP ends
    // full.
    AddMp(_maxMp);
}

void BaseActor::SetAbility(BaseUsable* ability) {
    _ability.Reset(ability);
    if (ability) ability->SetOwner(this);
}

void BaseActor::Attack() {
    if (BaseWeapon* weapon = _weapon.get()) weapon->QueueUsage();
}

void BaseActor::UseAbility() {
    if (BaseUsable* ability = _ability.get()) ability->QueueUsage();
}

void BaseActor::HandleDrops() {
    if (!_dropTable) return;
    engine::Vec2 c = _collider ? _collider->bounds().center() : transform().position().xy();
    float z = transform().position().z;
    engine::Vec2 velocity = _rigidBody ? _rigidBody->velocity() : engine::Vec2{};
    engine::Transform* parent = SceneHelper::_activeSceneHelper ? &SceneHelper::_activeSceneHelper->transform() : nullptr;
    engine::Random& random = engine::Current().random;
    for (const std::string& drop : _dropTable->GetDrops()) {
        engine::Vec2 u = random.InsideUnitCircle();
        // The absolute value keeps loot above the centre: 0.25 to 0.5 up, and at most 0.25 to
        // either side.
        engine::Vec3 at{c.x + 0.25f * u.x, c.y + std::abs(0.25f * u.y) + 0.25f, z};
        BaseEntity* loot = EntityPool::Spawn(drop, at, 0, parent);
        engine::RigidBody* body = loot ? loot->_rigidBody.get() : nullptr;
        if (!body) continue;
        // Set before the impulse, since setting the velocity afterwards would wipe out the toss.
        body->SetVelocity(velocity);
        float sideways = random.Range(0.0f, 2.5f);
        float up = random.Range(5.0f, 7.5f);
        // Loot is thrown the way the actor was moving; an actor at rest throws it to the right, as
        // 0 passes the test.
        body->AddImpulse({sideways * (velocity.x >= 0 ? 1.0f : -1.0f), up});
    }
}

void BaseActor::ShowDialog() {
    if (_dialogData) ShowDialog(_dialogData->GetDialog());
}

void BaseActor::ShowDialog(const std::string& text) {
    if (DialogUI* ui = _dialogUI.get()) ui->ShowDialog(text);
}

void BaseActor::Move(float dir) {
    // Compared with the old _moveDir, so this must run before the assignment. Repeating a
    // direction does not call Face again, and 0 keeps the last facing.
    if (_faceMoveDir && dir != 0 && dir != _moveDir) Face(dir);
    _moveDir = dir;
}

// Only queues the jump, so one pressed just before landing is still carried out if the ground is
// reached within _jumpQueueCancelTime.
void BaseActor::Jump() {
    _jumpQueued = true;
    _jumpQueueCancelTimer = _jumpQueueCancelTime;
    JumpHold(true);
}

void BaseActor::UpdateFacing() {
    // Nothing else turns an actor's sprite, which never changes: once it shows the facing, a
    // frame that leaves the facing as it was need not look at the sprite. Each of a dozen actors
    // read it, and its handle, every frame.
    int8_t flip = _facingDir < 0 ? 1 : 0;
    if (flip == _flipShown) return;
    if (engine::SpriteRenderer* s = _sprite.get()) {
        s->flipX = flip == 1;
        _flipShown = flip;
    }
}

void BaseActor::ControlledFixedUpdate() {
    engine::RigidBody* body = _rigidBody.get();
    // Kill makes the body kinematic, so a dying actor leaves here and the SetVelocity at the end
    // cannot disturb its drift.
    if (!body || body->bodyType() != engine::RigidBodyType::Dynamic) return;
    engine::PhysicsWorld& physics = engine::Current().physics();
    const float dt = engine::DeltaTime();
    const engine::Vec2 up{0, 1}, down{0, -1};
    engine::Vec2 position = transform().position().xy();

    // Ground: the first surface under the feet, unless it is a platform we are dropping through.
    engine::RaycastHit hit = physics.CircleCast(position + up * kGroundCastStart, kGroundCastRadius, down,
                                        kGroundCastDistance, LayerUtils::DEFAULT_MASK);
    bool wasGrounded = _isGrounded;
    // Only the first hit counts: while that is a platform being dropped through, the actor is
    // airborne even with solid ground just beneath.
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
    // Comes after the ground probe, so a stunned actor can still land and get its jumps back.
    if (!_isAlive || _stunTimer > 0) return;

    if (_moveDir != 0) body->AddForce(transform().right() * (_moveForce * _moveDir));
    const float g = body->gravityScale();

    // Holding the jump adds lift for at most _maxJumpHoldTime. This runs before the jump below, so
    // the first push comes one step after take-off.
    if (_jumpHoldTimer > 0) {
        _jumpHoldTimer -= dt;
        if (_jumpHeld) body->AddForce(up * _jumpHoldForce);
        else _jumpHoldTimer = 0;  // a released hold cannot resume
    }

    if (_jumpQueued) {
        bool jump = _isGrounded;
        if (!jump) {
            // With _maxNumJumps at 2, walking off a ledge leaves one jump: the count goes from 0
            // to 1, then to 2 on jumping. A further request waits here for a landing until its
            // timer runs out.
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
            // Vertical speed is zeroed first, so a jump taken while falling gets the same launch
            // as one from rest.
            body->SetVelocity({v.x, 0});
            // The jumps already made pick the force: with two forces, a third jump has count 2 and
            // is clamped to index 1. The clamp needs at least one entry, which Reflect provides.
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
    // Gliding limits the falling speed only: with _glideMaxFallVel at -3, a fall of -12 becomes -3
    // and one of -1 stays.
    if (g > 0 && !_isGrounded && _stunTimer <= 0 && _canGlide && _jumpHeld && body->velocity().y < 0)
        vy = std::max(vy, _glideMaxFallVel);
    body->SetVelocity({h.x, vy});
}

void BaseActor::DropDown() {
    engine::Collider* own = _collider.get();
    if (!own) return;
    engine::PhysicsWorld& physics = engine::Current().physics();
    // Half the collider's width, so the cast finds platforms under the whole body and not just
    // under its middle.
    float radius = own->bounds().extents().x;
    engine::Vec2 origin = transform().position().xy() + engine::Vec2{0, kGroundCastStart};
    std::vector<engine::RaycastHit> hits =
        physics.CircleCastAll(origin, radius, {0, -1}, kGroundCastDistance, LayerUtils::DEFAULT_MASK);
    // The raw pointer is kept beside the handle: a platform destroyed during the drop must still
    // leave the set, or a later collider at the same address would never count as ground.
    std::vector<std::pair<engine::Collider*, engine::Ref<engine::Collider>>> dropped;
    for (const engine::RaycastHit& hit : hits) {
        engine::OneWayPlatform* platform = hit.collider->gameObject().GetComponent<engine::OneWayPlatform>();
        // Solid ground and platforms with one-way turned off are left alone; if nothing else is
        // hit, the method changes nothing.
        if (!platform || !platform->useOneWay) continue;
        physics.IgnoreCollision(own, hit.collider, true);
        dropped.emplace_back(hit.collider, engine::Ref<engine::Collider>(hit.collider));
        _fallThroughTiles.insert(hit.collider);
    }
    if (dropped.empty()) return;
    // Cleared here, so the next physics step sees no take-off and plays no lift sound.
    _isGrounded = false;
    engine::Ref<engine::Collider> self(own);
    engine::Current().tweens().DelayedCall(
        kDropThroughTime,
        [this, self, dropped] {
            for (const auto& [raw, c] : dropped) {
                _fallThroughTiles.erase(raw);
                // Collision is restored only if both colliders still exist; the set entry goes
                // either way.
                if (c && self) engine::Current().physics().IgnoreCollision(self.get(), c.get(), false);
            }
        },
        &gameObject());
}
