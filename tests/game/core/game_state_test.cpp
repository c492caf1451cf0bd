/*
 * Takes a GameState through its life: creation for a level index, BeginPlay, unit and credit
 * changes, reward and clear-time queries, and an encrypted save with its reload. The fixture plugs
 * fresh config objects into the shared Configs holder, and the state takes its unit limit and
 * obstacle figures from there, so a test changes an answer by editing a config field or calling
 * UpdateCoef. Coefficients need a table that New does not make, so tests that rely on one call
 * BeginPlay first.
 */
#include "framework/numbers/big_num.h"
#include "game/core/game_state.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/json/json.h"
#include "framework/persistence/persistence.h"
#include "game/core/configs.h"
#include "game/core/constants.h"
#include "game/core/obstacles_so.h"
#include "game/core/unit_obstacle_interaction_so.h"
#include "game/core/units_config_so.h"
#include "support/engine_fixture.h"

namespace {

using Tolvar::Configs;
using Tolvar::EObstacleType;
using Tolvar::GameState;
using ZarnPlugin::Item;

class GameStateTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Configs& configs = Configs::I();
        configs.Units = units;
        configs.UOInteraction = interaction;
        configs.Obstacles = obstacles;
        // With a base of 10 and the forge at its default, a soft reward is level² × 10, so level 3
        // pays 90.
        obstacles->BaseProfit_SOFT = 10;
        // New without BeginPlay leaves each test to decide when the limit and the coefficient
        // table appear.
        state.New(3);
    }

    // The fixture keeps its own pointers to the objects it plugs into the holder, so a test can
    // edit a config after SetUp and the state sees the change.
    std::shared_ptr<Tolvar::UnitsConfigSO> units = std::make_shared<Tolvar::UnitsConfigSO>();
    std::shared_ptr<Tolvar::UnitObstacleInteractionSO> interaction = std::make_shared<Tolvar::UnitObstacleInteractionSO>();
    std::shared_ptr<Tolvar::ObstaclesSO> obstacles = std::make_shared<Tolvar::ObstaclesSO>();
    GameState state;
};

// What a board obstacle offers the templated forms.
struct StubObstacle {
    EObstacleType ObstacleType = EObstacleType::SOFT;
    int Lvl = 2;
    std::vector<std::string> AffectedByCoeffs;
};

TEST_F(GameStateTest, ANewStateWaitsForBeginPlayToGetItsLimitAndTable) {
    EXPECT_EQ(state.LevelIndex, 3);
    EXPECT_EQ(state.UnitsInGame, (engine::Vector2Int{0, 0}));
    // The second number is the level of the next bought unit, so it starts at 1 and not at 0.
    EXPECT_EQ(state.TotalSpawnedUnitsAndLvl, (engine::Vector2Int{0, 1}));
    ASSERT_TRUE(state.Items && state.BNums);
    EXPECT_FALSE(state.Coefs);
    EXPECT_FALSE(state.bRunnnig);
    EXPECT_TRUE(state.IsUnitsLimitReached());  // 0 of 0
    // Before BeginPlay there is no table to write to, and the update answers false instead of
    // creating one.
    EXPECT_FALSE(state.UpdateCoef("Profit_Mine", 2.f));

    // The limit is edited after New, so finding 7 below shows that it is read at BeginPlay.
    units->MaxUnitsOnScene = 7;
    state.BeginPlay(3);
    EXPECT_EQ(state.UnitsInGame.y, 7);
    ASSERT_TRUE(state.Coefs);
    EXPECT_TRUE(state.bRunnnig);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
    state.EndPlay();
    EXPECT_FALSE(state.bRunnnig);
}

TEST_F(GameStateTest, BeginPlayOnAnotherLevelOnlyLogsAndAHolderWithoutUnitsUsesTheDefault) {
    Configs::I().Units.reset();
    state.BeginPlay(4);
    // The mismatch is logged, but the state keeps level 3 and still starts running.
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Something went wrong here! 3 != 4"), 1);
    EXPECT_EQ(state.LevelIndex, 3);
    EXPECT_EQ(state.UnitsInGame.y, 10);
    EXPECT_TRUE(state.bRunnnig);
}

