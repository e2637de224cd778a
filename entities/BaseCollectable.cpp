/*
 * Turns a touch by the player into a one-time effect, in two stages. TouchedBy filters the
 * collider, then Collect latches, gives feedback and starts the tweens of Hide. When the shrinking
 * ends, OnCollectComplete runs the item's own Activate and destroys the object. Items reach the
 * player through PlayerController's instance and check it for null each time.
 */
#include "entities/BaseCollectable.h"

#include <sstream>

#include "audio/AudioManager.h"
#include "entities/ParticleManager.h"
#include "entities/PlayerActor.h"
#include "entities/TextDoober.h"
#include "platform/app/engine.h"
#include "platform/content/content.h"
#include "platform/core/tween.h"
#include "platform/physics/physics.h"
#include "player/PlayerController.h"

REGISTER_ENTITY(BaseCollectable);
REGISTER_ENTITY(AbilityUnlock);
REGISTER_ENTITY(MoneyItem);
REGISTER_ENTITY(RecoveryItem);
REGISTER_ENTITY(StatIncreaseItem);

namespace {
// Null without a controller as well as when the controller has no actor, so callers need a single
// check.
PlayerActor* Player() {
    PlayerController* pc = PlayerController::Instance;
    return pc ? pc->_playerActor.get() : nullptr;
}
}  // namespace

void BaseCollectable::Reflect(engine::FieldReader& r) {
    BaseEntity::Reflect(r);
    r("_collectSfx", _collectSfx);
}

void BaseCollectable::OnTriggerEnter(engine::Collider& other) { TouchedBy(&other); }

void BaseCollectable::OnContactBegin(const engine::Contact& contact) { TouchedBy(contact.otherCollider); }

// Looks up through the parents, so a collider on a child object of the player counts too.
void BaseCollectable::TouchedBy(engine::Collider* other) {
    if (other && other->gameObject().GetComponentInParent<PlayerActor>()) Collect();
}

void BaseCollectable::Collect() {
    // One touch can be reported more than once, by trigger and by contact or by several colliders;
    // only the first passes.
    if (_collected) return;
    _collected = true;
    if (ParticleManager* particles = ParticleManager::Instance) particles->EmitHealParticles(transform().position(), 10);
    if (AudioManager* audio = AudioManager::Instance) audio->PlayOneShot(_collectSfx, 1);
    Hide(false);
}

void BaseCollectable::Hide(bool) {
    // The rise is the tween's, not the physics': the item stops being a body the hero bumps into.
    if (engine::RigidBody* body = _rigidBody.get()) {
        body->SetBodyType(engine::RigidBodyType::Kinematic);
        // A kinematic body still moves by its velocity, so what is left of it would pull against
        // the tween.
        body->SetVelocity({0, 0});
    }
    if (engine::Collider* c = _collider.get()) c->SetEnabled(false);
    engine::TweenService& tweens = engine::Current().tweens();
    // Comes before the new tweens, so that an older one on this object does not compete with them
    // for position or scale.
    tweens.Cancel(&gameObject(), false);
    engine::Transform& t = transform();
    tweens.Move(t, t.position() + engine::Vec3{0, kRiseHeight, 0}, kRiseTime).SetEase(engine::Ease::InOutBack);
    // The object may be gone before the 0.33 seconds are over. The callback therefore holds a
    // reference it can test instead of a bare this.
    engine::Ref<BaseCollectable> self(this);
    tweens.Scale(t, {0.01f, 0.01f, 0.01f}, kRiseTime).SetEase(engine::Ease::InOutBack).OnComplete([self] {
        if (BaseCollectable* c = self.get()) c->OnCollectComplete();
    });
}

void BaseCollectable::OnCollectComplete() {
    // Activate reads the item's fields, so it has to run before the object is destroyed.
    Activate();
    engine::Current().Destroy(&gameObject());
}

// ---------------------------------------------------------------- the items

void AbilityUnlock::Reflect(engine::FieldReader& r) {
    BaseCollectable::Reflect(r);
    r("_ability", _ability);
}

