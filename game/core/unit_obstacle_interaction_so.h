#pragma once
// UnitObstacleInteractionSO: how long obstacles take, how fast units clear them and how much a
// bomb blows away.

#include <cstdint>

#include "framework/json/json_fields.h"

namespace Tolvar {

struct UnitObstacleInteractionSO {
    float BaseObstacleClearTimeInSec = 5;
    float UnitClearObstaclebaseMF = 4;
    float BombPowCoef = 3;

    // BaseObstacleClearTimeInSec ^ ObstacleLvl seconds, before speed-ups.
    [[nodiscard]] float GetObstacleClearTime(std::int32_t ObstacleLvl) const;
    // UnitClearObstaclebaseMF ^ (UnitLvl − 1): 1 for a level-1 unit.
    [[nodiscard]] float GetUnitClearObstacleMF(std::int32_t UnitLvl) const;
    // (BombLevel / ObstacleLevel) ^ BombPowCoef, the share of the clearing time a bomb removes.
    // Always finite and never negative; an obstacle level below 1 counts as 1.
    [[nodiscard]] float GetBombSkipTimePercent(std::int32_t BombLevel, std::int32_t ObstacleLevel) const;
};

ZARN_FIELDS(UnitObstacleInteractionSO, BaseObstacleClearTimeInSec, UnitClearObstaclebaseMF, BombPowCoef)

}  // namespace Tolvar