TEST_F(GameStateTest, EveryEighthPurchaseRaisesTheNextUnitLevel) {
    // The level is 1 + bought / 8 in whole numbers: 7 purchases give 1, 8 give 2, 16 give 3 and 24
    // give 4.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {7, 1}, {8, 2}, {15, 2}, {16, 3}, {24, 4}};
    for (auto [bought, level] : cases) {
        GameState fresh;
        // This state is never begun, so its limit stays 0, yet 24 purchases are still counted.
        // Counting does not enforce the limit; a caller has to ask IsUnitsLimitReached itself.
        fresh.New(0);
        for (int i = 0; i < bought; ++i) fresh.OnNewUnitSpawnedFromButton(true);
        EXPECT_EQ(fresh.TotalSpawnedUnitsAndLvl, (engine::Vector2Int{bought, level})) << bought;
        EXPECT_EQ(fresh.UnitsInGame.x, bought);
    }
    state.OnNewUnitSpawnedFromButton(false);  // a free unit counts on the map only
    EXPECT_EQ(state.UnitsInGame.x, 1);
    EXPECT_EQ(state.TotalSpawnedUnitsAndLvl, (engine::Vector2Int{0, 1}));
}

TEST_F(GameStateTest, UnitLimitIsReachedAtEquality) {
    state.BeginPlay(3);
    // The limit is 10 here, so 9 units leave room for one, and the next purchase makes it 10 of
    // 10.
    state.UnitsInGame.x = 9;
    EXPECT_FALSE(state.IsUnitsLimitReached());
    state.OnNewUnitSpawnedFromButton(true);
    EXPECT_TRUE(state.IsUnitsLimitReached());
    state.UnitsInGame.x = std::numeric_limits<std::int32_t>::max();  // an edited save
    state.TotalSpawnedUnitsAndLvl.x = std::numeric_limits<std::int32_t>::max();
    // A plain increment at the maximum would be signed overflow, which is undefined; the map count
    // is expected to stay where it is.
    state.OnNewUnitSpawnedFromButton(true);
    EXPECT_EQ(state.UnitsInGame.x, std::numeric_limits<std::int32_t>::max());
}

TEST_F(GameStateTest, CreditsGoToTheStoresWithTheirEvents) {
    int itemEvents = 0;
    bool instant = false;
    // The callbacks refer to locals of this test, so the stores must not be credited once its body
    // has ended.
    state.Items->EventOnItemChanged.Add([&](const std::shared_ptr<Item>&, std::int32_t, bool bInstant) {
        ++itemEvents;
        instant = bInstant;
    });
    int numEvents = 0;
    state.BNums->EventOnBigNumChange.Add([&](const std::shared_ptr<ZarnPlugin::BigNum>&, const ZarnPlugin::BigNum&) {
        ++numEvents;
    });
    state.OnAddItem({"Resource", "HARD", 5});
    state.OnAddBigNum({"SOFT", 40});
    EXPECT_EQ(itemEvents, 1);
    EXPECT_TRUE(instant);
    EXPECT_EQ(numEvents, 1);
    EXPECT_EQ(state.GetUserItems()->Get("Resource", "HARD")->Amount, 5);
    EXPECT_EQ(state.GetUserBigNums()->Get("SOFT")->Amount, 40);
}

