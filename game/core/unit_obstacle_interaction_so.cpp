#include "game/core/unit_obstacle_interaction_so.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tolvar {

float UnitObstacleInteractionSO::GetObstacleClearTime(std::int32_t ObstacleLvl) const {
    return std::pow(BaseObstacleClearTimeInSec, static_cast<float>(ObstacleLvl));
}

float UnitObstacleInteractionSO::GetUnitClearObstacleMF(std::int32_t UnitLvl) const {
    // The level goes to float first: UnitLvl − 1 of the lowest integer would wrap.
    return std::pow(UnitClearObstaclebaseMF, static_cast<float>(UnitLvl) - 1.0f);
}

float UnitObstacleInteractionSO::GetBombSkipTimePercent(std::int32_t BombLevel, std::int32_t ObstacleLevel) const {
    // A level-0 obstacle (an old save, a generated level's first row) would divide by zero.
    const float obstacleLevel = static_cast<float>(std::max(1, ObstacleLevel));
    const float share = std::pow(static_cast<float>(BombLevel) / obstacleLevel, BombPowCoef);
    // The bomb multiplies this by a duration and rounds it to whole seconds.
    if (std::isnan(share) || share < 0.0f) return 0.0f;
    return std::min(share, std::numeric_limits<float>::max());
}

}  // namespace Tolvar
