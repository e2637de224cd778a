#pragma once
// Decorations that move their object locally every frame: a restless random shake, and a bounce
// on the parent's origin that never dips below it.
#include "platform/core/math.h"
#include "platform/core/object.h"

class Shaker : public engine::Component {
public:
    float _shakeIntensity = 2;
    engine::Vec3 _origin{};

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void OnUpdate() override;
};

class Bobble : public engine::Component {
public:
    float _bobbleHeight = 0.1f;
    float _bobbleSpeed = 10;
    float _bobbleOffset = 0;
    bool _randomizeOffset = true;

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void OnUpdate() override;
};
