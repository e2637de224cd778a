/*
 * Runs the hero from the player's side: reads the controls, moves the actor and turns the sword,
 * places the hero at spawn or checkpoint, and keeps potions, money and abilities. OnUpdate leads
 * to UpdateControls unless the game is paused, input is blocked or the hero is dead. Respawn,
 * checkpoint return and death all end in TeleportPlayer, which restores the hero's scale, body
 * type and sword. Inventory changes go out as EventManager events. OnStart must have stored the
 * sword's rest position before the first teleport, which FirstUpdate makes.
 */
#include "player/PlayerController.h"

#include <iterator>

#include "camera/CameraController.h"
#include "core/AreaEntryPoint.h"
#include "core/EventManager.h"
#include "core/Main.h"
#include "core/Settings.h"
#include "core/Singleton.h"
#include "core/StageManager.h"
#include "entities/GameplayUtils.h"
#include "entities/ParticleManager.h"
#include "entities/PlayerActor.h"
#include "entities/TextDoober.h"
#include "player/IInteractable.h"
#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "platform/input/event_pump.h"
#include "platform/core/tween.h"
#include "platform/physics/physics.h"
#include "player/MobileControlsUI.h"
#include "player/Sword.h"
#include "ui/Fader.h"
#include "ui/PauseButtonUI.h"
#include "world/CheckPointTrigger.h"
#include "world/Dragon.h"

REGISTER_COMPONENT(PlayerController);

void PlayerController::Reflect(engine::FieldReader& r) {
    r("_camera", _camera);
    r("_respawnPos", _respawnPos);
    r("_checkPointPos", _checkPointPos);
    r("_playerActor", _playerActor);
    r("_sword", _sword);
    r("_swordTorque", _swordTorque);
    r("_allowControl", _allowControl);
    r("_maxPotions", _maxPotions);
    r("_potionsCount", _potionsCount);
    r("_money", _money);
    r("_spawnPoint", _spawnPoint);
    r("_potionHealAmount", _potionHealAmount);
    r("_deathReturnDelay", _deathReturnDelay);
}

void PlayerController::OnCreate() {
    // An instance that fails to claim the slot does not register for the death event, so one death
    // is not handled twice.
    if (!ClaimInstance(Instance, this)) return;
    EventManager::onPlayerDeath.Register(this, &PlayerController::OnPlayerDeath);
}

void PlayerController::OnDestroy() {
    EventManager::onPlayerDeath.Unregister(this, &PlayerController::OnPlayerDeath);
    ReleaseInstance(Instance, this);
}

void PlayerController::OnStart() {
    RestoreKeyMapping();
    // TeleportPlayer puts the sword back to this local position, so it has to be taken while the
    // sword is still where the scene placed it.
    if (Sword* sword = _sword.get()) _swordRestLocalPosition = sword->transform().localPosition();
}

// ---------------------------------------------------------------- key mapping

const PlayerController::Binding PlayerController::BINDINGS[] = {
    {SettingsKeys::MoveLeft, &PlayerController::_moveLeftKey},
    {SettingsKeys::MoveRight, &PlayerController::_moveRightKey},
    {SettingsKeys::SwordLeft, &PlayerController::_swordLeftKey},
    {SettingsKeys::SwordRight, &PlayerController::_swordRightKey},
    {SettingsKeys::Checkpoint, &PlayerController::_checkPointKey},
    {SettingsKeys::FullReset, &PlayerController::_fullResetKey},
    {SettingsKeys::Interact, &PlayerController::_interactKey},
    {SettingsKeys::Drink, &PlayerController::_drinkKey},
};
// Taken from the table itself, so a new binding needs only its row there.
const size_t PlayerController::BINDING_COUNT = std::size(PlayerController::BINDINGS);

void PlayerController::RestoreKeyMapping() {
    for (const Binding& b : BINDINGS) this->*b.field = Settings::ReadInt(b.key);
}

void PlayerController::SaveKeyMapping() {
    // Each key is written without saving, and the single Save below stores them together.
    for (const Binding& b : BINDINGS) Settings::WriteInt(b.key, this->*b.field, /*save=*/false);
    Settings::Save();
}

void PlayerController::RestoreDefaultKeyMapping() {
    // The defaults replace the keys in use and, through SaveKeyMapping, the stored ones too.
    for (const Binding& b : BINDINGS) this->*b.field = static_cast<int>(b.key.defaultValue);
    SaveKeyMapping();
}

// ---------------------------------------------------------------- every frame

