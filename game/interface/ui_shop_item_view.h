#pragma once
// UIShopItemView: one row of the shop: its name, picture, amount and price. A tap buys a resource
// or a time skip at once; a loot box is bought only once the player confirms it in the box
// information pop-up. Too little of the price shows the not-enough toast and takes nothing.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/shop_settings_so.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Tolvar {

class UIResView;

class UIShopItemView : public engine::Component {
public:
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> AmountText;
    engine::Ref<engine::Image> MainImage;  // the picture; reward icons fly from here
    engine::Ref<UIResView> HardPriceView;
    ShopItemData SIData;

    void InitWithData(const ShopItemData& Data, bool bIsBox);
    void SetBox();
    void SetHardPrice(const ZarnPlugin::Item& Cost);
    void LoadSpriteByName(const std::string& Address);
    void OnButtonClick();
    void TryBuyLootbox();

private:
    [[nodiscard]] const ZarnPlugin::Item* Sold() const { return SIData.ItemWithPrice.Data ? &*SIData.ItemWithPrice.Data : nullptr; }
};

}  // namespace Tolvar
