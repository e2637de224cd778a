#pragma once
// Turns the player's input into play: walks the actor while it stands on the ground, drives the
// sword's motor, and reads the checkpoint, full-reset and pause keys. It also keeps the player's
// run data: the start and checkpoint positions, the key bindings, abilities, potions and money.
#include <set>

#include "entities/AbilityId.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

class PlayerActor;
class Sword;
class AreaEntryPoint;
class IInteractable;

class PlayerController : public engine::Component {
public:
    static inline PlayerController* Instance = nullptr;

    engine::Ref<engine::GameObject> _camera;
    engine::Vec3 _respawnPos;
    engine::Vec3 _checkPointPos;
    engine::Ref<PlayerActor> _playerActor;
    engine::Ref<Sword> _sword;
    float _swordTorque = 500;
    bool _allowControl = true;
    bool _canJump = false;
    std::set<AbilityId> _unlockedAbilities;
    int _maxPotions = 0;
    int _potionsCount = 0;
    int _money = 100;
    IInteractable* _interactionTarget = nullptr;
    engine::Ref<AreaEntryPoint> _spawnPoint;
    int _moveLeftKey = 97;
    int _moveRightKey = 100;
    int _swordLeftKey = 276;
    int _swordRightKey = 275;
    int _checkPointKey = 114;
    int _fullResetKey = 48;
    float _inputBlockTimer = 0;
    float _lookAhead = 0;
    bool _firstUpdate = true;
    bool _isReturningToCheckpoint = false;

    static constexpr const char* MOVE_LEFT_KEY = "MoveLeft";
    static constexpr const char* MOVE_RIGHT_KEY = "MoveRight";
    static constexpr const char* SWORD_LEFT_KEY = "SwordLeft";
    static constexpr const char* SWORD_RIGHT_KEY = "SwordRight";
    static constexpr const char* CHECKPOINT_KEY = "Checkpoint";
    static constexpr const char* FULL_RESET_KEY = "FullReset";

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // Key mapping.
    void RestoreKeyMapping();
    void SaveKeyMapping();
    void RestoreDefaultKeyMapping();

    // Placing the player.
    void RespawnPlayer();
    void ReturnToCheckPoint();
    void TeleportPlayer(engine::Vec3 position);

    // The character the player stands next to (player/PlayerInteraction.cpp).
    void SetInteractionTarget(IInteractable* target);
    void RemoveInteractionTarget(IInteractable* target);

protected:
    void FirstUpdate();
    void UpdateControls();
    void UpdateDebugControls();
};