void PlayerController::OnUpdate() {
    // Comes before the pause test and stays pending until a StageManager exists, so the hero is
    // placed even if the game is paused by then.
    if (_firstUpdate) FirstUpdate();
    // Read before the pause test below; after it, the same keys could not end a pause.
    if (PauseButtonUI* pause = PauseButtonUI::Instance) pause->ReadPauseKeys();
    if (PauseButtonUI::Instance && PauseButtonUI::Instance->_isPaused) return;
    if (engine::Current().app.developmentBuild) UpdateDebugControls();
    if (_inputBlockTimer > 0) {
        // The frame that uses up the timer still returns: with 0.01 s left and a frame of 0.016 s,
        // the controls come back on the next frame. The timer stands still during a pause, since
        // that return comes earlier.
        _inputBlockTimer -= engine::DeltaTime();
        return;
    }
    PlayerActor* actor = _playerActor.get();
    if (actor && actor->_isAlive) UpdateControls();
}

void PlayerController::FirstUpdate() {
    StageManager* stages = StageManager::Instance;
    if (!stages) return;  // the course is not loaded yet: try again next frame
    _firstUpdate = false;
    if (Sword* sword = _sword.get()) {
        // The sword grows once for each stage already passed: with _activeStage at 3 it grows
        // three times, at 0 not at all.
        for (int i = 0; i < stages->_activeStage; ++i) sword->Grow();
        sword->UpdateSwordState();
    }
    RespawnPlayer();
}

namespace {
// A gamepad plays like the keyboard: the stick or the d-pad walks, shoulders or triggers turn the sword.
constexpr int kPadDpadLeft = 13, kPadDpadRight = 14, kPadLeftShoulder = 9, kPadRightShoulder = 10;
// The face buttons: the top one interacts, the left one drinks.
constexpr int kPadTopButton = 3, kPadLeftButton = 2;
// Joystick 0 means that only the first gamepad is read.
bool PadDown(const engine::Input& in, int button) { return in.GetKeyDown(engine::KeyCode::Joystick(0, button)); }
bool PadHeld(const engine::Input& in, int button) { return in.GetKey(engine::KeyCode::Joystick(0, button)); }
}  // namespace

void PlayerController::UpdateControls() {
    engine::Input& in = engine::Current().input;
    if (in.GetKeyDown(_fullResetKey)) {
        GameplayUtils::RestartGame(true);
        // Nothing more is done with the hero once a restart has been asked for.
        return;
    }
    if (in.GetKeyDown(_checkPointKey)) ReturnToCheckPoint();
    // The touch panel's own buttons call these too (MobileControlsUI).
    if (in.GetKeyDown(_interactKey) || PadDown(in, kPadTopButton)) Interact();
    if (in.GetKeyDown(_drinkKey) || PadDown(in, kPadLeftButton)) DrinkPotion();

    PlayerActor* actor = _playerActor.get();
    if (!actor) return;
    if (Main::Instance && Main::Instance->_isLoading) {
        // Stops the walk explicitly, as the last direction given to Move could otherwise carry on
        // through the loading.
        actor->Move(0);
        return;
    }
    // Checked again although OnUpdate did so, because the actions above may have changed the
    // hero's state.
    if (!actor->_isAlive) return;

    HeldControls held = ReadHeldControls();
    float direction = 0;
    // Left and right together give -1 + 1 = 0. In the air the direction is 0 whatever is held.
    if (actor->_isGrounded && _allowControl) direction = (held.walkLeft ? -1.0f : 0.0f) + (held.walkRight ? 1.0f : 0.0f);
    actor->Move(direction);

    float speed = 0;
    if (_allowControl) {
        if (held.swordLeft) speed = -_swordTorque;
        // Adds where the line above assigns: left alone gives -_swordTorque, right alone
        // +_swordTorque, and both together 0.
        if (held.swordRight) speed += _swordTorque;
    }
    // Also sent when the speed is 0, which is what stops the motor after the controls are released
    // or _allowControl is switched off.
    if (Sword* sword = _sword.get()) sword->SetMotorSpeed(speed);
}

// Reads either the touch panel or the keyboard, mouse and gamepad, never a mix. Both branches set
// all four flags, and a panel button that is not assigned counts as not held.
PlayerController::HeldControls PlayerController::ReadHeldControls() const {
    const engine::Input& in = engine::Current().input;
    HeldControls held;
    MobileControlsUI* panel = MobileControlsUI::Instance;
    bool touchPath = panel && !panel->IsDestroyed() && panel->gameObject().activeSelf();
    if (touchPath) {
        held.walkLeft = panel->_moveLeft && panel->_moveLeft->Pressed();
        held.walkRight = panel->_moveRight && panel->_moveRight->Pressed();
        held.swordLeft = panel->_swordLeft && panel->_swordLeft->Pressed();
        held.swordRight = panel->_swordRight && panel->_swordRight->Pressed();
    } else {
        // The stick has to pass half its range: -0.4 does nothing, -0.6 walks left.
        engine::Vec2 stick = in.leftStick();
        held.walkLeft = in.GetKey(_moveLeftKey) || stick.x < -0.5f || PadHeld(in, kPadDpadLeft);
        held.walkRight = in.GetKey(_moveRightKey) || stick.x > 0.5f || PadHeld(in, kPadDpadRight);
        held.swordLeft = in.GetKey(_swordLeftKey) || in.GetMouseButton(0) || PadHeld(in, kPadLeftShoulder) ||
                         PadHeld(in, engine::EventPump::kLeftTriggerButton);
        held.swordRight = in.GetKey(_swordRightKey) || in.GetMouseButton(1) || PadHeld(in, kPadRightShoulder) ||
                          PadHeld(in, engine::EventPump::kRightTriggerButton);
    }
    return held;
}

