#pragma once
// The base of every simulated thing: actors, usables, projectiles, pickups, spawners, floating
// texts. Entities never step themselves; Main walks s_allEntities and calls the Trigger hooks.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "entities/IShowHide.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine { class RigidBody; }
namespace engine { struct Collider; }
namespace engine { class SpriteRenderer; }
class SpriteAnimator;
namespace engine { struct AudioClip; }
class EntityTemplate;

class BaseEntity : public engine::Component, public IShowHide {
public:
    // Read by everyone, written only by the entity.
    bool _initialized = false;
    bool _isAlive = false;
    std::string _template;  // the entity template this came from; empty when placed in a scene
    engine::Ref<engine::GameObject> _model;
    engine::Ref<engine::RigidBody> _rigidBody;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::SpriteRenderer> _sprite;
    engine::Ref<SpriteAnimator> _animator;
    int _maxHP = -1;
    int _hp = -1;
    float _deathVolume = 0.5f;
    float _onDamageVolume = 0.3f;
    std::vector<engine::AudioClip*> _deathSounds;
    std::vector<engine::AudioClip*> _onDamageSounds;
    engine::Ref<BaseEntity> _sourceOfDeath;
    std::map<int, bool> _animParamCache;
    bool _firstUpdate = true;

    static inline float FLICKER_TIME = 0.2f;
    // Every entity from its creation to its destruction, in creation order.
    static inline std::vector<BaseEntity*> s_allEntities;
    static const int ANIM_ID_DEATH;

    void Reflect(engine::FieldReader& r) override;

    // Engine hooks: registration, and leaving the registry.
    void OnCreate() override;
    void OnDestroy() override;

    void TriggerInit();
    void TriggerRevive();
    void TriggerKill();
    // Inline: Main calls them for every entity in every pass, and most pooled ones are dead.
    void TriggerUpdate() {
        if (!_isAlive) return;
        if (_firstUpdate) RunFirstUpdate();
        ControlledUpdate();
    }
    void TriggerFixedUpdate() {
        if (_isAlive) ControlledFixedUpdate();
    }
    void TriggerLateUpdate() {
        if (_isAlive) ControlledLateUpdate();
    }

    virtual bool WillDie(int damageAmount);
    virtual void Heal(int amount);
    virtual void TakeDamage(int amount, BaseEntity* source, bool playDeathSound);
    virtual void OnDeath();

    void Show(bool instant) override;
    void Hide(bool instant) override;

    void DelayCall(std::function<void()> action, float delay);
    virtual void Flicker(float duration);

    int hp() const { return _hp; }

protected:
    virtual void Init();
    virtual void Revive();
    virtual void Kill();
    virtual void FirstUpdate() {}
    void RunFirstUpdate();
    virtual void ControlledUpdate() {}
    virtual void ControlledFixedUpdate() {}
    virtual void ControlledLateUpdate() {}
    engine::Routine HandleDelayCall(std::function<void()> action, float delay);
    virtual engine::Routine HandleFlicker(float duration);
    virtual void SetAlpha(float a);
};

// A scene state with three hooks that do nothing; kept for scenes that want one.
class BaseGameState : public engine::Component {
public:
    virtual void UpdateState() {}
    virtual void TransitionOut() {}
    virtual void TransitionIn() {}
};
