#pragma once
// MineUnlockRewardSO: the items a mine grants when it is activated, by mine id
// (data/config/mine_unlock_rewards.json).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/ordered_map.h"
#include "framework/items/item.h"
#include "framework/json/json_fields.h"

namespace Tolvar {

struct FMineUnlockReward {
    std::string UID;
    std::vector<ZarnPlugin::Item> Reward;
};

ZARN_FIELDS(FMineUnlockReward, UID, Reward)

struct MineUnlockRewardSO {
    std::vector<std::shared_ptr<FMineUnlockReward>> Rewards;
    // Built by OnLoaded; none when there are no rewards at all.
    std::optional<ZarnPlugin::OrderedMap<std::shared_ptr<const FMineUnlockReward>>> DataTable;

    // Entries without an id or without items are skipped; a repeated id is logged and the first
    // entry kept.
    void OnLoaded();

    // The authored list of the mine; null for an empty id, an id without rewards, or no table.
    [[nodiscard]] const std::vector<ZarnPlugin::Item>* Get(std::string_view MineUID) const;
};

ZARN_FIELDS(MineUnlockRewardSO, Rewards)

}  // namespace Tolvar