void PlayerController::UpdateDebugControls() {
    engine::Input& in = engine::Current().input;
    if (in.GetKeyDown(engine::KeyCode::Alpha9) && Main::Instance) Main::Instance->EndGame();
    if (in.GetKeyDown(engine::KeyCode::Minus) && _sword) _sword->Shrink();
    if (in.GetKeyDown(engine::KeyCode::Equals) && _sword) _sword->Grow();
    // H hurts the hero as a weapon would, so a lethal hit can be tried without an enemy.
    constexpr int kHurtKey = 'h';
    // CanTakeDamage is asked first, so the key has no effect while the hero cannot be hurt.
    if (PlayerActor* actor = _playerActor.get(); in.GetKeyDown(kHurtKey) && actor && actor->CanTakeDamage())
        actor->TakeDamage(1, nullptr, true);
    if (StageManager* stages = StageManager::Instance) {
        // Stepping past a stage ends its segment, as its end trigger would.
        int before = stages->_activeStage;
        if (in.GetKeyDown(engine::KeyCode::RightBracket)) {
            // The split has to come before SetStage, while the stage being left is still the
            // active one. On the last stage no split is made.
            if (Main::Instance && !stages->isLastStage()) Main::Instance->SplitSegment();
            stages->SetStage(stages->_activeStage + 1);
        }
        // Stepping back closes the stage the hero may stand in, and it would fall for ever: it
        // starts the open course again from its start.
        if (in.GetKeyDown(engine::KeyCode::LeftBracket)) {
            stages->SetStage(stages->_activeStage - 1);
            // Respawns only if the stage really changed; a step back that SetStage did not carry
            // out leaves the hero in place.
            if (stages->_activeStage != before) RespawnPlayer();
        }
        if (stages->_activeStage != before)
            if (Dragon* dragon = Dragon::Instance) dragon->MatchEndsToStage(stages->_activeStage);
    }
}

// ---------------------------------------------------------------- placing the player

void PlayerController::TeleportPlayer(engine::Vec3 position) {
    // Puts the hero at a position in a usable state whatever happened to it before: dynamic body,
    // full scale, sword back on its hinge. The scale is restored before the sword's local
    // position, since that position is measured in the hero's frame.
    PlayerActor* actor = _playerActor.get();
    if (!actor) return;
    if (engine::RigidBody* body = actor->_rigidBody.get()) body->SetBodyType(engine::RigidBodyType::Dynamic);
    actor->transform().SetLocalScale({1, 1, 1});
    // While the hero shrank to nothing its sword's place was kept in the shrunken frame, a
    // hundred times too far out; back at full size that would fling the hero along the hinge.
    if (Sword* sword = _sword.get()) sword->transform().SetLocalPosition(_swordRestLocalPosition);
    CameraController* cam = Main::Instance ? Main::Instance->_camController.get() : nullptr;
    // The camera is off during the move and snaps to its target before it is switched on again, so
    // it does not have to travel the distance.
    if (cam) cam->SetEnabled(false);
    actor->transform().SetPosition(position);
    if (cam) {
        cam->SnapToTarget();
        cam->SetEnabled(true);
    }
    if (Sword* sword = _sword.get()) sword->transform().SetRotation(0);
}

void PlayerController::RespawnPlayer() {
    CheckPointTrigger* active = CheckPointTrigger::s_activeCheckPoint;
    // The start checkpoint is left active, any other is switched off, and _checkPointPos goes back
    // to the start with it. A later death then returns the hero there and not to the old
    // checkpoint.
    if (active && !active->_isStart) active->Deactivate();
    _checkPointPos = _respawnPos;
    TeleportPlayer(_respawnPos);
}

