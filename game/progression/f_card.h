#pragma once
// FCard: an authored card (id, rarity, coefficient base) and FCardRequirements: what an upgrade
// of a card of one rarity costs.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/items/item.h"
#include "framework/json/json_fields.h"

namespace Tolvar {

struct FCard {
    enum class ERarity : std::int32_t { COMMON = 0, UNCOMMON = 1, RARE = 2, LEGENDARY = 3 };

    std::string UID;
    ERarity Rarity = ERarity::COMMON;  // in the game's copies always the one the id names
    float BaseCoef = 1.0f;

    // BaseCoef to the power of the level, in single precision.
    [[nodiscard]] float CoefByLevel(std::int32_t Lvl) const;
};

ZARN_FIELDS(FCard, UID, Rarity, BaseCoef)

// "COMMON", "UNCOMMON", "RARE", "LEGENDARY"; "COMMON" for a value outside the enumeration.
const char* RarityName(FCard::ERarity Rarity);

struct FCardRequirements {
    FCard::ERarity Rarity = FCard::ERarity::COMMON;
    // The "ELIXIR" entry gives the elixir base, an entry of type "Card" the copy-count base.
    std::vector<ZarnPlugin::Item> UpgradeCost;
    std::int32_t HardCost = 0;  // per missing copy
};

ZARN_FIELDS(FCardRequirements, Rarity, UpgradeCost, HardCost)

}  // namespace Tolvar
