#pragma once
// The player's long sword: a body of its own on a motorised hinge. Held sword controls drive the
// motor; pressed against the terrain, the turning blade levers the hero. It grows one length at
// the end of each stage: longer, heavier, with its centre of mass further out.
#include <vector>

#include "platform/core/object.h"

namespace engine { class HingeJoint; }
namespace engine { class SpriteRenderer; }
namespace engine { class ParticleEmitter; }
namespace engine { struct Sprite; }
namespace engine { struct AudioClip; }

class Sword : public engine::Component {
public:
    engine::Ref<engine::HingeJoint> _swordJoint;
    engine::Ref<engine::Transform> _model;
    engine::Ref<engine::Transform> _end;
    float _swordGrowthIncrement = 1.1f;
    float _swordMassIncrement = 0.25f;
    float _graphicShiftIncrement = 0.05f;
    float _lastFormIncrement = 1.2f;
    float _lastFormGraphicShift = 0.05f;
    engine::Ref<engine::SpriteRenderer> _swordSpriteRenderer;
    std::vector<engine::Sprite*> _swordSprites;
    engine::Ref<engine::ParticleEmitter> _scrapParticles;
    float _hitVolume = 0.5f;
    float _hitSFXDelay = 0.25f;
    std::vector<engine::AudioClip*> _hitSfx;
    int _length = 0;
    float _hitSFXTimer = 0;

    int formCount() const { return static_cast<int>(_swordSprites.size()); }
    bool isLastForm() const { return _length >= formCount() - 1; }

    void Reflect(engine::FieldReader& r) override;
    void OnUpdate() override;
    void OnContactBegin(const engine::Contact& contact) override;
    void OnContactStay(const engine::Contact& contact) override;
    void OnContactEnd(const engine::Contact& contact) override;

    void Grow();
    void Shrink();
    void UpdateSwordState();
    void SetMotorSpeed(float speed);

    // How the blade of `length` is drawn: stretched along it, its picture shifted out along it,
    // and the picture itself. The ghost draws the best run's blade with these too.
    float BladeScale(int length) const;
    float GraphicShift(int length) const;
    engine::Sprite* BladeSprite(int length) const;

private:
    void ApplyScale();
    float mass() const;
    void SetMass(float mass);
};
