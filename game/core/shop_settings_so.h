#pragma once
// ShopSettingsSO: the shop's rows and the elixir rate of hard currency.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/items/item_with_price.h"
#include "framework/json/json_fields.h"

namespace Tolvar {

struct ShopItemData {
    std::string UID;
    ZarnPlugin::ItemWithPrice ItemWithPrice;
};

ZARN_FIELDS(ShopItemData, UID, ItemWithPrice)

struct ShopSettingsSO {
    std::vector<ShopItemData> ShopItems;
    std::int32_t ElixirInHardCoeff = 16;  // elixir per hard currency when a card upgrade lacks elixir
};

ZARN_FIELDS(ShopSettingsSO, ShopItems, ElixirInHardCoeff)

}  // namespace Tolvar
