/*
 * Computes clearing rewards from the obstacle's level, the forge coefficient and the authored
 * terms. Soft currency grows as a power in arbitrary precision, while the item kinds use 32-bit
 * sums that saturate instead of wrapping.
 */
#include "game/core/obstacles_so.h"

#include <algorithm>

#include "framework/numbers/big_num.h"
#include "game/core/constants.h"
#include "game/core/extension_methods.h"
#include "game/core/safe_numbers.h"

namespace Tolvar {


ZarnPlugin::BigNum ObstaclesSO::GetSOFTProfitForClearing(std::int32_t Lvl, float ForgeCoef) const {
    // With the defaults, forge 10 gives 2 + 0.985 = 2.985, so exponent 3, and a level 3 obstacle
    // pays 27 times the base. Level 1 pays just the base at any forge, since 1^e is 1.
    const std::int32_t l = std::clamp(Lvl, 1, MaxSoftProfitLevel);
    const float f = ForgeCoef;
    // The quadratic term wins from forge level 691 with the defaults; a negative exponent would
    // reach the big-number power as a huge unsigned value.
    const std::int32_t e =
        std::clamp(SafeNumbers::RoundToInt32(MagicCoef + (SoftProfitForgeCoef - PelkaMagicCoef * f) * f), 0,
                   MaxSoftProfitExponent);
    ZarnPlugin::BigNum profit;
    profit.UID = Constants::ResUIDs::SOFT;
    mpz_ui_pow_ui(profit.Amount.get_mpz_t(), static_cast<unsigned long>(l), static_cast<unsigned long>(e));
    profit.Amount *= BaseProfit_SOFT;
    return profit;
}

ZarnPlugin::Item ObstaclesSO::GetItemProfitForClearing(EObstacleType ObstacleType, std::int32_t Lvl,
                                                       float ForgeCoef) const {
    using namespace SafeNumbers;
    namespace Res = Constants::ResUIDs;
    const float L = static_cast<float>(Lvl);
    switch (ObstacleType) {
        case EObstacleType::HARD:
            return {Res::ResType, Res::HARD, ZarnPlugin::SaturatingAdd(BaseProfit_HARD, FloorToInt32(HARDCoef * L))};
        case EObstacleType::ELIXIR: {
            // The forge, not the obstacle's own coefficients, scales elixir.
            const std::int32_t perLevel = SaturatingMul(2, FloorToInt32(ELIXIRCoef * ForgeCoef));
            return {Res::ResType, Res::ELIXIR, ZarnPlugin::SaturatingAdd(BaseProfit_ELIXIR, SaturatingMul(perLevel, Lvl))};
        }
        case EObstacleType::BOX:
            return {Res::BOX, ExtensionMethods::BoxType(std::min(FloorToInt32(BOXCoef * L), MaxBoxType)), 1};
        case EObstacleType::TIME:
            // The amount is in seconds: a coefficient of 10 gives 50 at level 5, raised to 60, and
            // 70 at level 7.
            return {Res::ResType, Res::TIME, std::max(MinTimeSkipSeconds, RoundToInt32(TIMECoef * L))};
        case EObstacleType::SOFT:
        case EObstacleType::EGG:
            break;
    }
    return {};
}

}  // namespace Tolvar
