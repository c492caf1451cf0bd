/*
 * Builds two views over the authored cards, a table by UID and groups by rarity. Both share one
 * copy of each accepted card, so a change made through one view shows in the other. Loading again
 * starts from empty views.
 */
#include "game/progression/all_cards_config_so.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "game/core/extension_methods.h"

namespace Tolvar {

void AllCardsConfigSO::OnLoaded() {
    DataTable.reset();
    AllCardsByRarity.clear();
    if (Cards.empty()) return;
    DataTable.emplace();
    for (const FCard& authored : Cards) {
        // A base that is not a positive number would zero or poison every profit it touches.
        if (!std::isfinite(authored.BaseCoef) || authored.BaseCoef <= 0) {
            engine::Debug::LogError("Wrong card coefficient! " + authored.UID);
            continue;
        }
        if (DataTable->contains(authored.UID)) continue;  // the first one wins
        // The rarity is overwritten on a copy, which leaves the authored list as it was read.
        auto copy = std::make_shared<FCard>(authored);
        copy->Rarity = ExtensionMethods::GetRarity(copy->UID);
        DataTable->emplace(copy->UID, copy);
        // A linear search over a vector keeps the rarities in order of first appearance, which a
        // hash map would lose.
        auto group = std::find_if(AllCardsByRarity.begin(), AllCardsByRarity.end(),
                                  [&](const auto& entry) { return entry.first == copy->Rarity; });
        if (group == AllCardsByRarity.end()) {
            AllCardsByRarity.emplace_back(copy->Rarity, std::vector<std::shared_ptr<FCard>>{});
            group = std::prev(AllCardsByRarity.end());
        }
        group->second.push_back(std::move(copy));
    }
}

std::shared_ptr<FCard> AllCardsConfigSO::Get(std::string_view uid) const {
    if (!DataTable) return nullptr;
    const auto found = DataTable->find(std::string(uid));
    return found == DataTable->end() ? nullptr : found->second;
}

}  // namespace Tolvar
