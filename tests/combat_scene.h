#pragma once
// A bare scene for combat: the game's layers, wide ground, the entity passes and a disabled
// player controller (there for its Instance and its unlocked abilities, not to read keys).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/BaseWeapon.h"
#include "entities/BaseActor.h"
#include "entities/PlayerActor.h"
#include "game_state_reset.h"
#include "hero_scene.h"
#include "platform/core/layers.h"
#include "platform/physics/physics.h"
#include "player/PlayerController.h"
#include "test_support.h"

namespace combat_scene {
constexpr float kFrame = 0.02f;  // one frame, one physics step
}
using combat_scene::kFrame;

inline int Layer(const char* name) { return engine::LayerTable::NameToLayer(name); }

// A content folder of the game's layers and a shot's template, written for the test.
inline std::unique_ptr<engine::Engine> MakeEngine(const TempDir& dir) {
    dir.Write("build.json", R"({"scenes": ["scenes/empty.json"],
        "layers": ["Default", "Player", "Enemy", "Sword", "Pickup", "Trigger", "Projectile", "HeroTrigger", "Cut"],
        "layersThatNeverMeet": [["Player", "Sword"], ["Trigger", "Sword"], ["Cut", "Player"], ["Cut", "Enemy"],
                                ["Cut", "Sword"], ["Cut", "Trigger"]]})");
    dir.Write("scenes/empty.json", R"({"objects": []})");
    dir.Write("templates/bolt.json", R"({"name": "Bolt", "layer": "Enemy", "components": [
        {"type": "RigidBody", "gravityScale": 0, "fixedRotation": true},
        {"type": "CircleCollider", "radius": 0.15, "isTrigger": true},
        {"type": "BaseProjectile", "_canBeDeflected": true, "_animTime": 0, "_cooldownTime": 0,
         "_attackImpulseForce": 0, "_attackUpImpulseForce": 0, "_ownerHitKnockback": 0,
         "_deflectedMaterial": "#FFE58A"}]})");
    auto e = std::make_unique<engine::Engine>(TestEngineOptions(dir.str()));
    e->LoadSceneNow(0);
    return e;
}

// A bare scene with wide ground, the entity passes and a disabled player controller (the
// controller is there for its Instance and its unlocked abilities, not to read keys).
class CombatTest : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<engine::Engine> owned = MakeEngine(dir);
    engine::Engine& e = *owned;
    EntityPasses* passes = nullptr;
    PlayerController* pc = nullptr;

    void SetUp() override {
        ResetProcessWideState();
        MakeStaticBox(e, {0, -0.5f}, {200, 1});
        passes = MakeEntityPasses(e);
        pc = e.CreateObject("PlayerController")->AddComponent<PlayerController>();
        pc->SetEnabled(false);
    }
    void TearDown() override { ResetProcessWideState(); }

    void Frames(int n) { RunFrames(e, n, kFrame); }

    template <class T = BaseActor>
    T* Actor(engine::Vec2 feet, const char* layer, const char* name = "Actor", int hp = 10) {
        T* a = MakeActor<T>(e, feet, name);
        a->gameObject().layer = Layer(layer);
        a->_maxHP = a->_hp = hp;
        return a;
    }
    PlayerActor* Player(engine::Vec2 feet) {
        PlayerActor* p = Actor<PlayerActor>(feet, "Player", "Player");
        pc->_playerActor = p;
        return p;
    }
    // A weapon on a child of `owner` (or loose), with a trigger box; usable at once.
    template <class W = BaseWeapon>
    W* Weapon(BaseActor* owner, engine::Vec2 at, const char* layer = "Sword") {
        engine::GameObject* go = e.CreateObject("Weapon");
        go->layer = Layer(layer);
        if (owner) go->transform().SetParent(&owner->transform(), false);
        go->transform().SetPosition({at.x, at.y, 0});
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize({0.6f, 0.6f});
        box->SetIsTrigger(true);
        box->SetDensity(0);
        W* w = go->AddComponent<W>();
        w->_animTime = 0;
        if (owner) w->SetOwner(owner);
        return w;
    }
    engine::Collider* BodyCollider(BaseActor* a) { return a->_collider.get(); }
};