void AbilityUnlock::OnCreate() {
    // Tested before the base OnCreate, so an item that is not wanted is neither registered nor
    // initialised. The OnDestroy that follows copes with this: the registry's Remove ignores an
    // entity it does not hold.
    if (Unlocked()) {
        engine::Current().Destroy(&gameObject());
        return;
    }
    BaseCollectable::OnCreate();
}

// False without a controller, in which case the item stays in the scene.
bool AbilityUnlock::Unlocked() const {
    PlayerController* pc = PlayerController::Instance;
    return pc && pc->HasAbility(_ability);
}

void AbilityUnlock::Activate() {
    if (PlayerController* pc = PlayerController::Instance) pc->UnlockAbility(_ability);
}

void MoneyItem::Reflect(engine::FieldReader& r) {
    BaseCollectable::Reflect(r);
    r("_value", _value);
}

void MoneyItem::Activate() {
    PlayerController* pc = PlayerController::Instance;
    if (!pc) return;
    pc->AddMoney(_value);
    PlayerActor* player = Player();
    // The money is already added here; only the text needs the actor, for its position.
    if (TextDooberManager* doobers = TextDooberManager::Instance; doobers && player)
        doobers->ThrowDoober("+$" + std::to_string(_value), player->transform().position(),
                             {1, 0.92156863f, 0.015686275f, 1}, 0.5f, 0.5f);
}

void RecoveryItem::Reflect(engine::FieldReader& r) {
    BaseCollectable::Reflect(r);
    r("_hpRecoveryAmount", _hpRecoveryAmount);
    r("_mpRecoveryAmount", _mpRecoveryAmount);
    r("_potionsCount", _potionsCount);
}

// Amounts of 0 or less leave no line: 10, 2.5 and 0 give "+10 HP" and "+2.5 MP" on two lines.
std::string RecoveryItem::RecoveryText(int hp, float mp, int potions) {
    std::vector<std::string> parts;
    if (hp > 0) parts.push_back("<color=#00FF00>+" + std::to_string(hp) + " HP</color>");
    if (mp > 0) {
        std::ostringstream general;  // 25 shows as 25, 2.5 as 2.5
        general << mp;
        parts.push_back("<color=#0000FF>+" + general.str() + " MP</color>");
    }
    if (potions > 0) parts.push_back("<color=#FFFFFF>+" + std::to_string(potions) + " potions</color>");
    std::string text;
    // The line break goes before every part but the first, so the text never ends in one, and
    // without parts it is empty.
    for (size_t i = 0; i < parts.size(); ++i) text += (i ? "\n" : "") + parts[i];
    return text;
}

void RecoveryItem::Activate() {
    // Potions belong to the controller and are added even when there is no actor; hit points and
    // mana need the actor.
    if (PlayerController* pc = PlayerController::Instance) pc->AddPotions(_potionsCount);
    PlayerActor* player = Player();
    if (!player) return;
    player->Heal(_hpRecoveryAmount);
    player->AddMp(_mpRecoveryAmount);
    if (TextDooberManager* doobers = TextDooberManager::Instance)
        doobers->ThrowDoober(RecoveryText(_hpRecoveryAmount, _mpRecoveryAmount, _potionsCount),
                             player->transform().position(), {1, 1, 1, 1}, 0.5f, 0.5f);
}

void StatIncreaseItem::Reflect(engine::FieldReader& r) {
    BaseCollectable::Reflect(r);
    r("_maxHp", _maxHp);
    r("_maxMp", _maxMp);
    r("_baseAtk", _baseAtk);
    r("_maxPotions", _maxPotions);
}

// The actor holds health, mana and attack, the controller the potion limit. Each half is applied
// if its own target exists.
void StatIncreaseItem::Activate() {
    if (PlayerActor* player = Player()) {
        player->AddMaxHp(_maxHp);
        player->AddMaxMp(static_cast<float>(_maxMp));
        player->AddBaseAtk(_baseAtk);
    }
    if (PlayerController* pc = PlayerController::Instance) pc->AddMaxPotions(_maxPotions);
}
