#pragma once
// An entity with a dynamic body that walks by force under a speed limit, tests for ground with a
// short circle cast, jumps in counted series, glides, drops through one-way platforms and faces
// where it walks. Controllers steer it only through these operations; the work happens in the
// physics step that Main's fan-out runs.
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
    float _stunTimer = 0;
    float _invulTime = 0.25f;
    float _invulTimer = 0;
    BaseWeapon* _weapon = nullptr;
    BaseUsable* _ability = nullptr;
    engine::Ref<DialogUI> _dialogUI;
    DialogData* _dialogData = nullptr;
    DropTable* _dropTable = nullptr;
    float _landSfxVolume = 1;
    std::vector<engine::AudioClip*> _landSfx;
    float _liftSfxVolume = 1;
    std::vector<engine::AudioClip*> _liftSfx;
    std::set<engine::Collider*> _fallThroughTiles;

    bool _isStunned() const { return _stunTimer > 0; }
    bool _isInvul() const { return _invulTimer > 0; }

    void Reflect(engine::FieldReader& r) override;

    virtual void Move(float dir);
    virtual void Face(float dir) { _facingDir = dir; }
    virtual void Jump();
    virtual void JumpHold(bool held) { _jumpHeld = held; }
    virtual void DropDown();
    virtual void UpdateFacing();
    virtual void Stun(float time) { _stunTimer += time; }
    virtual void AddBaseAtk(int amount) { _baseAtk += amount; }
    // A line chosen by the actor's dialog data, or a given text, in the actor's bubble.
    virtual void ShowDialog();
    void ShowDialog(const std::string& text);

    // The ground test's shape, shared with tests and tools.
    static constexpr float kGroundCastRadius = 0.25f;
    static constexpr float kGroundCastStart = 0.5f;
    static constexpr float kGroundCastDistance = 0.65f;
    static constexpr float kGroundBrake = 0.75f;
    static constexpr float kDropThroughTime = 1.0f;

protected:
    void Init() override;
    void ControlledFixedUpdate() override;
    void ControlledLateUpdate() override { UpdateFacing(); }
};
