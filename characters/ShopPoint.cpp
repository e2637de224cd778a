#include "characters/ShopPoint.h"

#include "camera/SceneHelper.h"
#include "entities/EntityPool.h"
#include "entities/PlayerActor.h"
#include "entities/TemplateField.h"
#include "entities/TextDoober.h"
#include "platform/content/content.h"
#include "platform/physics/body.h"
#include "platform/render/sprite_renderer.h"
#include "player/PlayerController.h"
#include "ui/BaseUI.h"
#include "ui/TextFormat.h"

REGISTER_COMPONENT(ShopPoint);

void ShopPoint::Reflect(engine::FieldReader& r) {
    BaseNpcActor::Reflect(r);
    r("_itemName", _itemName);
    r("_itemSprite", _itemSprite);
    r("_cost", _cost);
    ReadTemplate(r, "_itemTemplate", _itemTemplate);
    r("_itemSpawnOffset", _itemSpawnOffset);
    r("_itemSpawnForce", _itemSpawnForce);
    r("_itemPreviewGroup", _itemPreviewGroup);
    r("_itemPreviewRenderer", _itemPreviewRenderer);
    r("_soldOutIndicator", _soldOutIndicator);
    r("_stock", _stock);
}

void ShopPoint::Init() {
    BaseNpcActor::Init();
    if (engine::SpriteRenderer* preview = _itemPreviewRenderer.get()) preview->sprite = _itemSprite;
}

// The bubble is the price tag: the item's name, and its price below.
void ShopPoint::ShowDialog() { BaseActor::ShowDialog(FormatText("{0}\n${1}", {_itemName, _cost})); }

void ShopPoint::Interact() {
    BaseNpcActor::Interact();
    TryToPurchase();
}

bool ShopPoint::CanPurchase() const {
    PlayerController* pc = PlayerController::Instance;
    return pc && pc->_money >= _cost && _stock != 0;
}

bool ShopPoint::TryToPurchase() {
    // Too little money or nothing left: nothing happens, and nothing is said.
    if (!CanPurchase()) return false;
    PlayerController* pc = PlayerController::Instance;
    pc->AddMoney(-_cost);

    // The price flies off the hero in red.
    if (TextDooberManager* doobers = TextDooberManager::Instance)
        if (PlayerActor* hero = pc->_playerActor.get())
            doobers->ThrowDoober(FormatText("-${0}", {_cost}), hero->transform().position(), {1, 0, 0, 1}, 0.5f, 0.5f);

    // The item pops out of the preview and falls to be picked up like any other.
    engine::Transform* from = _itemPreviewGroup ? &_itemPreviewGroup->transform() : &transform();
    engine::Vec3 at = from->position();
    at = {at.x + _itemSpawnOffset.x, at.y + _itemSpawnOffset.y, at.z + _itemSpawnOffset.z};
    engine::Transform* parent = SceneHelper::_activeSceneHelper ? &SceneHelper::_activeSceneHelper->transform() : nullptr;
    if (BaseEntity* item = EntityPool::Spawn(_itemTemplate, at, from->rotation(), parent))
        if (engine::RigidBody* body = item->_rigidBody.get()) body->AddImpulse({_itemSpawnForce.x, _itemSpawnForce.y});

    // A stock below 0 never runs out: it stays as it is rather than counting on towards a wrap.
    if (_stock > 0 && --_stock == 0) ShowSoldOut();
    return true;
}

void ShopPoint::ShowSoldOut() {
    BaseUI* preview = _itemPreviewGroup.get();
    if (preview) preview->Hide(false);
    float delay = (preview ? preview->_transitionOutTime : 0) + 0.25f;
    engine::Ref<BaseUI> sign(_soldOutIndicator);
    DelayCall([sign] { if (BaseUI* s = sign.get()) s->Show(false); }, delay);
}
