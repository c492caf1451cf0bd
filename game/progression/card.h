#pragma once
// Card: a card the player owns, rebuilt from its inventory item at every level start: its
// record, level, copies held and needed, and the elixir the next level costs.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/items/item.h"
#include "game/progression/f_card.h"

namespace Tolvar {

class Card {
public:
    std::shared_ptr<FCard> Data;  // the configuration's copy, shared
    std::int32_t Lvl = 1;
    ZarnPlugin::Item CardsAmount;                // Amount: copies held; MaxAmount: copies needed
    std::optional<ZarnPlugin::Item> ElixirCost;  // made by the first cost calculation

    // BaseCoef to the power Lvl; 1 without a record.
    [[nodiscard]] float Coef() const;
    [[nodiscard]] const std::string& UID() const;
};

}  // namespace Tolvar
