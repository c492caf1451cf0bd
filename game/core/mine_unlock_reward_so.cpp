/*
 * Indexes the authored rewards by mine id. Get reads only the table, so OnLoaded must run first,
 * and again after Rewards changes.
 */
#include "game/core/mine_unlock_reward_so.h"

#include "engine/log.h"

namespace Tolvar {

void MineUnlockRewardSO::OnLoaded() {
    DataTable.reset();
    if (Rewards.empty()) return;
    auto& table = DataTable.emplace();
    for (const std::shared_ptr<FMineUnlockReward>& entry : Rewards) {
        if (!entry || entry->UID.empty() || entry->Reward.empty()) continue;
        if (table.ContainsKey(entry->UID)) {
            engine::Debug::LogError("Duplicate mines reward: " + entry->UID + " skip this value");
            continue;
        }
        table.Set(entry->UID, entry);
    }
}

// The result points into an entry shared by Rewards and DataTable, so it must not be kept across a
// reload.
const std::vector<ZarnPlugin::Item>* MineUnlockRewardSO::Get(std::string_view MineUID) const {
    if (MineUID.empty() || !DataTable) return nullptr;
    const std::shared_ptr<const FMineUnlockReward>* entry = DataTable->Find(MineUID);
    return entry ? &(*entry)->Reward : nullptr;
}

}  // namespace Tolvar
