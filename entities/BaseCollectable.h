#pragma once
// Things the hero picks up by touching them. A pickup rises and shrinks for a moment; only when
// that ends does the item take effect and vanish. A collectable is never killed, so the pool
// never hands a collected one out again.
#include <vector>

#include "entities/AbilityId.h"
#include "entities/BaseEntity.h"

class BaseCollectable : public BaseEntity {
public:
    std::vector<engine::AudioClip*> _collectSfx;
    bool _collected = false;

    static constexpr float kRiseHeight = 1.75f;
    static constexpr float kRiseTime = 0.33f;

    void Reflect(engine::FieldReader& r) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnContactBegin(const engine::Contact& contact) override;

    virtual void Collect();
    // The rise and shrink; `instant` is ignored.
    void Hide(bool instant) override;
    void OnCollectComplete();

protected:
    virtual void Activate() {}
    void TouchedBy(engine::Collider* other);
};

// Unlocks an ability; one the player already has is never seen.
class AbilityUnlock : public BaseCollectable {
public:
    AbilityId _ability = AbilityId::Undefined;

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    bool Unlocked() const;

protected:
    void Activate() override;
};

class MoneyItem : public BaseCollectable {
public:
    int _value = 0;

    void Reflect(engine::FieldReader& r) override;

protected:
    void Activate() override;
};

// Hit points, mana and potions at once; the floating text lists what it gave.
class RecoveryItem : public BaseCollectable {
public:
    int _hpRecoveryAmount = 0;
    float _mpRecoveryAmount = 0;
    int _potionsCount = 0;

    void Reflect(engine::FieldReader& r) override;
    // The floating text: one line per amount above 0, in the order HP, MP, potions.
    static std::string RecoveryText(int hp, float mp, int potions);

protected:
    void Activate() override;
};

// Raises maxima for good; each grow refills what it raises.
class StatIncreaseItem : public BaseCollectable {
public:
    int _maxHp = 0;
    int _maxMp = 0;
    int _baseAtk = 0;
    int _maxPotions = 0;

    void Reflect(engine::FieldReader& r) override;

protected:
    void Activate() override;
};
