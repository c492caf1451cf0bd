/*
 * Pins the price formulas of FBuildingData: the profit of a level, the cost of reaching one level,
 * and the bulk offer that adds up such costs against a purse. All three rest on the cycle base,
 * ProcessTime × BaseProfit, and on two dividers that cut the levels into blocks. The methods check
 * these parameters when they are called and write a repaired divider back into the record, so one
 * call can change what the next one sees and logs. Expected values are compared as text or
 * mpz_class because they soon outgrow 64 bits.
 */
#include "game/core/building_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/log.h"

namespace {

using Tolvar::FBuildingData;

// ProcessTime 10, BaseProfit 3: 30 per cycle at level 1; dividers 10, cost coefficient 2.
FBuildingData Reference() {
    // Each test takes its own copy and changes single fields, so a repair made in one record never
    // reaches another.
    FBuildingData data;
    data.UID = "MINE_1";
    data.ProfitUID = "SOFT";
    data.BaseProfit = 3;
    data.ProfitPowLevelDivider = 10;
    data.UpCostUID = "SOFT_UP";
    data.UpCostCoeff = 2;
    data.UpCostPowLevelDivider = 10;
    data.ProcessTime = 10.f;
    return data;
}

// Built from text because 10^30 does not fit an integer literal.
const mpz_class Unlimited("1000000000000000000000000000000");

TEST(FBuildingData, ProfitGrowsLinearlyWithinABlockAndJumpsAtEachMultipleOfTheDivider) {
    // Profit is 30 × level × ((level div 10)^5 + 1). Level 9 gives 270 × 1, level 10 gives 300 ×
    // (1 + 1) = 600, and level 20 gives 600 × (32 + 1) = 19800.
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "0"}, {1, "30"}, {9, "270"}, {10, "600"}, {11, "660"}, {20, "19800"}, {30, "219600"},
    };
    FBuildingData data = Reference();
    for (auto [level, profit] : cases) {
        const ZarnPlugin::BigNum got = data.GetProfit(level);
        EXPECT_EQ(got.Amount.get_str(), profit) << "level " << level;
        EXPECT_EQ(got.UID, "SOFT");
    }
}

TEST(FBuildingData, CostOfALevelCarriesTheCoefficientPerStepAndTheDivider) {
    // Cost is the level's profit × 2^((level - 1) div 10) × 10. The step counts from level - 1, so
    // the coefficient first acts at 11, not at 10: level 10 costs 600 × 1 × 10 = 6000, level 11
    // costs 660 × 2 × 10 = 13200.
    const std::pair<std::int32_t, const char*> cases[] = {
        {1, "300"}, {9, "2700"}, {10, "6000"}, {11, "13200"}, {20, "396000"}, {21, "831600"},
    };
    FBuildingData data = Reference();
    for (auto [level, cost] : cases) EXPECT_EQ(data.GetUpCostForLvl(level).get_str(), cost) << "level " << level;
}

TEST(FBuildingData, BulkOfferBuysWhatThePurseCoversUpToTheNextMultipleOfTen) {
    struct Case {
        std::int32_t from;
        mpz_class purse;
        std::int32_t levels;
        const char* total;
    };
    // From level 8 the offer can hold levels 9 and 10: 2700 + 6000 = 8700. One unit less buys only
    // the first. From 0 with no limit, 300 × (1 + ... + 9) + 6000 = 19500.
    const Case cases[] = {
        {8, 10000, 2, "8700"},
        {8, 8700, 2, "8700"},      // exactly enough
        {8, 8699, 1, "2700"},
        {8, 5000, 1, "2700"},
        {8, 1000, 1, "2700"},      // not even one: the next level is quoted anyway
        {8, 0, 1, "2700"},
        {0, Unlimited, 10, "19500"},
        {9, Unlimited, 1, "6000"},  // never crosses ten
        {10, Unlimited, 10, "558000"},
        {10, 13200, 1, "13200"},
    };
    FBuildingData data = Reference();
    for (const Case& c : cases) {
        const Tolvar::UpgradeCost offer = data.GetUpCost(c.from, c.purse);
        EXPECT_EQ(offer.Levels, c.levels) << "from " << c.from << " with " << c.purse.get_str();
        EXPECT_EQ(offer.UpTotalCost.Amount.get_str(), c.total) << "from " << c.from << " with " << c.purse.get_str();
        EXPECT_EQ(offer.UpTotalCost.UID, "SOFT_UP");
        // Both entry points have to make the same offer for every start and purse in the table.
        const Tolvar::UpgradeCost internal = data.Internal_GetUpCostA(c.from, c.purse);
        EXPECT_EQ(internal.Levels, offer.Levels);
        EXPECT_EQ(internal.UpTotalCost.Amount, offer.UpTotalCost.Amount);
    }
}

