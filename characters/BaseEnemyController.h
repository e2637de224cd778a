#pragma once
// The brain of one enemy, beside its actor: idle, wander, chase, attack. It wanders at half speed
// and turns at ledges, notices the hero when it is horizontally close and not hidden behind
// terrain, chases at full speed, backs off after a strike, shows a tell before striking, is
// briefly stunned after it, and waits a random delay before the next. It jumps over what stands
// in its way, and up to or down through platforms when the hero is out of sight above or below.
// It drives the actor only through the actor's own operations.
#include "characters/EnemyState.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

class BaseEnemyActor;
class BaseActor;

class BaseEnemyController : public engine::Component {
public:
    engine::Ref<BaseEnemyActor> _enemyActor;
    EncounterBehavior _behavior = EncounterBehavior::Attack;
    bool _avoidLedges = true;
    bool _allowJumping = true;
    float _minDetectionRange = 5;
    float _maxDetectionRange = 10;
    float _minIdleTime = 0.5f, _maxIdleTime = 2;
    float _minWanderTime = 0.5f, _maxWanderTime = 3;
    float _minAttackRange = 2;
    float _maxAttackRange = 3;
    float _minBackawayTime = 0.25f, _maxBackawayTime = 0.5f;
    float _attackTellTime = 1;
    float _minAttackDelay = 2, _maxAttackDelay = 4;
    float _postAttackStun = 0.25f;
    EnemyState _state = EnemyState::Idle;
    // Squares of the ranges, taken once at creation: later edits of the ranges do not count.
    float _sqrMinDetectionRange = 0, _sqrMaxDetectionRange = 0, _sqrMinAttackRange = 0, _sqrMaxAttackRange = 0;
    float _timer = 0;
    float _wanderDir = 0;
    float _attackDelayTimer = 0;

    static constexpr float kLedgeProbeDepth = 0.15f;
    static constexpr float kObstacleProbeReach = 0.15f;

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    virtual void SetState(EnemyState state);
    bool CanSeePlayer() const;
    bool PlayerInRange(float sqrDist, bool flatten) const;

protected:
    virtual void UpdateIdle();
    virtual void UpdateWander();
    virtual bool DetectPlayer();
    virtual void UpdateChase();
    virtual void UpdateAttack();
    virtual void DetectJump(float dir, BaseActor* target);

private:
    BaseActor* player() const;
    float DirectionToPlayer() const;
    float Random(float min, float max) const;
};