TEST_F(GameStateTest, TheSavedRecordLeavesTheCoefficientsOutAndReadsBack) {
    state.BeginPlay(3);
    // A coefficient is set first, so that its absence from the JSON below means it was left out
    // and not merely empty.
    state.UpdateCoef("Profit_Mine", 2.f);
    state.OnNewUnitSpawnedFromButton(true);
    const std::string json = ZarnPlugin::ToJson(state);
    // The exact text pins the field names and shows that stores without entries are written as
    // null data.
    EXPECT_EQ(json,
              R"({"LevelIndex":3,"UnitsInGame":{"x":1,"y":10},"TotalSpawnedUnitsAndLvl":{"x":1,"y":1},)"
              R"("Items":{"Data":null},"BNums":{"BigData":null},"bRunnnig":true})");

    state.OnAddItem({"Resource", "ELIXIR", 12});
    // This amount does not fit in 64 bits, so it survives the round trip only if it is stored
    // without narrowing or rounding.
    state.OnAddBigNum({"SOFT", mpz_class("123456789012345678901234567890")});
    ZarnPlugin::Persistence::SaveEncrypted(Tolvar::Constants::SaveKeys::GameState, state);
    // The save uses the constant and the read a literal, so changing the constant's text, which
    // would leave existing saves unfound, fails here.
    const auto back = ZarnPlugin::Persistence::GetEncrypted<std::shared_ptr<GameState>>("FGameState");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->LevelIndex, 3);
    EXPECT_EQ(back->UnitsInGame, (engine::Vector2Int{1, 10}));
    EXPECT_EQ(back->TotalSpawnedUnitsAndLvl, (engine::Vector2Int{1, 1}));
    EXPECT_TRUE(back->bRunnnig);
    EXPECT_FALSE(back->Coefs);
    ASSERT_TRUE(back->Items && back->BNums);
    EXPECT_EQ(back->Items->Get("Resource", "ELIXIR")->Amount, 12);
    EXPECT_EQ(back->BNums->Get("SOFT")->Amount, mpz_class("123456789012345678901234567890"));
    EXPECT_EQ(ZarnPlugin::ToJson(*back), ZarnPlugin::ToJson(state));
}

TEST_F(GameStateTest, ARecordWithoutStoresReadsWithNullStores) {
    // New is not called, so the reader alone would have to make the stores, and it does not. Code
    // that takes such a record must be ready for null stores.
    GameState back;
    ASSERT_TRUE(ZarnPlugin::FromJson(R"({"LevelIndex":2,"Coefs":{"Data":{"x":3.0}}})", back));
    EXPECT_EQ(back.LevelIndex, 2);
    EXPECT_FALSE(back.Items);
    EXPECT_FALSE(back.BNums);
    EXPECT_FALSE(back.Coefs);  // never read either
}

TEST_F(GameStateTest, ClearTimeIsDividedBySpeedUpCoefficientsOnly) {
    state.BeginPlay(3);
    // The list mixes a matching id, an empty one, one with another prefix, one that is never set
    // and one with the wrong case.
    const std::vector<std::string> coeffs{"SpeedUp_Obstacle", "", "Profit_Obstacle", "SpeedUpAbsent", "speedUp_x"};
    EXPECT_EQ(state.GetObstalceClearTime(2, &coeffs), 25.f);  // absent ids change nothing
    state.UpdateCoef("SpeedUp_Obstacle", 2.f);
    state.UpdateCoef("Profit_Obstacle", 4.f);
    state.UpdateCoef("speedUp_x", 5.f);  // the prefix is case-sensitive
    // 25 / 2 = 12.5. If the 4 and the 5 counted as well, the result would be 25 / 40 = 0.625.
    EXPECT_EQ(state.GetObstalceClearTime(2, &coeffs), 12.5f);
    EXPECT_EQ(state.GetObstalceClearTime(2, nullptr), 25.f);
    EXPECT_EQ(state.GetObstalceClearTime(0, nullptr), 1.f);
}

