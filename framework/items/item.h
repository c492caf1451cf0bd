#pragma once
// Item: a countable thing addressed by type and id ("Resource"/"HARD"), with an amount and a
// second number whose meaning is the user's (a range end, required seconds, a card's level).
// An empty text stands for the missing (null) type or id.

#include <cstdint>
#include <string>

#include "framework/json/json_fields.h"

namespace ZarnPlugin {

struct Item {
    std::string Type;
    std::string UID;
    std::int32_t Amount = 0;
    std::int32_t MaxAmount = 0;

    Item() = default;
    Item(std::string TypeToSet, std::string UIDToSet, std::int32_t AmountToSet, std::int32_t MaxAmountToSet = 0);

    // "Item: {0}/{1} [{2}/{3}]"
    [[nodiscard]] std::string ToString() const;
};

// The first operand's type and id; amounts and max amounts combined (saturating, never wrapping).
Item operator+(const Item& a, const Item& b);
Item operator-(const Item& a, const Item& b);

// Item counts are 32-bit: a sum that does not fit stops at the limit instead of wrapping.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) noexcept;
std::int32_t SaturatingSub(std::int32_t a, std::int32_t b) noexcept;

ZARN_FIELDS(Item, Type, UID, Amount, MaxAmount)
ZARN_NULL_TEXTS(Item, Type, UID)

}  // namespace ZarnPlugin
