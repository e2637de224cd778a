#pragma once
// The hero built in code the way the base scene builds it: a capsule body that walks, a sword on a
// motorised hinge at its middle, and the entity passes that Main would otherwise run.
#include <functional>
#include <memory>
#include <vector>

#include "entities/BaseActor.h"
#include "entities/BaseEntity.h"
#include "entities/PlayerActor.h"
#include "physics_scene.h"
#include "platform/app/engine.h"
#include "platform/core/layers.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "player/Sword.h"

// Steps every entity as Main's passes do, for scenes that have no Main. `afterFixed` runs right
// after the entities' physics step and before the world moves, where a jump's impulse is still
// the whole of the vertical speed.
struct EntityPasses : engine::Component {
    std::function<void()> afterFixed;
    void OnFixedUpdate() override {
        for (size_t i = 0; i < BaseEntity::s_allEntities.size(); ++i) BaseEntity::s_allEntities[i]->TriggerFixedUpdate();
        if (afterFixed) afterFixed();
    }
    void OnUpdate() override {
        for (size_t i = 0; i < BaseEntity::s_allEntities.size(); ++i) BaseEntity::s_allEntities[i]->TriggerUpdate();
    }
    void OnLateUpdate() override {
        for (size_t i = 0; i < BaseEntity::s_allEntities.size(); ++i) BaseEntity::s_allEntities[i]->TriggerLateUpdate();
    }
};

inline EntityPasses* MakeEntityPasses(engine::Engine& e) { return e.CreateObject("Passes")->AddComponent<EntityPasses>(); }

// An actor of type T standing with its feet at `feet`: 1 kg, upright, 0.5 wide and 1 tall, on the
// Player layer so that its own ground cast never meets it, with a sprite to flip.
template <class T = BaseActor>
T* MakeActor(engine::Engine& e, engine::Vec2 feet, const char* name = "Actor") {
    engine::GameObject* go = e.CreateObject(name);
    go->layer = engine::LayerTable::NameToLayer("Player");
    go->transform().SetPosition(feet);
    auto* body = go->AddComponent<engine::RigidBody>();
    body->SetMass(1);
    body->SetFixedRotation(true);
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->SetSize({0.5f, 1.0f});
    capsule->SetOffset({0, 0.5f});
    engine::GameObject* model = e.CreateObject("Model");
    model->transform().SetParent(&go->transform(), false);
    model->AddComponent<engine::SpriteRenderer>();
    return go->AddComponent<T>();  // created last: it finds its body, collider and sprite
}

// Blade sprites stand in for the art; only their identity matters.
struct FormSprites {
    std::vector<std::unique_ptr<engine::Sprite>> owned;
    std::vector<engine::Sprite*> list;
    explicit FormSprites(int count) {
        for (int i = 0; i < count; ++i) {
            owned.push_back(std::make_unique<engine::Sprite>());
            owned.back()->name = "blade_" + std::to_string(i);
            list.push_back(owned.back().get());
        }
    }
};

struct HeroRig {
    PlayerActor* actor = nullptr;
    engine::RigidBody* body = nullptr;
    engine::RigidBody* swordBody = nullptr;
    engine::HingeJoint* hinge = nullptr;
    Sword* sword = nullptr;
    engine::Transform* blade = nullptr;
    engine::Transform* tip = nullptr;
    engine::SpriteRenderer* graphic = nullptr;
};

// The hero at `feet` with its sword hung at (0, 0.5), turned `swordRotation` degrees, in `forms`
// lengths. The blade is 1 long at length 0 and its tip marker scales with it.
inline HeroRig MakeHeroRig(engine::Engine& e, engine::Vec2 feet, const FormSprites& forms, float swordRotation = -80) {
    HeroRig rig;
    rig.actor = MakeActor<PlayerActor>(e, feet, "Player");
    rig.body = rig.actor->_rigidBody.get();

    engine::GameObject* swordObj = e.CreateObject("Sword");
    swordObj->layer = engine::LayerTable::NameToLayer("Sword");
    swordObj->transform().SetParent(&rig.actor->transform(), false);
    swordObj->transform().SetLocalPosition({0, 0.5f, 0});
    swordObj->transform().SetLocalRotation(swordRotation);
    rig.swordBody = swordObj->AddComponent<engine::RigidBody>();  // before the blade, so the blade hangs on it
    rig.swordBody->SetMass(1);
    rig.swordBody->SetBullet(true);
    rig.swordBody->SetAngularDamping(8);

    engine::GameObject* blade = e.CreateObject("Blade");
    blade->layer = swordObj->layer;
    blade->transform().SetParent(&swordObj->transform(), false);
    auto* box = blade->AddComponent<engine::BoxCollider>();
    box->SetSize({0.1f, 1.0f});
    box->SetOffset({0, 0.5f});
    box->SetFriction(0.5f);
    engine::GameObject* graphic = e.CreateObject("Graphic");
    graphic->transform().SetParent(&blade->transform(), false);
    rig.graphic = graphic->AddComponent<engine::SpriteRenderer>();
    engine::GameObject* tip = e.CreateObject("Tip");
    tip->transform().SetParent(&blade->transform(), false);
    tip->transform().SetLocalPosition({0, 1, 0});

    rig.hinge = swordObj->AddComponent<engine::HingeJoint>();
    rig.hinge->SetConnectedBody(rig.body);
    rig.sword = swordObj->AddComponent<Sword>();
    rig.sword->_swordJoint = rig.hinge;
    rig.sword->_model = &blade->transform();
    rig.sword->_end = &tip->transform();
    rig.sword->_swordSpriteRenderer = rig.graphic;
    rig.sword->_swordSprites = forms.list;
    rig.blade = &blade->transform();
    rig.tip = &tip->transform();
    return rig;
}
