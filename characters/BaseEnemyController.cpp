/*
 * Runs an enemy as a four-state machine that issues moves, jumps and strikes to its actor.
 * OnUpdate stops for a missing, dead or stunned actor, counts down the attack delay, then calls
 * the handler of the current state. State changes go through SetState, which does the entry work
 * and reloads the shared _timer; that timer means time left in Idle and Wander, time left backing
 * away in Chase, and the tell in Attack. Handlers therefore return or finish soon after a change,
 * so that old logic does not spend the new state's timer.
 */
#include "characters/BaseEnemyController.h"

#include <algorithm>
#include <cmath>

#include "characters/BaseEnemyActor.h"
#include "combat/BaseWeapon.h"
#include "entities/LayerUtils.h"
#include "entities/PlayerActor.h"
#include "platform/app/engine.h"
#include "platform/content/content.h"
#include "platform/physics/physics.h"
#include "player/PlayerController.h"

REGISTER_COMPONENT(BaseEnemyController);

const char* EnemyStateName(EnemyState state) {
    switch (state) {
        case EnemyState::Idle: return "Idle";
        case EnemyState::Wander: return "Wander";
        case EnemyState::Chase: return "Chase";
        case EnemyState::Attack: return "Attack";
    }
    return "Unknown";
}

void BaseEnemyController::Reflect(engine::FieldReader& r) {
    r("_enemyActor", _enemyActor);
    r("_behavior", _behavior);
    r("_avoidLedges", _avoidLedges);
    r("_allowJumping", _allowJumping);
    r("_minDetectionRange", _minDetectionRange);
    r("_maxDetectionRange", _maxDetectionRange);
    r("_minIdleTime", _minIdleTime);
    r("_maxIdleTime", _maxIdleTime);
    r("_minWanderTime", _minWanderTime);
    r("_maxWanderTime", _maxWanderTime);
    r("_minAttackRange", _minAttackRange);
    r("_maxAttackRange", _maxAttackRange);
    r("_minBackawayTime", _minBackawayTime);
    r("_maxBackawayTime", _maxBackawayTime);
    r("_attackTellTime", _attackTellTime);
    r("_minAttackDelay", _minAttackDelay);
    r("_maxAttackDelay", _maxAttackDelay);
    r("_postAttackStun", _postAttackStun);
    r("_state", _state);
}

float BaseEnemyController::Random(float min, float max) const { return engine::Current().random.Range(min, max); }

void BaseEnemyController::OnCreate() {
    _sqrMinDetectionRange = _minDetectionRange * _minDetectionRange;
    _sqrMaxDetectionRange = _maxDetectionRange * _maxDetectionRange;
    _sqrMinAttackRange = _minAttackRange * _minAttackRange;
    _sqrMaxAttackRange = _maxAttackRange * _maxAttackRange;
    if (!_enemyActor) _enemyActor.Reset(gameObject().GetComponentInChildren<BaseEnemyActor>(true));
    // Comes last because entering a state uses the actor found above for its movement, speed and
    // weapon signal.
    SetState(_state);
}

void BaseEnemyController::OnStart() {
    // A second try for an actor not found at creation. The state is not entered again, so the
    // actor gets no entry effects until the next change.
    if (!_enemyActor) _enemyActor.Reset(gameObject().GetComponentInChildren<BaseEnemyActor>(true));
}

BaseActor* BaseEnemyController::player() const {
    PlayerController* pc = PlayerController::Instance;
    return pc ? pc->_playerActor.get() : nullptr;
}

void BaseEnemyController::OnUpdate() {
    BaseEnemyActor* actor = _enemyActor.get();
    if (!actor || !actor->_isAlive) return;
    // A stunned enemy stands still in every way: its timers wait too.
    if (actor->_stunTimer > 0) return;
    // Counts down in every state, so a delay can run out while the enemy idles or wanders. Time
    // spent stunned does not count toward it.
    if (_attackDelayTimer > 0) _attackDelayTimer -= engine::DeltaTime();
    switch (_state) {
        case EnemyState::Idle: UpdateIdle(); break;
        case EnemyState::Wander: UpdateWander(); break;
        case EnemyState::Chase: UpdateChase(); break;
        case EnemyState::Attack: UpdateAttack(); break;
    }
}

