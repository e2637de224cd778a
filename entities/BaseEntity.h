#pragma once
// The base of every simulated thing: actors, usables, projectiles, pickups, spawners, floating
// texts. Entities never step themselves; Main walks s_allEntities and calls the Trigger hooks.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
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

// The passes of Main an entity's type has work in.
enum EntityPass : uint8_t {
    kUpdatePass = 1,  // ControlledUpdate or FirstUpdate
    kFixedUpdatePass = 2,
    kLateUpdatePass = 4,
    kAllEntityPasses = 7,
};

class BaseEntity;

// The entities in creation order, each with the passes its type overrides a hook of (EntityPass
// flags), found when it is registered. Most entities are pickups, usables and texts, with nothing
// to do in one pass or another: kept apart from the entities in one small array, the passes let
// Main's walks go by those without reading their memory.
class EntityRegistry {
public:
    size_t size() const { return entities_.size(); }
    bool empty() const { return entities_.empty(); }
    BaseEntity* operator[](size_t i) const { return entities_[i]; }
    std::vector<BaseEntity*>::const_iterator begin() const { return entities_.begin(); }
    std::vector<BaseEntity*>::const_iterator end() const { return entities_.end(); }
    uint8_t passes(size_t i) const { return passes_[i]; }

    void Add(BaseEntity* entity, uint8_t passes) {
        entities_.push_back(entity);
        passes_.push_back(passes);
    }
    // Its first entry goes; the entities after it move up one place.
    void Remove(const BaseEntity* entity);
    void clear() {
        entities_.clear();
        passes_.clear();
    }

private:
    std::vector<BaseEntity*> entities_;
    std::vector<uint8_t> passes_;
};

class BaseEntity : public engine::Component, public IShowHide {
public:
    // Read by everyone, written only by the entity.
    bool _initialized = false;
    // Beside each other: Main's update pass reads both of every entity it visits.
    bool _isAlive = false;
    bool _firstUpdate = true;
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

    static inline float FLICKER_TIME = 0.2f;
    // Every entity from its creation to its destruction, in creation order.
    static inline EntityRegistry s_allEntities;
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

    // The passes a type registered with REGISTER_ENTITY has work in; every pass for any other.
    static uint8_t PassesOf(std::type_index type);
    template <class T>
    struct PassRegistration {
        PassRegistration();
    };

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

private:
    static void RegisterPasses(std::type_index type, uint8_t passes);
};

// Derived from T only to name T's protected hooks: a hook still declared by BaseEntity is the
// empty one. A hook that cannot be named counts as work.
template <class T>
struct EntityPassProbe : T {
    static constexpr uint8_t Passes() {
        using Hook = void (BaseEntity::*)();
        uint8_t passes = 0;
        if constexpr (!requires { requires std::is_same_v<decltype(&EntityPassProbe::ControlledUpdate), Hook>; } ||
                      !requires { requires std::is_same_v<decltype(&EntityPassProbe::FirstUpdate), Hook>; })
            passes |= kUpdatePass;
        if constexpr (!requires { requires std::is_same_v<decltype(&EntityPassProbe::ControlledFixedUpdate), Hook>; })
            passes |= kFixedUpdatePass;
        if constexpr (!requires { requires std::is_same_v<decltype(&EntityPassProbe::ControlledLateUpdate), Hook>; })
            passes |= kLateUpdatePass;
        return passes;
    }
};

template <class T>
BaseEntity::PassRegistration<T>::PassRegistration() {
    static_assert(std::is_base_of_v<BaseEntity, T>);
    RegisterPasses(typeid(T), EntityPassProbe<T>::Passes());
}

// Put once in the .cpp of an entity type instead of REGISTER_COMPONENT: files can name it, and
// Main's passes know which of them it has work in.
#define REGISTER_ENTITY(Type)          \
    REGISTER_COMPONENT(Type);          \
    static const BaseEntity::PassRegistration<Type> s_entity_passes_##Type

// A scene state with three hooks that do nothing; kept for scenes that want one.
class BaseGameState : public engine::Component {
public:
    virtual void UpdateState() {}
    virtual void TransitionOut() {}
    virtual void TransitionIn() {}
};
