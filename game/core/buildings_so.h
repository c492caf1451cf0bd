#pragma once
// BuildingsSO: the configuration asset of every building id (data/config/buildings.json) and the
// values it hands out for a building at a level.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/core/ordered_map.h"
#include "framework/json/json_fields.h"
#include "framework/numbers/big_num.h"
#include "framework/numbers/mpz_fwd.h"
#include "game/core/building_data.h"

namespace Tolvar {

struct BuildingsSO {
    std::vector<std::shared_ptr<FBuildingData>> AllBuildings;
    // Built by OnLoaded; the same records as AllBuildings, so a repaired divider shows in both.
    ZarnPlugin::OrderedMap<std::shared_ptr<FBuildingData>> DataTable;

    static constexpr float NoProcessTime = 9999999.f;

    // Files every record under its UID, in order. Ids are authored unique; a repeated one is
    // logged and the first record kept.
    void OnLoaded();

    // None for a negative level, an empty id or one not in the table.
    [[nodiscard]] std::optional<FBuilding> GetBulding(std::int32_t Lvl, std::string_view UID, const mpz_class& UserSoft);
    [[nodiscard]] std::optional<UpgradeCost> GetUpCost(std::string_view UID, std::int32_t BuildingLVL,
                                                       const mpz_class& UserRes);
    [[nodiscard]] std::optional<ZarnPlugin::BigNum> GetProfit(std::string_view UID, std::int32_t BuildingLVL);
    // NoProcessTime for the same invalid input.
    [[nodiscard]] float GetProcessTime(std::string_view UID, std::int32_t BuildingLVL) const;

private:
    [[nodiscard]] FBuildingData* Find(std::string_view UID, std::int32_t Lvl) const;
};

ZARN_FIELDS(BuildingsSO, AllBuildings)

}  // namespace Tolvar
