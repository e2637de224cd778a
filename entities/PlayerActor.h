#pragma once
// The player's actor. It moves, takes damage and dies like any actor; every change of its hit
// points, mana, maxima and attack is told to the event hub, which the HUD listens to. Events carry
// the amount asked for; listeners read the current values here.
#include "entities/BaseActor.h"

class PlayerActor : public BaseActor {
public:
    float _respawnDelay = 0.5f;
    // A long sword can fling a light hero far too high; above this upward speed the swing's pull
    // is cut (0 turns the cap off). Falling is never limited.
    float _maxRiseSpeed = 0;

    void Reflect(engine::FieldReader& r) override;

    void Heal(int amount) override;
    void TakeDamage(int amount, BaseEntity* source, bool playDeathSound) override;
    void Attack() override;
    void AddMp(float amount) override;
    void ConsumeMp(float amount) override;
    void AddMaxHp(int amount) override;
    void AddMaxMp(float amount) override;
    // Also a loss when the sword shrinks.
    void AddBaseAtk(int amount) override;
    // After `_respawnDelay`, asks the entry point the run arrived at to take the hero back.
    void Respawn();

protected:
    void ControlledFixedUpdate() override;
};
