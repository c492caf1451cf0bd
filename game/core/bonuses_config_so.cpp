/*
 * Works out what a gift pays from figures the caller passes in, keeping no result between calls.
 * Soft, hard, elixir and time gifts take the game state's obstacle reward at the midpoint of the
 * given level range, while unit and bomb gifts are single items whose value lies in their level.
 * The advertisement kind multiplies the former and adds levels to the latter.
 */
#include "game/core/bonuses_config_so.h"

#include <algorithm>

#include "framework/numbers/big_num.h"
#include "game/core/constants.h"
#include "game/core/game_state.h"
#include "game/core/safe_numbers.h"

namespace Tolvar {

void BonusesConfigSO::OnLoaded() {
    if (GiftContent) GiftContent->OnLoaded();
}

// The midpoint lies between the two inputs, so narrowing it back to 32 bits loses nothing. Levels
// 3 and 8 give 11 / 2 = 5.
std::int32_t BonusesConfigSO::AverageLevel(engine::Vector2Int MinMax) {
    // Widened: two large levels must not overflow on the way.
    return static_cast<std::int32_t>((static_cast<std::int64_t>(MinMax.x) + MinMax.y) / 2);
}

ZarnPlugin::BigNum BonusesConfigSO::GetGiftSoftProfit(bool bUseAds, const GameState& State,
                                                      engine::Vector2Int MinMaxObstacleLevel,
                                                      const std::vector<std::string>* SoftObstacleCoeffs) const {
    // The soft reward is asked for at level 1 or higher, whereas GetResourceGift lets level 0
    // through: a range of 0 to 1 averages 0 and is priced here as level 1.
    ZarnPlugin::BigNum gift =
        State.GetObstacleProfit(std::max(1, AverageLevel(MinMaxObstacleLevel)), SoftObstacleCoeffs);
    if (bUseAds) gift.Amount *= ADCoefficient_Soft;
    return gift;
}

ZarnPlugin::Item BonusesConfigSO::GetResourceGift(EObstacleType Type, bool bUseAds, const GameState& State,
                                                  engine::Vector2Int MinMaxObstacleLevel) const {
    ZarnPlugin::Item gift = State.GetItemObstacleProfit(Type, std::max(0, AverageLevel(MinMaxObstacleLevel)), nullptr);
    // Item amounts have a fixed width, so a huge reward stops at the limit instead of wrapping
    // round.
    if (bUseAds) gift.Amount = SafeNumbers::SaturatingMul(gift.Amount, ADCoefficient_Resource);
    return gift;
}

ZarnPlugin::Item BonusesConfigSO::GetGiftHard(bool bUseAds, const GameState& State,
                                              engine::Vector2Int MinMaxObstacleLevel) const {
    return GetResourceGift(EObstacleType::HARD, bUseAds, State, MinMaxObstacleLevel);
}

ZarnPlugin::Item BonusesConfigSO::GetGiftElixir(bool bUseAds, const GameState& State,
                                                engine::Vector2Int MinMaxObstacleLevel) const {
    return GetResourceGift(EObstacleType::ELIXIR, bUseAds, State, MinMaxObstacleLevel);
}

ZarnPlugin::Item BonusesConfigSO::GetGiftTimeskip(bool bUseAds, const GameState& State,
                                                  engine::Vector2Int MinMaxObstacleLevel) const {
    return GetResourceGift(EObstacleType::TIME, bUseAds, State, MinMaxObstacleLevel);
}

ZarnPlugin::Item BonusesConfigSO::GetGiftUnit(bool bUseAds, const GameState& State) const {
    // The floor applies before the advertisement bonus: with a minimum of 1, a recorded level of 6
    // and a coefficient of 2, the gift is level 8.
    std::int32_t level = std::max(MinGiftUnitLvl, State.TotalSpawnedUnitsAndLvl.y);
    if (bUseAds) level = ZarnPlugin::SaturatingAdd(level, ADCoefficient_Unit);
    return {Constants::ResUIDs::ResType, Constants::ResUIDs::UNIT, level, 1};
}

ZarnPlugin::Item BonusesConfigSO::GetGiftBomb(bool bUseAds, engine::Vector2Int MinMaxUnitLevel) const {
    // With the default coefficient of 0 an advertisement adds no levels: units from 2 to 7 give a
    // level 4 bomb either way.
    std::int32_t level = std::max(MinGiftBombLvl, AverageLevel(MinMaxUnitLevel));
    if (bUseAds) level = ZarnPlugin::SaturatingAdd(level, ADCoefficient_Bomb);
    return {Constants::ResUIDs::ResType, Constants::ResUIDs::BOMB, level, 1};
}

// Lvl goes through unclamped, so its range is up to the caller.
ZarnPlugin::Item BonusesConfigSO::GetResItemGift(EObstacleType Type, std::int32_t Lvl, const GameState& State) const {
    return State.GetItemObstacleProfit(Type, Lvl, nullptr);
}

}  // namespace Tolvar
