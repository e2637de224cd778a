#pragma once
// A shop that sells one item. Its bubble shows the item's name and price; a purchase (through the
// Interact control) takes the money, pops the item out as a collectable to be picked up like any
// other, and counts down the stock until a sold-out sign replaces the preview.
#include <string>

#include "characters/BaseNpcActor.h"
#include "platform/core/math.h"

class BaseUI;
namespace engine { class SpriteRenderer; }
namespace engine { struct Sprite; }

class ShopPoint : public BaseNpcActor {
public:
    static constexpr const char* SOLD_OUT = "SOLD OUT";

    std::string _itemName;
    engine::Sprite* _itemSprite = nullptr;
    int _cost = 0;
    std::string _itemTemplate;
    engine::Vec3 _itemSpawnOffset{0, 0.5f, 0};
    engine::Vec3 _itemSpawnForce{0, 10, 0};
    engine::Ref<BaseUI> _itemPreviewGroup;
    engine::Ref<engine::SpriteRenderer> _itemPreviewRenderer;
    engine::Ref<BaseUI> _soldOutIndicator;
    int _stock = -1;  // below 0: never runs out; 0: sold out

    void Reflect(engine::FieldReader& r) override;

    using BaseActor::ShowDialog;
    bool CanInteract() override { return CanPurchase(); }
    void Interact() override;
    void ShowDialog() override;

    bool CanPurchase() const;
    bool TryToPurchase();
    void ShowSoldOut();

protected:
    void Init() override;
};
