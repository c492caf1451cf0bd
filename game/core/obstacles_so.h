#pragma once
// ObstaclesSO: what clearing an obstacle pays, growing with its level and with the forge.

#include <cstdint>

#include "framework/items/item.h"
#include "framework/json/json_fields.h"
#include "game/board/obstacle_type.h"

namespace ZarnPlugin {
struct BigNum;
}

namespace Tolvar {

struct ObstaclesSO {
    std::int32_t BaseProfit_SOFT = 0;
    std::int32_t BaseProfit_HARD = 0;
    std::int32_t BaseProfit_ELIXIR = 0;
    float SoftProfitForgeCoef = 0.1f;
    float PelkaMagicCoef = 0.00015f;
    float HARDCoef = 0;
    float ELIXIRCoef = 0;
    float BOXCoef = 0;
    float TIMECoef = 0;
    float MagicCoef = 2;
    std::int32_t MaxBoxType = 3;

    // Obstacle levels above this pay as this one.
    static constexpr std::int32_t MaxSoftProfitLevel = 15;
    // The soft exponent never leaves 0 … this, whatever the forge and the authored terms say.
    static constexpr std::int32_t MaxSoftProfitExponent = 1000;
    static constexpr std::int32_t MinTimeSkipSeconds = 60;

    // "SOFT", l^e × BaseProfit_SOFT with l the level held to 1 … 15 and e the forge's exponent.
    [[nodiscard]] ZarnPlugin::BigNum GetSOFTProfitForClearing(std::int32_t Lvl, float ForgeCoef) const;
    // The special kinds' reward; SOFT and EGG give an empty item.
    [[nodiscard]] ZarnPlugin::Item GetItemProfitForClearing(EObstacleType ObstacleType, std::int32_t Lvl,
                                                            float ForgeCoef) const;
};

ZARN_FIELDS(ObstaclesSO, BaseProfit_SOFT, BaseProfit_HARD, BaseProfit_ELIXIR, SoftProfitForgeCoef, PelkaMagicCoef,
            HARDCoef, ELIXIRCoef, BOXCoef, TIMECoef, MagicCoef, MaxBoxType)

}  // namespace Tolvar
