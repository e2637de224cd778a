#pragma once
// Turns the player's input into play. Input handling arrives with the player work.
#include "platform/object.h"

class PlayerActor;

class PlayerController : public Component {
public:
    static inline PlayerController* Instance = nullptr;
    Ref<PlayerActor> _playerActor;
    bool _allowControl = true;
    int _maxPotions = 0;
    int _potionsCount = 0;
    int _money = 100;

    void Reflect(FieldReader& r) override;
    void OnCreate() override;
    void OnDestroy() override;
};
