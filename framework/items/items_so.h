#pragma once
// ItemsSO: a configuration asset of priced offers, looked up by id once loaded.

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/ordered_map.h"
#include "framework/items/item_with_price.h"
#include "framework/json/json_fields.h"

namespace ZarnPlugin {

struct ItemsSO {
    std::vector<ItemWithPrice> WithCost;
    std::string OverrideItemsType;
    // Built from WithCost by OnEnable; not authored.
    OrderedMap<ItemWithPrice> Table;

    // Run once the asset is loaded. A later offer with an id already seen replaces the earlier.
    void OnEnable();

    // Null for an empty id or one not in the table.
    [[nodiscard]] ItemWithPrice* Get(std::string_view UID);
};

ZARN_FIELDS(ItemsSO, WithCost, OverrideItemsType)

}  // namespace ZarnPlugin
