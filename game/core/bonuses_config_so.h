#pragma once
// BonusesConfigSO: timing of free units and gifts, and what a gift pays. Gift amounts follow the
// obstacle rewards at the map's average obstacle level; the advertisement kind pays more.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "framework/items/item.h"
#include "framework/json/json_fields.h"
#include "game/board/obstacle_type.h"

#include "framework/gacha/gacha_config_so.h"

namespace ZarnPlugin {
struct BigNum;
}

namespace Tolvar {

class GameState;

struct BonusesConfigSO {
    float UnitTimespan = 1800;
    float GiftTimespan = 900;
    std::int32_t GiftsLimit = 2;
    std::int32_t MinGiftUnitLvl = 1;
    std::int32_t MinGiftBombLvl = 1;
    std::int32_t ADCoefficient_Soft = 2;
    std::int32_t ADCoefficient_Resource = 2;
    std::int32_t ADCoefficient_Unit = 2;
    std::int32_t ADCoefficient_Bomb = 0;
    // The box the kind of each gift is drawn from ("DEFAULT"); authored in this asset's file.
    std::shared_ptr<ZarnPlugin::GachaConfigSO> GiftContent;

    // Builds the gift box's table.
    void OnLoaded();

    // (lowest + highest) div 2, truncating.
    [[nodiscard]] static std::int32_t AverageLevel(engine::Vector2Int MinMax);

    // The level's parts pass what they hold: the game state, the lowest and highest level of
    // free-standing obstacles, the coefficient ids of the soft obstacle the gift is priced by
    // (null without one) and the lowest and highest unit level.
    [[nodiscard]] ZarnPlugin::BigNum GetGiftSoftProfit(bool bUseAds, const GameState& State,
                                                       engine::Vector2Int MinMaxObstacleLevel,
                                                       const std::vector<std::string>* SoftObstacleCoeffs) const;
    [[nodiscard]] ZarnPlugin::Item GetGiftHard(bool bUseAds, const GameState& State,
                                               engine::Vector2Int MinMaxObstacleLevel) const;
    [[nodiscard]] ZarnPlugin::Item GetGiftElixir(bool bUseAds, const GameState& State,
                                                 engine::Vector2Int MinMaxObstacleLevel) const;
    [[nodiscard]] ZarnPlugin::Item GetGiftTimeskip(bool bUseAds, const GameState& State,
                                                   engine::Vector2Int MinMaxObstacleLevel) const;
    [[nodiscard]] ZarnPlugin::Item GetGiftUnit(bool bUseAds, const GameState& State) const;
    [[nodiscard]] ZarnPlugin::Item GetGiftBomb(bool bUseAds, engine::Vector2Int MinMaxUnitLevel) const;
    // The game state's item reward of that kind and level, without coefficients.
    [[nodiscard]] ZarnPlugin::Item GetResItemGift(EObstacleType Type, std::int32_t Lvl, const GameState& State) const;

private:
    [[nodiscard]] ZarnPlugin::Item GetResourceGift(EObstacleType Type, bool bUseAds, const GameState& State,
                                                   engine::Vector2Int MinMaxObstacleLevel) const;
};

ZARN_FIELDS(BonusesConfigSO, UnitTimespan, GiftTimespan, GiftsLimit, MinGiftUnitLvl, MinGiftBombLvl,
            ADCoefficient_Soft, ADCoefficient_Resource, ADCoefficient_Unit, ADCoefficient_Bomb, GiftContent)

}  // namespace Tolvar
