// The small configuration formulas: unit prices, unit work multipliers, bomb shares.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/numbers/big_num.h"
#include "game/core/unit_obstacle_interaction_so.h"
#include "game/core/units_config_so.h"

namespace {

using Tolvar::UnitObstacleInteractionSO;
using Tolvar::UnitsConfigSO;

// Prices are compared as big integers, so the row for 40 purchases catches lost digits that a
// double would hide.
TEST(UnitsConfigSO, UnitCostIsBaseTimesFourToThePurchasesExactly) {
    const UnitsConfigSO units;
    // 4^40 is 2^80, too large for a 64-bit integer, so GMP computes the expected value.
    mpz_class fourTo40;
    mpz_ui_pow_ui(fourTo40.get_mpz_t(), 4, 40);
    // Each pair is purchases made and the price 8 * 4^n: two earlier purchases give 8 * 16 = 128.
    const std::pair<int, mpz_class> cases[] = {
        {0, 8}, {1, 32}, {2, 128}, {40, 8 * fourTo40},
        {-1, 8},  // an edited save's negative count is priced as the first unit
    };
    for (const auto& [bought, price] : cases) {
        const auto cost = units.GetUnitCost(bought);
        EXPECT_EQ(cost.UID, "SOFT") << bought;
        EXPECT_EQ(cost.Amount, price) << bought;
    }
}

TEST(UnitsConfigSO, UnitCostFollowsTheAuthoredBaseAndStopsGrowingPastTheCap) {
    UnitsConfigSO units;
    units.BaseUnitCost = 5;
    // 5 * 4^3 = 320, which shows that the base is read from the field and not fixed in the
    // formula.
    EXPECT_EQ(units.GetUnitCost(3).Amount, 320);
    // The capped price itself is not spelled out. The largest count only has to cost the same as
    // the cap, so moving the cap leaves this test valid.
    const auto capped = units.GetUnitCost(UnitsConfigSO::MaxPricedPurchases);
    EXPECT_EQ(units.GetUnitCost(std::numeric_limits<std::int32_t>::max()).Amount, capped.Amount);
}

TEST(UnitObstacleInteractionSO, UnitWorkMultiplierGrowsFourfoldPerLevel) {
    const UnitObstacleInteractionSO interaction;
    // The factor is 4^(level - 1), so level 1 leaves the work unchanged and level 4 gives 4^3 =
    // 64.
    const std::pair<int, float> cases[] = {{1, 1.f}, {2, 4.f}, {3, 16.f}, {4, 64.f}};
    for (auto [level, factor] : cases) EXPECT_EQ(interaction.GetUnitClearObstacleMF(level), factor) << level;
    // For the lowest possible level only a finite result is required, not a particular value.
    EXPECT_TRUE(std::isfinite(interaction.GetUnitClearObstacleMF(std::numeric_limits<std::int32_t>::min())));
}

// With the default base of 5 the times are 5^0, 5^1 and 5^3, so level 0 takes one unit of time and
// not zero.
TEST(UnitObstacleInteractionSO, ClearTimeIsBaseToTheLevel) {
    const UnitObstacleInteractionSO interaction;
    EXPECT_EQ(interaction.GetObstacleClearTime(0), 1.f);
    EXPECT_EQ(interaction.GetObstacleClearTime(1), 5.f);
    EXPECT_EQ(interaction.GetObstacleClearTime(3), 125.f);
}

TEST(UnitObstacleInteractionSO, BombShareIsTheLevelRatioCubedAndAlwaysSafe) {
    const UnitObstacleInteractionSO interaction;
    struct Case {
        int bomb, obstacle;
        float share;
    };
    // The share is (bomb / obstacle)^3, so 1 against 2 gives 0.125. Obstacle levels under 1 count
    // as 1, which makes 3 against -5 equal 27, and a negative result such as (-2)^3 becomes 0.
    const Case cases[] = {
        {2, 2, 1.f}, {1, 2, 0.125f}, {4, 2, 8.f},
        {2, 0, 8.f},  // a level-0 obstacle counts as level 1
        {0, 0, 0.f}, {3, -5, 27.f}, {-2, 1, 0.f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(interaction.GetBombSkipTimePercent(c.bomb, c.obstacle), c.share) << c.bomb << "/" << c.obstacle;

    UnitObstacleInteractionSO steep;
    // 1000^100 is 10^300, while a float ends near 3.4 * 10^38, so the result is held at the
    // largest float.
    steep.BombPowCoef = 100;  // overflows a float
    EXPECT_EQ(steep.GetBombSkipTimePercent(1000, 1), std::numeric_limits<float>::max());
    steep.BombPowCoef = 2.5f;  // a negative base to a fractional power is NaN
    EXPECT_EQ(steep.GetBombSkipTimePercent(-1, 1), 0.f);
    steep.BombPowCoef = -1;  // 0 to a negative power is infinite
    EXPECT_EQ(steep.GetBombSkipTimePercent(0, 1), std::numeric_limits<float>::max());
}

}  // namespace
