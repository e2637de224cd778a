/*
 * Lets game code announce a change without knowing who listens: a sender calls Dispatch on a list,
 * and listeners join it through Register with a matching signature. The lists are static, so no
 * instance is needed, and they hold plain object pointers, so a listener must unregister before
 * its object dies.
 */
#pragma once
// The game's event hub: one listener list per event, alive for the whole process.
#include "core/EventCallback.h"
#include "entities/AbilityId.h"

class PlayerActor;

class EventManager {
public:
    static inline EventCallback<> onSceneChanged;
    static inline EventCallback<> onGameStarted;
    static inline EventCallback<int> onPlayerHpChanged;
    static inline EventCallback<float> onPlayerMpChanged;
    static inline EventCallback<int> onPlayerPotionsCountChanged;
    static inline EventCallback<int> onPlayerMaxHpChanged;
    static inline EventCallback<float> onPlayerMaxMpChanged;
    static inline EventCallback<int> onPlayerMaxPotionsChanged;
    static inline EventCallback<int> onPlayerBaseAtkChanged;
    static inline EventCallback<int> onPlayerMoneyChanged;
    static inline EventCallback<PlayerActor*> onPlayerToggle;
    static inline EventCallback<AbilityId> onPlayerAbilityUnlock;
    static inline EventCallback<int> RespawnPlayer;
    static inline EventCallback<> onPlayerDeath;
};
