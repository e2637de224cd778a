#pragma once
// An entity with a dynamic body that walks. Movement, vitals and death arrive with the actor work.
#include "entities/BaseEntity.h"

class BaseWeapon;

class BaseActor : public BaseEntity {
public:
    bool _isGrounded = false;
    float _maxMp = 100;
    float _mp = 0;
    int _baseAtk = 0;
    BaseWeapon* _weapon = nullptr;
    float _facingDir = 0;
    float _moveDir = 0;

    virtual void Move(float dir) { _moveDir = dir; }
    void Reflect(FieldReader& r) override;
};
