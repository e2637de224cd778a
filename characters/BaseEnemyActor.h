#pragma once
// The actor of every enemy: it is on the class-wide list of enemies, and one with touch damage
// hurts and throws back the hero whenever their bodies touch. Its brain is BaseEnemyController.
// An enemy mirrors its whole model to face, so the weapons under the model turn with it.
#include <string>
#include <vector>

#include "entities/BaseActor.h"

class BaseEnemyActor : public BaseActor {
public:
    bool _hasTouchDamage = false;
    // Played on a hit it survives, and when it dies (empty: none).
    std::string _hurtAnim;
    std::string _deathAnim;

    // The living enemy actors, in creation order; no other rule reads it.
    static inline std::vector<BaseEnemyActor*> _enemyActors;

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void OnDestroy() override;
    void OnContactBegin(const engine::Contact& contact) override;
    void OnContactStay(const engine::Contact& contact) override;
    void TakeDamage(int amount, BaseEntity* source, bool playDeathSound) override;
    void UpdateFacing() override;

    static constexpr float kTouchPush = 5;
    static constexpr float kTouchUpPush = 5;

protected:
    void Kill() override;

private:
    void TouchDamage(engine::Collider* other);
};
