#include "game/core/building_data.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace Tolvar {

namespace {

static_assert(sizeof(long) == sizeof(std::int64_t), "levels go into GMP as long");

constexpr const char* BadConfigParameter = "Error! Bad config parameter!";

// The divider is repaired in the asset itself, so a broken value is reported once per load.
std::int32_t CheckedDivider(std::int32_t& Divider) {
    if (Divider <= 0) {
        engine::Debug::LogError(BadConfigParameter);
        Divider = 1;
    }
    return Divider;
}

// Single precision on purpose: 0.7 × 10 makes 7 here, where double arithmetic would give 6.
mpz_class CycleBase(float ProcessTime, std::uint32_t BaseProfit) {
    const float perCycle = ProcessTime * static_cast<float>(BaseProfit);
    if (!std::isfinite(perCycle)) {
        engine::Debug::LogError(BadConfigParameter);
        return 0;
    }
    // Any finite float that has lost its fraction is an exact integer, however large.
    return mpz_class(static_cast<double>(std::trunc(perCycle)));
}

}  // namespace

mpz_class FBuildingData::ProfitAmount(std::int64_t Lvl) {
    const std::int64_t D = CheckedDivider(ProfitPowLevelDivider);
    const mpz_class base = CycleBase(ProcessTime, BaseProfit);
    mpz_class block(static_cast<long>(Lvl / D));
    mpz_pow_ui(block.get_mpz_t(), block.get_mpz_t(), 5);
    return base * mpz_class(static_cast<long>(Lvl)) * (block + 1);
}

mpz_class FBuildingData::UpCostAmount(std::int64_t Lvl) {
    const mpz_class profit = ProfitAmount(Lvl);
    const std::int64_t E = CheckedDivider(UpCostPowLevelDivider);
    // Below level 1 the step is negative: there is no growth to apply, and GMP takes no negative power.
    const std::int64_t steps = std::clamp<std::int64_t>((Lvl - 1) / E, 0, MaxUpCostExponent);
    mpz_class growth;
    mpz_ui_pow_ui(growth.get_mpz_t(), UpCostCoeff, static_cast<unsigned long>(steps));
    return profit * growth * mpz_class(static_cast<long>(E));
}

ZarnPlugin::BigNum FBuildingData::GetProfit(std::int32_t Lvl) { return {ProfitUID, ProfitAmount(Lvl)}; }

mpz_class FBuildingData::GetUpCostForLvl(std::int32_t LvlNow) { return UpCostAmount(LvlNow); }

UpgradeCost FBuildingData::Internal_GetUpCostA(std::int32_t LvlNow, const mpz_class& UserRes) {
    const std::int64_t N = LvlNow;
    const std::int64_t nextTen = ((N + 10) / 10) * 10;
    mpz_class total = 0;
    std::int64_t last = N + 1;
    for (std::int64_t L = N + 1; L <= nextTen; ++L) {
        const mpz_class price = UpCostAmount(L);
        if (UserRes < total + price) break;
        total += price;
        last = L;
    }
    if (total == 0) {  // not even one level: quote the next one, the caller checks the purse
        total = UpCostAmount(N + 1);
        last = N + 1;
    }
    UpgradeCost offer;
    offer.UpTotalCost = {UpCostUID, std::move(total)};
    offer.Levels = static_cast<std::int32_t>(std::max<std::int64_t>(1, last - N));
    return offer;
}

UpgradeCost FBuildingData::GetUpCost(std::int32_t LvlNow, const mpz_class& UserRes) {
    return Internal_GetUpCostA(LvlNow, UserRes);
}

}  // namespace Tolvar
