#pragma once
// UnitsConfigSO: the price of bought units and the unit limit of a level.

#include <cstdint>

#include "framework/json/json_fields.h"

namespace ZarnPlugin {
struct BigNum;
}

namespace Tolvar {

struct UnitsConfigSO {
    std::int32_t BaseUnitCost = 8;
    std::int32_t LvlUpUnitDivider = 8;  // authored, read by nothing: the level of bought units steps every 8
    std::int32_t MaxUnitsOnScene = 10;

    // Purchases beyond this are priced as this one; no real level gets near it, an edited save may.
    static constexpr std::int32_t MaxPricedPurchases = 1 << 16;

    // "SOFT", BaseUnitCost × 4^SpawnedUnits exactly; a negative count is priced as 0.
    [[nodiscard]] ZarnPlugin::BigNum GetUnitCost(std::int32_t SpawnedUnits) const;
};

ZARN_FIELDS(UnitsConfigSO, BaseUnitCost, LvlUpUnitDivider, MaxUnitsOnScene)

}  // namespace Tolvar
