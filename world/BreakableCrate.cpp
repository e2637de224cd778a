/*
 * Leaves damage and death to BaseActor and plays the crate's own animation after each.
 */
#include "world/BreakableCrate.h"

#include "entities/SpriteAnimator.h"
#include "platform/content/content.h"

REGISTER_COMPONENT(BreakableCrate);

void BreakableCrate::Reflect(engine::FieldReader& r) {
    BaseActor::Reflect(r);
    r("_hurtAnim", _hurtAnim);
    r("_deathAnim", _deathAnim);
}

void BreakableCrate::TakeDamage(int amount, BaseEntity* source, bool playDeathSound) {
    BaseActor::TakeDamage(amount, source, playDeathSound);
    // A crate with no hit points left skips the hurt animation, which would otherwise replace the
    // death animation.
    if (_hp > 0)
        if (SpriteAnimator* animator = _animator.get()) animator->Play(_hurtAnim, true);
}

void BreakableCrate::Kill() {
    BaseActor::Kill();
    if (SpriteAnimator* animator = _animator.get()) animator->Play(_deathAnim, true);
}
