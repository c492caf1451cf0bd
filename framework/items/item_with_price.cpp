/*
 * Builds an offer, prints its item, and adds or subtracts the amounts of two offers; the
 * arithmetic looks only at Data and works on a copy, so neither operand changes.
 */
#include "framework/items/item_with_price.h"

#include <utility>

namespace ZarnPlugin {

// Cost is not initialised here, so it starts empty and the caller sets a price separately.
ItemWithPrice::ItemWithPrice(std::string TypeToSet, std::string UIDToSet, std::int32_t AmountToSet)
    : Data(Item(std::move(TypeToSet), std::move(UIDToSet), AmountToSet, 0)) {}

std::string ItemWithPrice::ToString() const { return Data ? Data->ToString() : "Item: / [/]"; }

ItemWithPrice operator+(const ItemWithPrice& a, const ItemWithPrice& b) {
    ItemWithPrice result = a;
    if (result.Data && b.Data) {
        // Type, id and cost stay those of the first operand.
        result.Data->Amount = SaturatingAdd(result.Data->Amount, b.Data->Amount);
        result.Data->MaxAmount = SaturatingAdd(result.Data->MaxAmount, b.Data->MaxAmount);
    }
    return result;
}

ItemWithPrice operator-(const ItemWithPrice& a, const ItemWithPrice& b) {
    ItemWithPrice result = a;
    if (result.Data && b.Data) {
        result.Data->Amount = SaturatingSub(result.Data->Amount, b.Data->Amount);
        result.Data->MaxAmount = SaturatingSub(result.Data->MaxAmount, b.Data->MaxAmount);
    }
    return result;
}

}  // namespace ZarnPlugin
