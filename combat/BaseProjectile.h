#pragma once
// A weapon that flies. It comes from the entity pool, is launched with a velocity on a chosen
// layer, hurts the first actor it may damage other than its owner and then dies, and dies anyway
// when its lifetime runs out. A deflecting weapon turns it: it changes colour, changes sides
// (owner and layer) and flies back at the one who shot it. Every projectile goes with the scene.
#include "combat/BaseWeapon.h"
#include "platform/core/math.h"

namespace engine { class TrailRenderer; }
namespace engine { class SpriteRenderer; }

class BaseProjectile : public BaseWeapon {
public:
    float _lifeTime = 5;
    float _lifeTimer = 0;  // 0 or less: no countdown
    bool _canBeDeflected = false;
    engine::Ref<engine::TrailRenderer> _trail;
    // Materials are tints multiplied into the renderer's and the trail's colours.
    engine::Color _defaultMaterial{1, 1, 1, 1};
    engine::Color _deflectedMaterial{1, 1, 1, 1};
    engine::Ref<engine::SpriteRenderer> _renderer;

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void OnDestroy() override;

    // Restarts it as a fresh shot; LaunchProjectile calls this before sending it off.
    void Use() override;
    void DealDamage(BaseActor* target, engine::Collider* collider) override;
    // `force` is the new velocity, not an impulse.
    virtual void LaunchTowards(engine::Vec3 force, int layer);
    virtual void Deflect(BaseActor* deflector, float force, int layer);
    void OnSceneChanged();

    // The layer its collider flies on.
    int colliderLayer() const;

protected:
    void Init() override;
    void ControlledUpdate() override;
    void Revive() override;
    void Kill() override;

private:
    void SetMaterial(engine::Color tint);
};
