#pragma once
// placeholder until the animation work lands
#include "platform/object.h"
class SpriteAnimator : public Component {
public:
    bool _isGrounded = false;
    float _moveSpeed = 0;
};
#include <string>
int AnimationNameHash(const std::string& name);
