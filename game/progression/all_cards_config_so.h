#pragma once
// AllCardsConfigSO: the authored cards and the upgrade costs per rarity. Loading builds the
// look-up by id and the grouping by rarity over copies whose rarity is the one their id names.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/json/json_fields.h"
#include "game/progression/f_card.h"

namespace Tolvar {

struct AllCardsConfigSO {
    using CardTable = std::unordered_map<std::string, std::shared_ptr<FCard>>;
    // Rarities in the order they first appear; each list in authored order.
    using CardsByRarity = std::vector<std::pair<FCard::ERarity, std::vector<std::shared_ptr<FCard>>>>;

    std::vector<FCard> Cards;
    std::vector<FCardRequirements> RequirementsList;

    std::optional<CardTable> DataTable;  // absent without cards
    CardsByRarity AllCardsByRarity;

    void OnLoaded();

    // The game's copy of the card, or null.
    [[nodiscard]] std::shared_ptr<FCard> Get(std::string_view uid) const;
    [[nodiscard]] const CardsByRarity& GetAllCards() const { return AllCardsByRarity; }
};

ZARN_FIELDS(AllCardsConfigSO, Cards, RequirementsList)

}  // namespace Tolvar
