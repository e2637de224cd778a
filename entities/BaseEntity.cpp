/*
 * Keeps the life cycle and the hit points that entities share. OnCreate registers the entity with
 * the passes found for its type and then initialises it; OnDestroy takes it out again. Lethal
 * damage runs from TakeDamage through OnDeath to Kill, which here just clears the alive flag and
 * leaves the object in place. Delays and flicker run as routines started on the entity.
 */
#include "entities/BaseEntity.h"

#include <algorithm>
#include <unordered_map>

#include "audio/AudioManager.h"
#include "entities/SpriteAnimData.h"
#include "entities/SpriteAnimator.h"
#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"

REGISTER_ENTITY(BaseEntity);
REGISTER_COMPONENT(BaseGameState);

const int BaseEntity::ANIM_ID_DEATH = AnimNameHash("death");

void BaseEntity::Reflect(engine::FieldReader& r) {
    r("_model", _model);
    r("_rigidBody", _rigidBody);
    r("_collider", _collider);
    r("_sprite", _sprite);
    r("_animator", _animator);
    r("_maxHP", _maxHP);
    r("_hp", _hp);
    r("_deathVolume", _deathVolume);
    r("_onDamageVolume", _onDamageVolume);
    r("_deathSounds", _deathSounds);
    r("_onDamageSounds", _onDamageSounds);
}

namespace {
// Filled while the program starts, read as entities are made.
std::unordered_map<std::type_index, uint8_t>& PassTable() {
    static std::unordered_map<std::type_index, uint8_t> table;
    return table;
}
}  // namespace

void BaseEntity::RegisterPasses(std::type_index type, uint8_t passes) { PassTable()[type] = passes; }

// The lookup is by exact type: a derived class does not inherit its base's entry, and without one
// of its own it gets every pass, so no hook is skipped.
uint8_t BaseEntity::PassesOf(std::type_index type) {
    auto it = PassTable().find(type);
    return it == PassTable().end() ? uint8_t{kAllEntityPasses} : it->second;
}

void EntityRegistry::Remove(const BaseEntity* entity) {
    auto it = std::find(entities_.begin(), entities_.end(), entity);
    if (it == entities_.end()) return;
    // Goes first because the index comes from `it`, which the erase below invalidates. Both arrays
    // must keep the same length and order.
    passes_.erase(passes_.begin() + (it - entities_.begin()));
    entities_.erase(it);
}

void BaseEntity::OnCreate() {
    s_allEntities.Add(this, PassesOf(typeid(*this)));
    if (!_initialized) Init();
}

void BaseEntity::OnDestroy() { s_allEntities.Remove(this); }

void BaseEntity::TriggerInit() {
    if (!_initialized) Init();
}

void BaseEntity::TriggerRevive() {
    if (!_isAlive) Revive();
}

void BaseEntity::TriggerKill() {
    if (_isAlive) Kill();
}

void BaseEntity::Init() {
    // Revive overrides run before the references below are filled in, so they can count only on
    // those set from data.
    if (!_isAlive) Revive();
    _initialized = true;
    engine::GameObject& go = gameObject();
    // References already set are kept; the search fills just the empty ones.
    if (!_sprite) _sprite.Reset(go.GetComponentInChildren<engine::SpriteRenderer>(true));
    if (!_animator) _animator.Reset(go.GetComponentInChildren<SpriteAnimator>(true));
    if (!_rigidBody) _rigidBody.Reset(go.GetComponentInChildren<engine::RigidBody>(true));
    if (!_collider) _collider.Reset(go.GetComponentInChildren<engine::Collider>(true));
}

void BaseEntity::Revive() {
    _isAlive = true;
    // Replaces any _hp read from data. With the default maximum of -1, Heal and TakeDamage both do
    // nothing.
    _hp = _maxHP;
}

void BaseEntity::Kill() { _isAlive = false; }

void BaseEntity::RunFirstUpdate() {
    _firstUpdate = false;
    FirstUpdate();
}

// Damage equal to the hit points kills, as in TakeDamage: 5 against 5 leaves 0.
bool BaseEntity::WillDie(int damageAmount) { return damageAmount >= _hp; }

void BaseEntity::Heal(int amount) {
    // With 8 of 10, healing 5 gives 10. At 0 nothing happens; coming back takes Revive.
    if (_hp > 0) _hp = std::min(_hp + amount, _maxHP);
}

void BaseEntity::TakeDamage(int amount, BaseEntity* source, bool playDeathSound) {
    if (_hp <= 0) return;
    _hp -= amount;
    if (_hp > 0) {
        if (AudioManager::Instance) AudioManager::Instance->PlayOneShot(_onDamageSounds, _onDamageVolume);
        return;
    }
    _hp = 0;
    // Stored before OnDeath, so that overrides of it and of Kill can read the source.
    _sourceOfDeath.Reset(source);
    if (playDeathSound && AudioManager::Instance) AudioManager::Instance->PlayOneShot(_deathSounds, _deathVolume);
    OnDeath();
}

void BaseEntity::OnDeath() {
    if (_isAlive) Kill();
}

void BaseEntity::Show(bool) { gameObject().SetActive(true); }

void BaseEntity::Hide(bool) { gameObject().SetActive(false); }

void BaseEntity::DelayCall(std::function<void()> action, float delay) {
    engine::StartRoutine(this, HandleDelayCall(std::move(action), delay));
}

// The parameters are taken by value because the routine outlives the call that started it.
engine::Routine BaseEntity::HandleDelayCall(std::function<void()> action, float delay) {
    co_await engine::WaitSeconds{delay};
    if (action) action();
}

void BaseEntity::Flicker(float duration) {
    if (!_sprite) return;
    engine::StartRoutine(this, HandleFlicker(duration));
}

engine::Routine BaseEntity::HandleFlicker(float duration) {
    float remaining = duration;
    bool visible = true;
    float flickerTimer = 0;
    for (;;) {
        if (remaining <= 0) {
            // The time may run out in a hidden phase, so the sprite is made opaque before leaving.
            SetAlpha(1);
            co_return;
        }
        float dt = engine::DeltaTime();
        remaining -= dt;
        flickerTimer += dt;
        // At 0.2 seconds per phase, a duration of 0.5 shows the sprite, hides it from about 0.2
        // and shows it again from about 0.4.
        if (flickerTimer >= FLICKER_TIME) {
            visible = !visible;
            flickerTimer = 0;
        }
        SetAlpha(visible ? 1.0f : 0.0f);
        co_await engine::WaitEndOfFrame{};
    }
}

void BaseEntity::SetAlpha(float a) {
    if (engine::SpriteRenderer* s = _sprite.get()) s->color.a = a;
}