TEST_F(GameStateTest, SoftRewardUsesTheForgeThenTheObstacleCoefficients) {
    state.BeginPlay(3);
    const std::vector<std::string> coeffs{"Profit_Card_A"};
    // 3² × 10 = 90; an id missing from the table, as on the next line, leaves the reward
    // unchanged.
    EXPECT_EQ(state.GetObstacleProfit(3, nullptr).Amount, 90);
    EXPECT_EQ(state.GetObstacleProfit(3, &coeffs).Amount, 90);
    state.UpdateCoef("Profit_Obstacle", 6.f);  // the forge at level 6: exponent 3
    // Profit_Obstacle acts as the forge level and not as a factor: 3³ × 10 = 270, where
    // multiplying 90 by 6 would give 540.
    EXPECT_EQ(state.GetObstacleProfit(3, nullptr).Amount, 270);
    state.UpdateCoef("Profit_Card_A", 1.5f);
    // The listed ids multiply afterwards: 270 × 1.5 = 405.
    EXPECT_EQ(state.GetObstacleProfit(3, &coeffs).Amount, 405);
    EXPECT_EQ(state.GetObstacleProfit(3, nullptr).Amount, 270);

    GameState idle;  // never begun: no table, forge counts 1
    idle.New(0);
    EXPECT_EQ(idle.GetObstacleProfit(3, &coeffs).Amount, 90);
}

TEST_F(GameStateTest, ItemRewardScaledByCoefficientsRoundsTiesToEven) {
    state.BeginPlay(3);
    obstacles->BaseProfit_HARD = 3;
    state.UpdateCoef("Profit_A", 1.5f);
    state.UpdateCoef("Profit_B", 2.5f);
    const std::vector<std::string> a{"Profit_A"};
    const std::vector<std::string> unknown{"Profit_None"};
    EXPECT_EQ(state.GetItemObstacleProfit(EObstacleType::HARD, 1, nullptr).Amount, 3);
    EXPECT_EQ(state.GetItemObstacleProfit(EObstacleType::HARD, 1, &unknown).Amount, 3);
    // 3 × 1.5 = 4.5 goes to the even 4, and below 1 × 2.5 = 2.5 goes to 2; rounding halves up
    // would give 5 and 3.
    EXPECT_EQ(state.GetItemObstacleProfit(EObstacleType::HARD, 1, &a).Amount, 4);  // 4.5
    obstacles->BaseProfit_HARD = 1;
    const std::vector<std::string> b{"Profit_B"};
    EXPECT_EQ(state.GetItemObstacleProfit(EObstacleType::HARD, 1, &b).Amount, 2);  // 2.5
    state.UpdateCoef("Profit_Huge", 1e30f);
    const std::vector<std::string> huge{"Profit_Huge"};
    // The product is far outside the integer range, where a bare conversion from float is
    // undefined, so it is held at the maximum.
    EXPECT_EQ(state.GetItemObstacleProfit(EObstacleType::HARD, 1, &huge).Amount,
              std::numeric_limits<std::int32_t>::max());
    // Soft currency is paid as a big number and has no item reward, so there is nothing for the
    // coefficient to scale.
    EXPECT_EQ(state.GetItemObstacleProfit(EObstacleType::SOFT, 1, &b).Amount, 0);
}

TEST_F(GameStateTest, ObstacleFormsReadTheObstacleAndAnswerNoneWithoutOne) {
    state.BeginPlay(3);
    obstacles->TIMECoef = 100;
    StubObstacle obstacle{EObstacleType::TIME, 2, {"SpeedUp_A", "Profit_A"}};
    state.UpdateCoef("SpeedUp_A", 5.f);
    state.UpdateCoef("Profit_A", 2.f);
    // 25 / 5 = 5: the clear time skips Profit_A, although the obstacle lists it.
    EXPECT_EQ(state.GetObstalceClearTime(obstacle), 5.f);
    // Rewards multiply by every id of the list, speed-ups included: 5 × 2.
    EXPECT_EQ(state.GetObstacleProfit(&obstacle)->Amount, 400);
    // 100 × 2 levels = 200, then × 5 × 2 = 2000.
    EXPECT_EQ(state.GetItemObstacleProfit(&obstacle)->Amount, 2000);
    // The null pointer needs a type, since the template cannot deduce the obstacle from a bare
    // nullptr.
    const StubObstacle* none = nullptr;
    EXPECT_FALSE(state.GetObstacleProfit(none));
    EXPECT_FALSE(state.GetItemObstacleProfit(none));
}

}  // namespace
