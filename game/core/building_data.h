#pragma once
// A building's economy: the authored parameters of one building id (FBuildingData) and what they
// give at one level (FBuilding): profit per cycle, cycle length and the bulk upgrade offer.
//
//     Profit(L)  = trunc(ProcessTime × BaseProfit) × L × ((L div D)^5 + 1)
//     UpCost(L)  = Profit(L) × UpCostCoeff^((L − 1) div E) × E
//     bulk offer = as many levels from L + 1 up to the next multiple of ten as the player can pay,
//                  else the one next level at its price.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/json/json_fields.h"
#include "framework/numbers/big_num.h"
#include "framework/numbers/mpz_fwd.h"

namespace Tolvar {

struct UpgradeCost {
    ZarnPlugin::BigNum UpTotalCost;  // the price of the whole offer, id UpCostUID
    std::int32_t Levels = 1;         // levels the offer buys, at least 1
};

struct FBuilding {
    std::string UID;
    std::int32_t LVL = 0;
    ZarnPlugin::BigNum Profit;  // one cycle at LVL, id ProfitUID
    UpgradeCost UpCost;
    float ProcessDuration = 0;
    // The configuration's own list, not a copy; null when the building lists no coefficients.
    std::shared_ptr<const std::vector<std::string>> AffectedByCoeffs;
};

struct FBuildingData {
    std::string UID;
    std::string ProfitUID;
    std::uint32_t BaseProfit = 0;            // per second of process at level 1
    std::int32_t ProfitPowLevelDivider = 0;  // must be positive
    std::string UpCostUID;
    std::uint32_t UpCostCoeff = 0;
    std::int32_t UpCostPowLevelDivider = 0;  // must be positive
    float ProcessTime = 0;                   // seconds of one cycle, at every level
    std::shared_ptr<std::vector<std::string>> AffectedByCoeffs;

    // Nothing real gets near this; an edited save asking for level two billion would otherwise
    // need gigabytes for one price. Higher exponents are priced as this one.
    static constexpr std::uint32_t MaxUpCostExponent = 1u << 16;

    // A non-positive divider is logged ("Error! Bad config parameter!") and set to 1 here, so the
    // message comes once per loaded asset; that is why these are not const.
    [[nodiscard]] ZarnPlugin::BigNum GetProfit(std::int32_t Lvl);
    // The price of reaching LvlNow from the level below.
    [[nodiscard]] mpz_class GetUpCostForLvl(std::int32_t LvlNow);
    [[nodiscard]] UpgradeCost Internal_GetUpCostA(std::int32_t LvlNow, const mpz_class& UserRes);
    [[nodiscard]] UpgradeCost GetUpCost(std::int32_t LvlNow, const mpz_class& UserRes);
    [[nodiscard]] float GetProcessTime() const noexcept { return ProcessTime; }

private:
    // Wide levels: the bulk offer looks one step past any 32-bit level.
    [[nodiscard]] mpz_class ProfitAmount(std::int64_t Lvl);
    [[nodiscard]] mpz_class UpCostAmount(std::int64_t Lvl);
};

ZARN_FIELDS(FBuildingData, UID, ProfitUID, BaseProfit, ProfitPowLevelDivider, UpCostUID, UpCostCoeff,
            UpCostPowLevelDivider, ProcessTime, AffectedByCoeffs)

}  // namespace Tolvar
