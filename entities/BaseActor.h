#pragma once
// An entity with a dynamic body that walks. Movement, vitals and death arrive with the actor work.
#include "entities/BaseEntity.h"

class BaseActor : public BaseEntity {
public:
    bool _isGrounded = false;
    float _facingDir = 0;
    float _moveDir = 0;

    virtual void Move(float dir) { _moveDir = dir; }
    void Reflect(FieldReader& r) override;
};
