#pragma once
// AllLevelsSO: the level table. Authored levels by index, and past them a level made from a
// random prototype, its obstacles, mines, level gate and gateways scaled to the index.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/json/json_fields.h"
#include "game/board/level_records.h"

namespace Tolvar {

struct AllLevelsSO {
    std::vector<std::shared_ptr<FLevelEnvironment>> Levels;
    std::vector<std::shared_ptr<FLevelEnvironment>> ProcGeneratedLevels;
    float ObstacleBaseLvlCoef = 0.1f;   // authored; nothing reads it
    float ObstacleDiffStepCoef = 0.01f;  // authored; nothing reads it
    float LeveGateCoef = 0.7f;
    float MineCoef = 0.1f;
    float GatewayCoef = 0.3f;
    float CommonCardCoef = 1.5f;
    std::int32_t CommonCardAddCoef = 1;
    std::int32_t UncommonCardReqChance = 50;
    float UncommonCardCoef = 0.5f;
    std::int32_t UncommonCardAddCoef = 1;

    // After loading: each authored level learns its index.
    void OnLoaded();

    // The authored level itself (shared) inside the table; past it a fresh draw every call;
    // null when there is nothing to give.
    [[nodiscard]] std::shared_ptr<FLevelEnvironment> Get(int Index) const;
    // A copy of Proto scaled to LevelIndex; Proto is left as it was. Null without a prototype.
    [[nodiscard]] std::shared_ptr<FLevelEnvironment> GenerateLevel(const FLevelEnvironment* Proto,
                                                                   int LevelIndex) const;
    [[nodiscard]] int GetLevelGateLevel(int LevelIndex) const;

    // The generator's steps, in the order it runs them; each reads the level index from Env.
    void AdjustObstacleBaseLevelAndDiffStep(FLevelEnvironment& Env) const;
    void AdjustMines(FLevelEnvironment& Env) const;
    void AdjustLevelGate(FLevelEnvironment& Env) const;
    void AdjustGateways(FLevelEnvironment& Env) const;
    // The card a mine needs for automation, as "COMMON,13" or "UNCOMMON,7", in AdditionalData[2].
    void AdjustMineAutomationCardLevelRequirements(FLevelEnvironment::FLevelObject* LO, int LevelIndex) const;
};

ZARN_FIELDS(AllLevelsSO, Levels, ProcGeneratedLevels, ObstacleBaseLvlCoef, ObstacleDiffStepCoef, LeveGateCoef,
            MineCoef, GatewayCoef, CommonCardCoef, CommonCardAddCoef, UncommonCardReqChance, UncommonCardCoef,
            UncommonCardAddCoef)

}  // namespace Tolvar
