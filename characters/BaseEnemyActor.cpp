#include "characters/BaseEnemyActor.h"

#include <algorithm>
#include <cmath>

#include "entities/GameplayUtils.h"
#include "entities/PlayerActor.h"
#include "entities/SpriteAnimator.h"
#include "platform/content/content.h"
#include "platform/physics/physics.h"

REGISTER_COMPONENT(BaseEnemyActor);

void BaseEnemyActor::Reflect(engine::FieldReader& r) {
    BaseActor::Reflect(r);
    r("_hasTouchDamage", _hasTouchDamage);
    r("_hurtAnim", _hurtAnim);
    r("_deathAnim", _deathAnim);
}

void BaseEnemyActor::OnCreate() {
    BaseActor::OnCreate();
    _enemyActors.push_back(this);
}

void BaseEnemyActor::OnDestroy() {
    BaseActor::OnDestroy();
    auto it = std::find(_enemyActors.begin(), _enemyActors.end(), this);
    if (it != _enemyActors.end()) _enemyActors.erase(it);
}

void BaseEnemyActor::OnContactBegin(const engine::Contact& contact) { TouchDamage(contact.otherCollider); }

void BaseEnemyActor::OnContactStay(const engine::Contact& contact) { TouchDamage(contact.otherCollider); }

void BaseEnemyActor::TouchDamage(engine::Collider* other) {
    // A dying enemy lingers while it shrinks; it is no longer a danger.
    if (!_hasTouchDamage || !_isAlive || _invulTimer > 0 || !other) return;
    PlayerActor* player = other->gameObject().GetComponentInParent<PlayerActor>();
    if (!player || !player->CanTakeDamage()) return;
    // The hero's own body, not its sword: the blade is a body of its own under the hero, and
    // its touch is a strike, not the hero walking into the enemy.
    if (other->attachedRigidbody() != player->_rigidBody.get()) return;
    player->TakeDamage(_baseAtk, this, true);
    engine::Vec3 away = player->transform().position() - transform().position();
    GameplayUtils::Push(player, away, kTouchPush, kTouchUpPush, false, true);
}

void BaseEnemyActor::TakeDamage(int amount, BaseEntity* source, bool playDeathSound) {
    BaseActor::TakeDamage(amount, source, playDeathSound);
    if (_hp > 0 && !_hurtAnim.empty())
        if (SpriteAnimator* animator = _animator.get()) animator->Play(_hurtAnim, true);
}

void BaseEnemyActor::Kill() {
    BaseActor::Kill();
    if (!_deathAnim.empty())
        if (SpriteAnimator* animator = _animator.get()) animator->Play(_deathAnim, true);
}

void BaseEnemyActor::UpdateFacing() {
    engine::GameObject* model = _model.get();
    if (!model) {
        BaseActor::UpdateFacing();
        return;
    }
    engine::Transform& t = model->transform();
    engine::Vec3 s = t.localScale();
    float x = _facingDir < 0 ? -std::fabs(s.x) : std::fabs(s.x);
    // Only a real turn touches the scale: every change of it rebuilds the colliders below.
    if (x != s.x) t.SetLocalScale({x, s.y, s.z});
}
