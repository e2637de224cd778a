#pragma once
// An entity with a dynamic body that walks by force under a speed limit, tests for ground with a
// short circle cast, jumps in counted series, glides, drops through one-way platforms and faces
// where it walks. Controllers steer it only through these operations; the work happens in the
// physics step that Main's fan-out runs. It also has mana, takes hits (stun, a moment of
// invulnerability), dies with a shrinking flourish and leaves its loot behind.
#include <set>
#include <string>
#include <vector>

#include "entities/BaseEntity.h"

class BaseWeapon;
class BaseUsable;
class DialogUI;
class DialogData;
class DropTable;

class BaseActor : public BaseEntity {
public:
    bool _isGrounded = false;
    float _maxMp = 100;
    float _mpRegenRate = 50;
    float _mpRegenDelay = 1;
    float _mp = 0;
    float _mpRegenDelayTimer = 0;
    // With the mana above, all that the update of every frame reads, in one place.
    float _stunTimer = 0;
    float _invulTimer = 0;
    int _baseAtk = 0;
    float _moveForce = 10;
    float _maxMoveSpeed = 10;
    float _maxSpeedMultiplier = 1;
    bool _faceMoveDir = true;
    float _moveDir = 0;
    float _facingDir = 0;
    std::vector<float> _jumpForces{8};
    float _jumpQueueCancelTime = 0.1f;
    int _maxNumJumps = 1;
    float _jumpHoldForce = 1;
    int _jumpCount = 0;
    bool _jumpQueued = false;
    float _jumpQueueCancelTimer = 0;
    float _maxJumpHoldTime = 0.5f;
    bool _jumpHeld = false;
    float _jumpHoldTimer = 0;
    bool _canGlide = false;
    float _glideMaxFallVel = 0.25f;
    float _facingLerpRate = 10;
    float _damageStunTime = 0.25f;
    float _invulTime = 0.25f;
    engine::Ref<BaseWeapon> _weapon;
    engine::Ref<BaseUsable> _ability;
    engine::Ref<DialogUI> _dialogUI;
    DialogData* _dialogData = nullptr;  // shared data assets, owned by the content store
    DropTable* _dropTable = nullptr;
    float _landSfxVolume = 1;
    std::vector<engine::AudioClip*> _landSfx;
    float _liftSfxVolume = 1;
    std::vector<engine::AudioClip*> _liftSfx;
    std::set<engine::Collider*> _fallThroughTiles;
    int8_t _flipShown = -1;  // what UpdateFacing last gave the sprite's flipX: -1 nothing yet, 0 or 1

    bool _isStunned() const { return _stunTimer > 0; }
    bool _isInvul() const { return _invulTimer > 0; }

    void Reflect(engine::FieldReader& r) override;

    virtual void Move(float dir);
    virtual void Face(float dir) { _facingDir = dir; }
    virtual void Jump();
    virtual void JumpHold(bool held) { _jumpHeld = held; }
    virtual void DropDown();
    virtual void UpdateFacing();
    // Vitals. The damage rule does not look at invulnerability: callers that respect it ask
    // CanTakeDamage first.
    void TakeDamage(int amount, BaseEntity* source, bool playDeathSound) override;
    virtual bool CanTakeDamage() const { return _isAlive && _invulTimer <= 0; }
    virtual void Stun(float time) { _stunTimer += time; }  // stuns add up
    virtual void AddMp(float amount);
    virtual bool HasEnoughMP(float amount) const { return amount == 0 || amount <= _mp; }
    virtual void ConsumeMp(float amount);
    virtual void AddMaxHp(int amount);
    virtual void AddMaxMp(float amount);
    virtual void AddBaseAtk(int amount) { _baseAtk += amount; }
    virtual void SetAbility(BaseUsable* ability);
    // Queue a use of the weapon or the ability; without one, nothing happens.
    virtual void Attack();
    virtual void UseAbility();
    // Spawns the loot of the drop table around the collider's centre and throws it up.
    void HandleDrops();
    // A line chosen by the actor's dialog data, or a given text, in the actor's bubble.
    virtual void ShowDialog();
    void ShowDialog(const std::string& text);

    // The ground test's shape, shared with tests and tools.
    static constexpr float kGroundCastRadius = 0.25f;
    static constexpr float kGroundCastStart = 0.5f;
    static constexpr float kGroundCastDistance = 0.65f;
    static constexpr float kGroundBrake = 0.75f;
    static constexpr float kDropThroughTime = 1.0f;

    // The death sequence lasts this long before the particles, the loot and OnDeathComplete.
    static constexpr float kDeathPunchTime = 0.25f;
    static constexpr float kDeathShrinkTime = 0.25f;

protected:
    void Init() override;
    void Revive() override;
    void Kill() override;
    virtual void OnDeathComplete() {}
    void ControlledUpdate() override;
    void ControlledFixedUpdate() override;
    void ControlledLateUpdate() override { UpdateFacing(); }
};
