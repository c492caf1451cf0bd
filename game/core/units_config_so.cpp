/*
 * Prices a unit by raising 4 to the clamped purchase count in arbitrary precision and scaling by
 * the base cost: 3 purchases give 64 × 8 = 512.
 */
#include "game/core/units_config_so.h"

#include <algorithm>

#include "framework/numbers/big_num.h"
#include "game/core/constants.h"

namespace Tolvar {

ZarnPlugin::BigNum UnitsConfigSO::GetUnitCost(std::int32_t SpawnedUnits) const {
    const auto exponent = static_cast<unsigned long>(std::clamp(SpawnedUnits, 0, MaxPricedPurchases));
    ZarnPlugin::BigNum cost;
    cost.UID = Constants::ResUIDs::SOFT;
    mpz_ui_pow_ui(cost.Amount.get_mpz_t(), 4, exponent);
    cost.Amount *= BaseUnitCost;
    return cost;
}

}  // namespace Tolvar
