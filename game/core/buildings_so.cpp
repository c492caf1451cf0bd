/*
 * Answers questions about a building by id and level, leaving the arithmetic to the FBuildingData
 * entry it finds. OnLoaded must fill the lookup table from the authored list first, since every
 * query goes through Find. An unknown id, an empty id or a negative level yields an empty
 * optional, or NoProcessTime for the duration.
 */
#include "game/core/buildings_so.h"

#include <string>

#include "engine/log.h"

namespace Tolvar {

void BuildingsSO::OnLoaded() {
    DataTable.Clear();
    for (const std::shared_ptr<FBuildingData>& data : AllBuildings) {
        if (!data || data->UID.empty()) continue;  // nothing a building could ask for
        // The first entry with an id wins; later ones are logged and dropped.
        if (DataTable.ContainsKey(data->UID)) {
            engine::Debug::LogError("Duplicate building: " + data->UID + " skip this value");
            continue;
        }
        // The table shares the entry with AllBuildings, so a divider repaired during a price
        // calculation stays repaired for later queries.
        DataTable.Set(data->UID, data);
    }
}

// The pointer is borrowed and mutable, because the profit and cost calculations may correct the
// entry. Level 0 passes: its profit is 0 and its upgrade offer starts at level 1.
FBuildingData* BuildingsSO::Find(std::string_view UID, std::int32_t Lvl) const {
    if (Lvl < 0 || UID.empty()) return nullptr;
    const std::shared_ptr<FBuildingData>* data = DataTable.Find(UID);
    return data ? data->get() : nullptr;
}

std::optional<FBuilding> BuildingsSO::GetBulding(std::int32_t Lvl, std::string_view UID, const mpz_class& UserSoft) {
    FBuildingData* data = Find(UID, Lvl);
    if (!data) return std::nullopt;
    FBuilding building;
    building.UID = std::string(UID);
    building.LVL = Lvl;
    building.ProcessDuration = data->ProcessTime;
    building.Profit = data->GetProfit(Lvl);
    // UserSoft only sizes the bulk offer; nothing is spent here.
    building.UpCost = data->GetUpCost(Lvl, UserSoft);
    building.AffectedByCoeffs = data->AffectedByCoeffs;
    return building;
}

std::optional<UpgradeCost> BuildingsSO::GetUpCost(std::string_view UID, std::int32_t BuildingLVL,
                                                  const mpz_class& UserRes) {
    FBuildingData* data = Find(UID, BuildingLVL);
    if (!data) return std::nullopt;
    return data->GetUpCost(BuildingLVL, UserRes);
}

std::optional<ZarnPlugin::BigNum> BuildingsSO::GetProfit(std::string_view UID, std::int32_t BuildingLVL) {
    FBuildingData* data = Find(UID, BuildingLVL);
    if (!data) return std::nullopt;
    return data->GetProfit(BuildingLVL);
}

float BuildingsSO::GetProcessTime(std::string_view UID, std::int32_t BuildingLVL) const {
    const FBuildingData* data = Find(UID, BuildingLVL);
    return data ? data->GetProcessTime() : NoProcessTime;
}

}  // namespace Tolvar
