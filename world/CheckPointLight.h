#pragma once
// The lamp of a checkpoint: dark until the hero has reached it on this way over the course, lit
// after, so the player can see where the checkpoint key will take them. A respawn at the start
// of the course puts every lamp but the start's out again.
#include "platform/core/object.h"

namespace engine { class SpriteRenderer; struct Sprite; }
class CheckPointTrigger;

class CheckPointLight : public engine::Component {
public:
    engine::Ref<CheckPointTrigger> _checkPoint;
    engine::Ref<engine::SpriteRenderer> _renderer;
    engine::Sprite* _unlitSprite = nullptr;
    engine::Sprite* _litSprite = nullptr;
    bool _lit = false;

    void Reflect(engine::FieldReader& r) override;
    void OnUpdate() override;
};