void PlayerController::ReturnToCheckPoint() {
    // A finished stage runs its own sequence with the hero, which a teleport would disturb.
    if (StageManager::Instance && StageManager::Instance->_stageComplete) return;
    // A second press during the fade is ignored; the flag is cleared in done, when the fade is
    // over.
    if (_isReturningToCheckpoint) return;
    _isReturningToCheckpoint = true;
    // The callbacks may run after this component is gone, so they hold a Ref and test it instead
    // of capturing this. The checkpoint position is read when atBlack runs, so a checkpoint
    // reached during the fade counts.
    engine::Ref<PlayerController> self(this);
    auto atBlack = [self] {
        if (self) self->TeleportPlayer(self->_checkPointPos);
    };
    auto done = [self] {
        if (self) self->_isReturningToCheckpoint = false;
    };
    // Without a fader the move happens at once, and done still has to run or the flag would block
    // every later return.
    if (Fader* fader = Fader::Instance) fader->CrossFade(0.33f, 0, 0.33f, atBlack, 0, done);
    else {
        atBlack();
        done();
    }
}

void PlayerController::OnPlayerDeath() {
    // The end of a stage burns the hero through its own sequence and brings it back itself.
    if (StageManager::Instance && StageManager::Instance->_stageComplete) return;
    engine::Ref<PlayerController> self(this);
    auto atBlack = [self] {
        PlayerController* pc = self.get();
        PlayerActor* actor = pc ? pc->_playerActor.get() : nullptr;
        if (!actor) return;
        // The hero is moved before it is revived, so it does not come back to life at the place
        // where it died. The health event follows the revival and so carries the new value.
        pc->TeleportPlayer(pc->_checkPointPos);
        actor->TriggerRevive();
        EventManager::onPlayerHpChanged.Dispatch(actor->_hp);
    };
    auto fade = [atBlack] {
        // The fader is looked up when the delay has passed, not at the moment of death.
        if (Fader* fader = Fader::Instance) fader->CrossFade(0.33f, 0, 0.33f, atBlack, 0, nullptr);
        else atBlack();
    };
    engine::Current().tweens().DelayedCall(_deathReturnDelay, fade, &gameObject());
}

// ---------------------------------------------------------------- inventory

void PlayerController::UnlockAbility(AbilityId id) {
    if (PlayerActor* actor = _playerActor.get()) {
        // These settings are applied on every call, even for an ability already held, so a
        // repeated unlock can set up the current actor.
        if (id == AbilityId::DoubleJump) actor->_maxNumJumps = 2;
        if (id == AbilityId::Glide) actor->_canGlide = true;
    }
    // insert reports whether the id was new, so the event goes out once per ability.
    if (_unlockedAbilities.insert(id).second) EventManager::onPlayerAbilityUnlock.Dispatch(id);
}

void PlayerController::AddPotions(int amount) {
    // Capped above only: with 2 held and a maximum of 3, adding 5 gives 3. A negative amount takes
    // potions away, and DrinkPotion makes sure that one is held before it does so.
    _potionsCount = std::min(_maxPotions, _potionsCount + amount);
    EventManager::onPlayerPotionsCountChanged.Dispatch(_potionsCount);
}

void PlayerController::AddMaxPotions(int amount) {
    _maxPotions += amount;
    // Adding the whole new maximum refills the stock: with 1 of 3 held and amount 1, the maximum
    // becomes 4 and the count min(4, 1 + 4) = 4.
    AddPotions(_maxPotions);
    // Carries the increase, not the new maximum; an amount below 1 sends no such event.
    if (amount >= 1) EventManager::onPlayerMaxPotionsChanged.Dispatch(amount);
}

void PlayerController::AddMoney(int amount) {
    // Money stops at 0: with 5 held, an amount of -8 leaves 0. The event carries the amount passed
    // in, here -8, not the new total.
    _money = std::max(0, _money + amount);
    EventManager::onPlayerMoneyChanged.Dispatch(amount);
}

bool PlayerController::DrinkPotion() {
    PlayerActor* actor = _playerActor.get();
    // Refusing at full health keeps a potion from being wasted. False means that nothing was used
    // or changed.
    if (!actor || !actor->_isAlive || _potionsCount <= 0 || actor->_hp >= actor->_maxHP) return false;
    // Goes through AddPotions so that the count's listeners hear of the drink.
    AddPotions(-1);
    actor->Heal(_potionHealAmount);
    engine::Vec3 at = actor->transform().position();
    // Particles and text are optional; a missing manager does not stop the healing, which is
    // already done.
    if (ParticleManager* particles = ParticleManager::Instance) particles->EmitHealParticles(at, 10);
    if (TextDooberManager* doobers = TextDooberManager::Instance)
        doobers->ThrowDoober("<color=#00FF00>+" + std::to_string(_potionHealAmount) + " HP</color>",
                             at + engine::Vec3{0, 1, 0}, {1, 1, 1, 1}, 0.5f, 0.5f);
    return true;
}
