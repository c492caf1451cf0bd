#pragma once
// ItemWithPrice: an offered item and what it costs; either may be absent.

#include <cstdint>
#include <optional>
#include <string>

#include "framework/items/item.h"
#include "framework/json/json_fields.h"

namespace ZarnPlugin {

struct ItemWithPrice {
    std::optional<Item> Data;
    std::optional<Item> Cost;

    ItemWithPrice() = default;
    ItemWithPrice(std::string TypeToSet, std::string UIDToSet, std::int32_t AmountToSet);

    // "Item: {0}/{1} [{2}/{3}]" of Data; empty texts when Data is absent.
    [[nodiscard]] std::string ToString() const;
};

// A copy of the first operand whose Data amounts are changed by the second's Data; the cost is
// the first's. Without both Data the copy is left as it is.
ItemWithPrice operator+(const ItemWithPrice& a, const ItemWithPrice& b);
ItemWithPrice operator-(const ItemWithPrice& a, const ItemWithPrice& b);

ZARN_FIELDS(ItemWithPrice, Data, Cost)

}  // namespace ZarnPlugin
