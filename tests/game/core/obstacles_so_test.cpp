/*
 * Checks the reward formulas for clearing obstacles: the soft amount as a big number, and the
 * other kinds as items with a type, an id and a count. Each test sets the authored fields on its
 * own ObstaclesSO and compares results worked out by hand. The remaining cases cover extreme
 * levels, forge values and authored terms, where results must be clamped instead of overflowing.
 */
#include "framework/numbers/big_num.h"
#include "game/core/obstacles_so.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Tolvar::EObstacleType;
using Tolvar::ObstaclesSO;

TEST(ObstaclesSO, SoftProfitIsTheLevelToTheForgeExponentTimesTheBase) {
    ObstaclesSO obstacles;
    obstacles.BaseProfit_SOFT = 10;
    struct Case {
        int level;
        float forge;
        int amount;
    };
    // 3² × 10 = 90, and 15² × 10 = 2250 for the held level; forge 6 raises the exponent to 3, so
    // 3³ × 10 = 270.
    const Case cases[] = {
        {3, 1, 90}, {20, 1, 2250},  // level held to 15
        {0, 1, 10}, {-4, 1, 10},    // and to 1
        {3, 6, 270},
    };
    for (const Case& c : cases) {
        const auto profit = obstacles.GetSOFTProfitForClearing(c.level, c.forge);
        EXPECT_EQ(profit.UID, "SOFT");
        EXPECT_EQ(profit.Amount, c.amount) << c.level << " forge " << c.forge;
    }
    EXPECT_EQ(ObstaclesSO{}.GetSOFTProfitForClearing(5, 1).Amount, 0);  // no authored base
}

TEST(ObstaclesSO, SoftExponentFollowsTheForgeAndIsClampedAtZero) {
    ObstaclesSO obstacles;
    obstacles.BaseProfit_SOFT = 1;
    // A level-2 obstacle pays 2^e, which shows the exponent itself.
    const std::pair<float, int> cases[] = {
        {1, 2},    {5, 2},   {6, 3},   {15, 3}, {16, 4}, {50, 7},
        {100, 10},                     // 10.5 goes to the even 10
        {333, 19}, {690, 0},           // −0.4 rounds to 0
        {691, 0},  {1000, 0}, {1e9f, 0},  // negative from here: clamped, not wrapped
        {std::numeric_limits<float>::quiet_NaN(), 0}, {std::numeric_limits<float>::infinity(), 0},
    };
    for (auto [forge, exponent] : cases)
        EXPECT_EQ(obstacles.GetSOFTProfitForClearing(2, forge).Amount, mpz_class(1) << exponent) << forge;
}

TEST(ObstaclesSO, SoftExponentHasAnUpperBoundForWildAuthoredTerms) {
    ObstaclesSO obstacles;
    obstacles.BaseProfit_SOFT = 1;
    obstacles.PelkaMagicCoef = 0;
    obstacles.SoftProfitForgeCoef = 1;
    // These terms let the exponent grow with the forge, so the bound is what keeps the power at a
    // size that can be computed.
    EXPECT_EQ(obstacles.GetSOFTProfitForClearing(2, 1e9f).Amount, mpz_class(1) << ObstaclesSO::MaxSoftProfitExponent);
}

TEST(ObstaclesSO, ItemRewardsByKind) {
    ObstaclesSO obstacles;
    obstacles.BaseProfit_HARD = 2;
    obstacles.HARDCoef = 1.5f;
    obstacles.BaseProfit_ELIXIR = 5;
    obstacles.ELIXIRCoef = 1.5f;
    obstacles.BOXCoef = 0.5f;
    obstacles.TIMECoef = 30;
    struct Case {
        EObstacleType kind;
        int level;
        float forge;
        const char* type;
        const char* uid;
        int amount;
    };
    // For HARD, 1.5 × 3 = 4.5 floors to 4 and is added to the base 2. For ELIXIR the forge
    // multiplies before the floor: 1.5 × 4 = 6, not 1 × 4. For BOX, level 4 gives 4 × 0.5 = 2,
    // which is RARE. Kinds without an item reward answer an empty item with amount 0.
    const Case cases[] = {
        {EObstacleType::HARD, 3, 1, "Resource", "HARD", 2 + 4},             // floor(4.5)
        {EObstacleType::ELIXIR, 3, 1, "Resource", "ELIXIR", 5 + 2 * 1 * 3},  // floor(1.5) per level
        {EObstacleType::ELIXIR, 3, 4, "Resource", "ELIXIR", 5 + 2 * 6 * 3},  // the forge scales it
        {EObstacleType::BOX, 1, 1, "LootBox", "COMMON", 1},
        {EObstacleType::BOX, 4, 1, "LootBox", "RARE", 1},
        {EObstacleType::BOX, 9, 1, "LootBox", "EPIC", 1},  // floor(4.5) limited by MaxBoxType 3
        {EObstacleType::BOX, -3, 1, "LootBox", "COMMON", 1},
        {EObstacleType::TIME, 1, 1, "Resource", "TIME", 60},  // 30 is raised to 60
        {EObstacleType::TIME, 5, 1, "Resource", "TIME", 150},
        {EObstacleType::SOFT, 5, 1, "", "", 0},
        {EObstacleType::EGG, 5, 1, "", "", 0},
        {static_cast<EObstacleType>(42), 5, 1, "", "", 0},  // a kind from a bad save
    };
    for (const Case& c : cases) {
        const auto item = obstacles.GetItemProfitForClearing(c.kind, c.level, c.forge);
        EXPECT_EQ(item.Type, c.type) << static_cast<int>(c.kind) << " level " << c.level;
        EXPECT_EQ(item.UID, c.uid) << static_cast<int>(c.kind) << " level " << c.level;
        EXPECT_EQ(item.Amount, c.amount) << static_cast<int>(c.kind) << " level " << c.level;
    }

    // 40 × 0.5 = 20 is within the raised limit but beyond the known boxes, so the answer stops at
    // MYSTERY.
    obstacles.MaxBoxType = 99;
    EXPECT_EQ(obstacles.GetItemProfitForClearing(EObstacleType::BOX, 40, 1).UID, "MYSTERY");
}

TEST(ObstaclesSO, ItemRewardsSaturateInsteadOfOverflowing) {
    ObstaclesSO obstacles;
    // The base already sits at the maximum, so adding anything to it in plain integers would
    // overflow.
    obstacles.BaseProfit_HARD = std::numeric_limits<std::int32_t>::max();
    obstacles.HARDCoef = 1e20f;
    obstacles.ELIXIRCoef = std::numeric_limits<float>::quiet_NaN();
    obstacles.TIMECoef = -1e30f;
    EXPECT_EQ(obstacles.GetItemProfitForClearing(EObstacleType::HARD, 10, 1).Amount,
              std::numeric_limits<std::int32_t>::max());
    // The NaN term adds nothing, and the elixir base was left unset.
    EXPECT_EQ(obstacles.GetItemProfitForClearing(EObstacleType::ELIXIR, 10, 1).Amount, 0);
    // A hugely negative time is lifted to the same minimum of 60 as a short one.
    EXPECT_EQ(obstacles.GetItemProfitForClearing(EObstacleType::TIME, 10, 1).Amount, 60);
    obstacles.ELIXIRCoef = 1e9f;
    // 1e9 × 1e9 × 1000 is far beyond the integer range, so the amount stops at the maximum.
    EXPECT_EQ(obstacles.GetItemProfitForClearing(EObstacleType::ELIXIR, 1000, 1e9f).Amount,
              std::numeric_limits<std::int32_t>::max());
}

}  // namespace
