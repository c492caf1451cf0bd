/*
 * Prices the gifts of a BonusesConfigSO against a few fixed obstacle values and a freshly started
 * GameState. The gift methods reduce a map's level range to one average level and compute the
 * amount from that, so most expected numbers are plain arithmetic on the values in SetUp and move
 * when those do. Tests change `bonuses` and `state` freely, because gtest builds a new fixture for
 * each one.
 */
#include "framework/numbers/big_num.h"
#include "game/core/bonuses_config_so.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "game/core/configs.h"
#include "game/core/game_state.h"
#include "game/core/obstacles_so.h"
#include "support/engine_fixture.h"

namespace {

using Tolvar::BonusesConfigSO;
using Tolvar::EObstacleType;
using engine::Vector2Int;

class BonusesConfigTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        obstacles->BaseProfit_SOFT = 10;
        obstacles->BaseProfit_HARD = 1;
        obstacles->HARDCoef = 1;
        obstacles->BaseProfit_ELIXIR = 5;
        obstacles->ELIXIRCoef = 1;
        obstacles->TIMECoef = 30;
        // The gift calls are not handed the obstacles, so the base values have to reach them
        // through this shared entry.
        Tolvar::Configs::I().Obstacles = obstacles;
        state.New(4);
        state.BeginPlay(4);
    }

    std::shared_ptr<Tolvar::ObstaclesSO> obstacles = std::make_shared<Tolvar::ObstaclesSO>();
    Tolvar::GameState state;
    BonusesConfigSO bonuses;
};

TEST_F(BonusesConfigTest, GiftsWorkAtTheMapsAverageObstacleLevel) {
    // The fraction is dropped: (3 + 6) / 2 = 4 and (0 + 1) / 2 = 0. In the last pair the sum of
    // both ends does not fit an int although the average does, so adding them in 32 bits would
    // fail here.
    const std::pair<Vector2Int, int> averages[] = {
        {{3, 6}, 4}, {{1, 2}, 1}, {{0, 1}, 0},
        {{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}, std::numeric_limits<int>::max()},
    };
    for (auto [minMax, a] : averages) EXPECT_EQ(BonusesConfigSO::AverageLevel(minMax), a);

    // Levels 3 to 6: a = 4.
    EXPECT_EQ(bonuses.GetGiftSoftProfit(false, state, {3, 6}, nullptr).Amount, 160);
    EXPECT_EQ(bonuses.GetGiftHard(false, state, {3, 6}).Amount, 1 + 4);
    EXPECT_EQ(bonuses.GetGiftElixir(false, state, {3, 6}).Amount, 5 + 2 * 4);
    EXPECT_EQ(bonuses.GetGiftTimeskip(false, state, {3, 6}).Amount, 120);
    // Levels 0 to 1: a = 0, so the soft gift prices level 1 and the item gifts level 0.
    EXPECT_EQ(bonuses.GetGiftSoftProfit(false, state, {0, 1}, nullptr).Amount, 10);
    EXPECT_EQ(bonuses.GetGiftHard(false, state, {0, 1}).Amount, 1);
    EXPECT_EQ(bonuses.GetGiftElixir(false, state, {0, 1}).Amount, 5);
    EXPECT_EQ(bonuses.GetGiftTimeskip(false, state, {0, 1}).Amount, 60);
}

TEST_F(BonusesConfigTest, AdvertisementGiftsPayTheirFactors) {
    bonuses.ADCoefficient_Soft = 3;
    // Three times the plain gift of 160, which is 10 × 4².
    EXPECT_EQ(bonuses.GetGiftSoftProfit(true, state, {3, 6}, nullptr).Amount, 480);
    const auto hard = bonuses.GetGiftHard(true, state, {3, 6});
    EXPECT_EQ(hard.Type, "Resource");
    EXPECT_EQ(hard.UID, "HARD");
    // Twice the plain gift of 1 + 4, by the factor that applies when none is set.
    EXPECT_EQ(hard.Amount, 10);
    EXPECT_EQ(bonuses.GetGiftTimeskip(true, state, {3, 6}).Amount, 240);
    bonuses.ADCoefficient_Resource = std::numeric_limits<std::int32_t>::max();
    // Five times this factor does not fit 32 bits; the amount has to stop at the limit instead of
    // wrapping round.
    EXPECT_EQ(bonuses.GetGiftHard(true, state, {3, 6}).Amount, std::numeric_limits<std::int32_t>::max());
}

TEST_F(BonusesConfigTest, SoftGiftTakesTheSoftObstaclesCoefficients) {
    state.UpdateCoef("Profit_Card", 2.f);
    state.UpdateCoef("Profit_Obstacle", 6.f);  // the forge: exponent 3
    const std::vector<std::string> coeffs{"Profit_Card"};
    // 10 × 4³ × 2 = 1280: the forge raises the exponent on level 4 from 2 to 3, and the listed
    // card doubles the result.
    EXPECT_EQ(bonuses.GetGiftSoftProfit(false, state, {3, 6}, &coeffs).Amount, 1280);
    // Item gifts take no coefficient list, the forge still scales elixir.
    EXPECT_EQ(bonuses.GetGiftElixir(false, state, {3, 6}).Amount, 5 + 2 * 6 * 4);
    EXPECT_EQ(bonuses.GetResItemGift(EObstacleType::HARD, 7, state).Amount, 8);
}

TEST_F(BonusesConfigTest, UnitAndBombGiftsCarryALevel) {
    // Amount holds the unit's level here, not a count. It is at least 1, even before any unit has
    // been spawned.
    auto unit = bonuses.GetGiftUnit(false, state);
    EXPECT_EQ(unit.UID, "UNIT");
    EXPECT_EQ(unit.Amount, 1);
    EXPECT_EQ(unit.MaxAmount, 1);
    state.TotalSpawnedUnitsAndLvl.y = 3;
    EXPECT_EQ(bonuses.GetGiftUnit(false, state).Amount, 3);
    // The advertisement adds two levels: 3 + 2.
    EXPECT_EQ(bonuses.GetGiftUnit(true, state).Amount, 5);
    bonuses.MinGiftUnitLvl = 4;
    EXPECT_EQ(bonuses.GetGiftUnit(false, state).Amount, 4);

    const auto bomb = bonuses.GetGiftBomb(false, {2, 5});
    EXPECT_EQ(bomb.UID, "BOMB");
    // (2 + 5) / 2 with the fraction dropped. A range of 0 to 0 still gives level 1.
    EXPECT_EQ(bomb.Amount, 3);
    EXPECT_EQ(bomb.MaxAmount, 1);
    EXPECT_EQ(bonuses.GetGiftBomb(true, {2, 5}).Amount, 3);  // the default adds no level
    EXPECT_EQ(bonuses.GetGiftBomb(false, {0, 0}).Amount, 1);
    bonuses.ADCoefficient_Bomb = 2;
    EXPECT_EQ(bonuses.GetGiftBomb(true, {2, 5}).Amount, 5);
}

}  // namespace