TEST(FBuildingData, CycleBaseIsSinglePrecisionWithTheFractionDropped) {
    struct Case {
        float processTime;
        std::uint32_t baseProfit;
        const char* profitAtLevel1;
    };
    // The product is taken in float and then cut, not rounded: 2.5 × 3 = 7.5 gives 7. Computing in
    // double would turn the second case into 6.
    const Case cases[] = {
        {7.9f, 1, "7"},
        {0.7f, 10, "7"},    // 6.9999999 in double, 7 in float
        {2.5f, 3, "7"},
        {0.f, 100, "0"},
        {60.f, 2000000, "120000000"},
        {1e30f, 1, "1000000015047466219876688855040"},  // far past 64 bits, still exact
    };
    for (const Case& c : cases) {
        FBuildingData data = Reference();
        data.ProcessTime = c.processTime;
        data.BaseProfit = c.baseProfit;
        EXPECT_EQ(data.GetProfit(1).Amount.get_str(), c.profitAtLevel1) << c.processTime << " x " << c.baseProfit;
    }
}

TEST(FBuildingData, NonPositiveDividersAreReportedOnceAndRepairedToOne) {
    for (const std::int32_t bad : {0, -3}) {
        engine::LogCapture log;
        FBuildingData data = Reference();
        data.ProfitPowLevelDivider = bad;
        EXPECT_EQ(data.GetProfit(2).Amount, 30 * 2 * (32 + 1));  // divider 1: (2 div 1)^5 + 1
        EXPECT_EQ(data.ProfitPowLevelDivider, 1);
        EXPECT_EQ(data.GetProfit(3).Amount, 30 * 3 * (243 + 1));
        // Two calls but one message: the first call stored the 1, so the second finds a valid
        // divider.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "Error! Bad config parameter!"), 1) << bad;

        log.Clear();
        data = Reference();
        data.UpCostPowLevelDivider = bad;
        EXPECT_EQ(data.GetUpCostForLvl(3), 90 * 4 * 1);  // 2^((3 - 1) div 1) × 1
        EXPECT_EQ(data.UpCostPowLevelDivider, 1);
        // Levels 1 to 9 cost 30 × n × 2^(n - 1), together 122910; level 10 adds 600 × 2^9 =
        // 307200.
        EXPECT_EQ(data.GetUpCost(0, Unlimited).UpTotalCost.Amount, mpz_class("430110"));
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "Error! Bad config parameter!"), 1) << bad;
    }
}

TEST(FBuildingData, AnUnusableCycleBaseIsReportedAndPaysNothing) {
    const std::pair<float, std::uint32_t> cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), 3},
        {std::numeric_limits<float>::infinity(), 3},
        {3e38f, 4000000000u},  // the product overflows single precision
    };
    for (auto [processTime, baseProfit] : cases) {
        engine::LogCapture log;
        FBuildingData data = Reference();
        data.ProcessTime = processTime;
        data.BaseProfit = baseProfit;
        // NaN and infinity have no integer value, so they must be caught before the product is
        // converted to a big number.
        EXPECT_EQ(data.GetProfit(5).Amount, 0);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "Error! Bad config parameter!"), 1);
    }
}

// Levels no player reaches (edited saves, negative input) stay defined and cheap to price.
TEST(FBuildingData, ExtremeLevelsStayDefined) {
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t bottom = std::numeric_limits<std::int32_t>::min();
    FBuildingData data = Reference();
    data.UpCostPowLevelDivider = 1;  // the steepest growth an asset can ask for

    // Here the next level lies past the int32 range, and 2 to a power near 2^31 would fill about
    // 256 MB. The test therefore asks only that the price exceeds the purse, not for an exact
    // value.
    const Tolvar::UpgradeCost atTop = data.GetUpCost(top, Unlimited);
    EXPECT_EQ(atTop.Levels, 1);  // a purse of 10^30 cannot pay that
    EXPECT_GT(atTop.UpTotalCost.Amount, Unlimited);
    const Tolvar::UpgradeCost belowTop = data.GetUpCost(top - 5, 0);
    EXPECT_EQ(belowTop.Levels, 1);

    // The formula as written: a negative level and a negative block make a positive profit.
    EXPECT_EQ(data.GetProfit(bottom).Amount.get_str(), "29423913836561956164780056434358511212814941678469120");
    // -5 div 10 rounds toward zero, so the block is 0 and the result is 30 × -5 × 1. Rounding down
    // would give block -1 and a profit of 0.
    EXPECT_EQ(data.GetProfit(-5).Amount, -150);
    EXPECT_EQ(data.GetUpCostForLvl(-5), -150);  // no growth below level 1, and no negative power
    const Tolvar::UpgradeCost fromBottom = data.GetUpCost(bottom, Unlimited);
    EXPECT_GE(fromBottom.Levels, 1);
    // With rounding toward zero the next multiple of ten can lie up to 19 levels above a negative
    // start, as from -9 to 10.
    EXPECT_LE(fromBottom.Levels, 19);
}

}  // namespace