void BaseEnemyController::SetState(EnemyState state) {
    _state = state;
    BaseEnemyActor* actor = _enemyActor.get();
    BaseWeapon* weapon = actor ? actor->_weapon.get() : nullptr;
    switch (state) {
        case EnemyState::Idle:
            if (weapon) weapon->StopSignal();
            _timer = Random(_minIdleTime, _maxIdleTime);
            if (actor) actor->Move(0);
            break;
        case EnemyState::Wander: {
            _timer = Random(_minWanderTime, _maxWanderTime);
            // A coin flip: a draw of 0.7 gives -1, a draw of 0.5 or less gives 1.
            float dir = Random(0.0f, 1.0f) > 0.5f ? -1.0f : 1.0f;
            if (actor) {
                actor->Move(dir);
                actor->_maxSpeedMultiplier = 0.5f;
            }
            break;
        }
        case EnemyState::Chase:
            // Zero means not backing away, so a chase starts by closing in.
            _timer = 0;
            if (actor) actor->_maxSpeedMultiplier = 1;
            break;
        case EnemyState::Attack:
            _timer = _attackTellTime;
            if (actor) actor->_maxSpeedMultiplier = 0.1f;
            if (weapon) weapon->Signal();
            break;
    }
}

// Compares squares to avoid a root, and the limit itself is in range: a range of 5 is passed as
// 25, and offsets of 3 and 4 give 9 + 16 = 25, which counts. With flatten the height is dropped.
bool BaseEnemyController::PlayerInRange(float sqrDist, bool flatten) const {
    BaseActor* p = player();
    if (!p) return false;
    engine::Vec3 me = transform().position(), them = p->transform().position();
    float dx = them.x - me.x;
    float dy = flatten ? 0.0f : them.y - me.y;
    return dx * dx + dy * dy <= sqrDist;
}

float BaseEnemyController::DirectionToPlayer() const {
    BaseActor* p = player();
    if (!p) return -1;
    engine::Vec2 to{p->transform().position().x - transform().position().x, 0};
    float length = to.Length();
    engine::Vec2 n = length > 0.00001f ? to * (1.0f / length) : engine::Vec2{0, 0};
    engine::Vec2 right = transform().right();
    // The sign is relative to this transform's right axis, not the world's: if that axis points to
    // (-1, 0), a hero at greater x gives -1. A hero at the same x gives a zero vector and so -1,
    // as does no hero.
    return n.x * right.x + n.y * right.y > 0 ? 1.0f : -1.0f;
}

void BaseEnemyController::UpdateIdle() {
    _timer -= engine::DeltaTime();
    if (_timer <= 0) SetState(EnemyState::Wander);
    // Runs even when the timer has just expired, so a Wander entered above can be replaced by
    // Chase within the same frame.
    DetectPlayer();
}

void BaseEnemyController::UpdateWander() {
    // Used unchecked here and in the other handlers because OnUpdate has already returned for a
    // missing actor; a call from elsewhere needs the same guard.
    BaseEnemyActor* actor = _enemyActor.get();
    engine::Collider* collider = actor->_collider.get();
    if (_avoidLedges && actor->_isGrounded && collider) {
        engine::Vec2 e = collider->bounds().extents();
        // The ray starts at the leading side, half an extent above the actor's position, and ends
        // kLedgeProbeDepth below it. With e.y = 0.8 it starts 0.4 up and is 0.55 long, reaching
        // 0.15 under. An airborne actor skips this, or it would turn around in mid-jump.
        engine::Vec2 from = actor->transform().position().xy() + actor->transform().right() * (actor->_facingDir * e.x) +
                            engine::Vec2{0, e.y * 0.5f};
        engine::RaycastHit ground = engine::Current().physics().Raycast(from, {0, -1}, e.y * 0.5f + kLedgeProbeDepth,
                                                                        LayerUtils::DEFAULT_MASK);
        if (!ground) actor->Move(-actor->_facingDir);
    }
    DetectJump(actor->_facingDir, nullptr);
    // Chase has just set the timer to 0; going on would find it expired and drop the enemy
    // straight back to Idle.
    if (DetectPlayer()) return;
    _timer -= engine::DeltaTime();
    if (_timer <= 0) SetState(EnemyState::Idle);
}

bool BaseEnemyController::DetectPlayer() {
    if (!PlayerController::Instance) return false;
    // The distance test comes first, so the physics cast is made only for a hero who is close
    // enough.
    if (!PlayerInRange(_sqrMinDetectionRange, true) || !CanSeePlayer()) return false;
    if (_behavior != EncounterBehavior::Attack) return false;
    SetState(EnemyState::Chase);
    return true;
}

