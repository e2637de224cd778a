#pragma once
// Turns the player's input into play: walks the actor while it stands on the ground, drives the
// sword's motor, and reads the checkpoint, full-reset and pause keys. It also keeps the player's
// run data: the start and checkpoint positions, the key bindings, abilities, potions and money.
#include <set>

#include "core/SettingsKeys.h"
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
    IInteractable* _interactionTarget = nullptr;  // read through interactionTarget(): it may be gone
    engine::Ref<engine::Component> _interactionTargetLife;
    // The target stays remembered after the player leaves it; only one in range can be used.
    bool _interactionTargetInRange = false;
    int _potionHealAmount = 2;   // hit points one drink restores
    float _deathReturnDelay = 0.5f;  // after a lethal hit, seconds before the screen fades
    engine::Vec3 _swordRestLocalPosition{0, 0.5f, 0};  // the hinge, as the scene placed the sword
    engine::Ref<AreaEntryPoint> _spawnPoint;
    int _moveLeftKey = 97;
    int _moveRightKey = 100;
    int _swordLeftKey = 276;
    int _swordRightKey = 275;
    int _checkPointKey = 114;
    int _fullResetKey = 48;
    int _interactKey = 101;
    int _drinkKey = 113;
    float _inputBlockTimer = 0;
    float _lookAhead = 0;
    bool _firstUpdate = true;
    bool _isReturningToCheckpoint = false;

    static constexpr const char* MOVE_LEFT_KEY = SettingsKeys::MoveLeft.name;
    static constexpr const char* MOVE_RIGHT_KEY = SettingsKeys::MoveRight.name;
    static constexpr const char* SWORD_LEFT_KEY = SettingsKeys::SwordLeft.name;
    static constexpr const char* SWORD_RIGHT_KEY = SettingsKeys::SwordRight.name;
    static constexpr const char* CHECKPOINT_KEY = SettingsKeys::Checkpoint.name;
    static constexpr const char* FULL_RESET_KEY = SettingsKeys::FullReset.name;
    static constexpr const char* INTERACT_KEY = SettingsKeys::Interact.name;
    static constexpr const char* DRINK_KEY = SettingsKeys::Drink.name;

    // Each binding beside its key in the settings table, so loading, saving and the defaults go
    // through one list.
    struct Binding { const SettingsKeys::Key& key; int PlayerController::* field; };
    static const Binding BINDINGS[];
    static const size_t BINDING_COUNT;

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
    // A lethal hit outside a stage's end: behind the fader the hero comes back at the last
    // checkpoint with full hit points, and the run goes on.
    void OnPlayerDeath();

    // Inventory: every change is announced on the event hub.
    void UnlockAbility(AbilityId id);
    void AddMaxPotions(int amount);
    void AddPotions(int amount);
    void AddMoney(int amount);
    bool HasAbility(AbilityId id) const { return _unlockedAbilities.count(id) != 0; }

    // Interaction (player/PlayerInteraction.cpp): the character whose range the player stands in.
    IInteractable* interactionTarget() const { return _interactionTargetLife.IsDestroyed() ? nullptr : _interactionTarget; }
    IInteractable* targetInRange() const { return _interactionTargetInRange ? interactionTarget() : nullptr; }
    // The Interact control: asks the target to act, when it can.
    void Interact();
    // The Drink control: spends a potion to heal `_potionHealAmount`; refused at full health.
    bool DrinkPotion();

    // The character the player stands next to (player/PlayerInteraction.cpp).
    void SetInteractionTarget(IInteractable* target);
    void RemoveInteractionTarget(IInteractable* target);

protected:
    void FirstUpdate();
    void UpdateControls();
    void UpdateDebugControls();

public:
    // The walk and sword controls as the player holds them now, from whichever device plays
    // (the touch panel when it shows, else keys, mouse and pad), whether or not they may act.
    struct HeldControls {
        bool walkLeft = false, walkRight = false, swordLeft = false, swordRight = false;
    };
    HeldControls ReadHeldControls() const;
};