void BaseEnemyController::UpdateChase() {
    BaseEnemyActor* actor = _enemyActor.get();
    // The limit for giving up is separate from the one for noticing. With 5 and 10, a hero 7 away
    // is not noticed by a wandering enemy but is still followed by a chasing one. Sight is not
    // needed to keep chasing.
    if (!PlayerController::Instance || !PlayerInRange(_sqrMaxDetectionRange, true)) {
        SetState(EnemyState::Idle);
        return;
    }
    float dir = DirectionToPlayer();
    // Tested before backing away, so a ready strike wins. With ranges 2 and 3, a hero 2.5 away is
    // attacked once the delay is over; until then the enemy closes in to 2 and then retreats.
    if (_attackDelayTimer <= 0 && PlayerInRange(_sqrMaxAttackRange, true)) {
        SetState(EnemyState::Attack);
        return;
    }
    // A new retreat is drawn only after the last one has run out, otherwise the time would be
    // redrawn on every frame in range.
    if (_timer <= 0 && PlayerInRange(_sqrMinAttackRange, true)) _timer = Random(_minBackawayTime, _maxBackawayTime);
    if (_timer > 0) {
        _timer -= engine::DeltaTime();
        actor->_maxSpeedMultiplier = 0.5f;
        actor->Move(-dir);
    } else {
        actor->_maxSpeedMultiplier = 1;
        actor->Move(dir);
    }
    // Faces the hero during a retreat too, although the movement then goes the other way.
    actor->Face(dir);
    DetectJump(dir, player());
}

void BaseEnemyController::UpdateAttack() {
    BaseEnemyActor* actor = _enemyActor.get();
    if (PlayerController::Instance) {
        float dir = DirectionToPlayer();
        actor->Face(dir);
        actor->Move(dir);
        DetectJump(dir, player());
    }
    // The range is not tested again: once the tell has begun, the strike follows even if the hero
    // has moved off or is gone.
    _timer -= engine::DeltaTime();
    if (_timer <= 0) {
        actor->Attack();
        actor->Stun(_postAttackStun);
        // Set before the return to Chase, which would otherwise find the old, expired delay and
        // begin another tell at once.
        _attackDelayTimer = Random(_minAttackDelay, _maxAttackDelay);
        SetState(EnemyState::Chase);
    }
}

// Sweeps a circle of the collider's smaller half-extent toward the hero, over the length of
// _maxAttackRange, and reports sight when it hits nothing. A missing hero or own collider counts
// as not seen.
bool BaseEnemyController::CanSeePlayer() const {
    BaseActor* p = player();
    BaseEnemyActor* actor = _enemyActor.get();
    engine::Collider* own = actor ? actor->_collider.get() : nullptr;
    if (!p || !own) return false;
    engine::Bounds b = own->bounds();
    engine::Vec2 c = b.center(), e = b.extents();
    engine::Vec2 target = p->_collider ? p->_collider->bounds().center() : p->transform().position().xy();
    engine::Vec2 to = target - c;
    float length = to.Length();
    engine::Vec2 d = length > 0.00001f ? to * (1.0f / length) : engine::Vec2{0, 0};
    // The actor's forward axis stands out of the play plane, so the cast starts at the centre.
    engine::RaycastHit hit =
        engine::Current().physics().CircleCast(c, std::min(e.x, e.y), d, _maxAttackRange, LayerUtils::DEFAULT_MASK);
    return !hit;
}

void BaseEnemyController::DetectJump(float dir, BaseActor* target) {
    BaseEnemyActor* actor = _enemyActor.get();
    engine::Collider* own = actor->_collider.get();
    if (!_allowJumping || !actor->_isGrounded || !own) return;
    engine::Bounds b = own->bounds();
    engine::Vec2 c = b.center(), e = b.extents();
    // The sweep adds its radius to its travel: with extents 0.4 by 0.8 the radius is 0.4 and the
    // travel 0.55, so it touches obstacles up to 0.95 from the centre.
    engine::RaycastHit wall = engine::Current().physics().CircleCast(
        c, std::min(e.x, e.y), actor->transform().right() * dir, e.x + kObstacleProbeReach, LayerUtils::DEFAULT_MASK);
    if (wall) actor->Jump();
    // Wandering passes no target and ends here, with only the obstacle jump. A visible hero needs
    // no change of level.
    if (!target || CanSeePlayer()) return;
    engine::Collider* theirs = target->_collider.get();
    float y = theirs ? theirs->bounds().center().y : target->transform().position().y;
    // Only a hero centre beyond the enemy's own height span counts: for bounds from 0 to 1.6, a
    // centre at 2 means jump, -0.5 means drop, and 1 means neither.
    if (y > b.max.y) actor->Jump();
    else if (y < b.min.y) actor->DropDown();
}
