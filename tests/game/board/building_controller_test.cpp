/*
 * Tests the controller that keeps the list of mines and forges, from registration and start to
 * production, level-ups, coefficients and offline profit. MakeMine and MakeForge produce
 * registered buildings, and BeginPlay then gives them their configuration and starts them. A
 * finished cycle is credited, and the amount is caught in credits; level-ups take soft currency
 * and can give elixir, caught in items. Production time passes when a test calls AdvanceTo.
 */
#include "game/board/building_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/building_fixture.h"
#include "game/board/forge.h"
#include "game/board/mine.h"
#include "game/core/coefficients.h"

namespace {

using buildingtest::ForgeWidget;
using buildingtest::MineWidget;
using engine::LogLevel;
using Tolvar::Building;
using Tolvar::Forge;
using Tolvar::Mine;
using EState = Building::EState;

class BuildingControllerTest : public buildingtest::BuildingTest {
protected:
    Mine* MakeMine(int index, EState s, engine::Vector2Int cell = {0, 2}, bool bAutomated = false) {
        Mine* mine = Make<Mine, MineWidget>("Mine" + std::to_string(index), cell, {2, 2}, s, index, false);
        mine->bAutomated = bAutomated;
        return mine;
    }
    // The level is written straight into Data, past UpdateLevel, so what depends on it, such as
    // the obstacle coefficient, follows at BeginPlay.
    Forge* MakeForge(int level, EState s = EState::UNLOCKED) {
        Forge* forge = Make<Forge, ForgeWidget>("Forge", {2, 0}, {3, 2}, s, -1, false);
        forge->Data->LVL = level;
        return forge;
    }
};

TEST_F(BuildingControllerTest, RegistersEachBuildingOnceAndStartsThemInOrder) {
    EXPECT_FALSE(controller->AllBuildings);
    // A null building is ignored and does not even create the list.
    controller->OnNewBuilding(nullptr);
    EXPECT_FALSE(controller->AllBuildings);
    Mine* second = MakeMine(2, EState::UNLOCKED, {0, 6});
    Mine* first = MakeMine(1, EState::UNLOCKED, {0, 2});
    controller->OnNewBuilding(first);
    EXPECT_EQ(log->Count(LogLevel::Error, "Already contains the building!"), 1);
    EXPECT_EQ(log->Entries().back().context, "Mine1");
    ASSERT_EQ(controller->AllBuildings->size(), 2u);
    // One handler, although the building was offered twice: a second one would handle a finished
    // cycle twice.
    EXPECT_EQ(first->EventOnProcessFinished.Count(), 1u);

    // Mine 2 was made first, so the order of registration differs here from the order by index or
    // row.
    std::vector<std::string> started;
    for (Building* B : {static_cast<Building*>(first), static_cast<Building*>(second)})
        B->EventOnBuildingUpdate.Add([&started](Building* b) { started.push_back(b->gameObject().name); });
    controller->BeginPlay();
    EXPECT_EQ(started.front(), "Mine2");  // registration order
    EXPECT_EQ(second->Data->UID, "MINE_2");
    EXPECT_EQ(Widget<MineWidget>(first).Calls.BeginPlay, 1);
}

TEST_F(BuildingControllerTest, TheConfigurationIdIsTheTypeNameAndAnIndexOfZeroOrMore) {
    const struct {
        int index;
        const char* forge;
        const char* mine;
    } cases[] = {{-1, "FORGE", "MINE"}, {0, "FORGE_0", "MINE_0"}, {3, "FORGE_3", "MINE_3"}};
    for (const auto& c : cases) {
        Forge* forge = Make<Forge, ForgeWidget>("Forge", {0, 0}, {1, 1}, EState::UNLOCKED, c.index, false, false);
        Mine* mine = Make<Mine, MineWidget>("Mine", {1, 0}, {1, 1}, EState::UNLOCKED, c.index, false, false);
        EXPECT_EQ(forge->GetConfigUID(), c.forge);
        EXPECT_EQ(mine->GetConfigUID(), c.mine);
    }
}

TEST_F(BuildingControllerTest, AFinishedCycleIsCreditedThroughTheGameMode) {
    Forge* forge = MakeForge(1, EState::PRODUCTION);
    controller->BeginPlay();
    EXPECT_TRUE(Gen(forge).bActive);
    // A level 1 cycle takes 10 s and pays 30, so half a second past it one credit is due.
    AdvanceTo(10.5);
    ASSERT_EQ(credits, std::vector<mpz_class>{30});
    EXPECT_EQ(Soft(), 30);
    EXPECT_EQ(forge->CurrentState, EState::READY_TO_CLAIM);
    EXPECT_FALSE(Gen(forge).bActive);  // not automated: it waits

    forge->bAutomated = true;
    // The second cycle starts at 10.5 and ends at 20.5. An automated forge then passes through
    // READY_TO_CLAIM and goes back to PRODUCTION by itself.
    forge->SwitchState(EState::PRODUCTION);
    AdvanceTo(21.5);
    EXPECT_EQ(credits.size(), 2u);
    EXPECT_EQ(forge->CurrentState, EState::PRODUCTION);  // ready, credited and producing in one completion
    EXPECT_TRUE(Gen(forge).bActive);
}

TEST_F(BuildingControllerTest, SwitchingToTheCurrentStateChangesNothing) {
    Mine* mine = MakeMine(1, EState::UNLOCKED);
    controller->BeginPlay();
    int updates = 0;
    mine->EventOnBuildingUpdate.Add([&updates](Building*) { ++updates; });
    EXPECT_FALSE(mine->SwitchState(EState::UNLOCKED));
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(mine->PrevState, EState::UNLOCKED);
    EXPECT_TRUE(mine->SwitchState(EState::PRODUCTION));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(mine->PrevState, EState::UNLOCKED);
    EXPECT_TRUE(Gen(mine).bActive);
    EXPECT_NEAR(Gen(mine).ProgressPercent, 0, 1e-6);
}

TEST_F(BuildingControllerTest, CoefficientsScaleProfitAndCycleOnlyForListedKeys) {
    Mine* mine = MakeMine(1, EState::PRODUCTION);
    controller->BeginPlay();
    int updates = 0;
    mine->EventOnBuildingUpdate.Add([&updates](Building*) { ++updates; });

    // The value goes into the state before the controller is told of the change. A key that
    // belongs to no building here leaves the amount at 30 and fires no update.
    state->UpdateCoef("Profit_Other", 5);
    controller->GameMode_EventOnCoefUpdate("Profit_Other", 5);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(Gen(mine).CurrentGenerationValue->Amount, 30);

    state->UpdateCoef("Profit_MINE_1", 1.5f);
    controller->GameMode_EventOnCoefUpdate("Profit_MINE_1", 1.5f);
    state->UpdateCoef("SpeedUp_MINE_1", 2);
    controller->GameMode_EventOnCoefUpdate("SpeedUp_MINE_1", 2);
    EXPECT_EQ(updates, 2);
    // 30 * 1.5 = 45, and a speed-up of 2 halves the 10 s cycle.
    EXPECT_EQ(Gen(mine).CurrentGenerationValue->Amount, 45);
    EXPECT_FLOAT_EQ(Gen(mine).Duration, 5);
    // GetCoef takes the bare name and finds the value stored for this mine under Profit_MINE_1.
    EXPECT_FLOAT_EQ(mine->GetCoef("Profit"), 1.5f);
}

TEST_F(BuildingControllerTest, ALevelUpPaysTheBulkOfferAndEveryTenthLevelGivesElixir) {
    // The bulk offer never crosses a multiple of ten, so each case buys up to its target.
    const struct {
        int from;
        long soft;
        int to;
        const char* elixir;  // nothing when empty
    } cases[] = {
        {9, 1'000'000, 10, "ELIXIR 2 picked up at y -9"},
        {39, 1'000'000'000'000L, 40, "ELIXIR 4 picked up at y -9"},
        {7, 7200, 9, ""},  // 2400 + 2700 for levels 8 and 9; level 10 would be 6000 more
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        Forge* forge = MakeForge(c.from);
        controller->BeginPlay();
        GiveSoft(c.soft);
        // The price is read first because it depends on the level that UpdateBuilding changes.
        // From level 7 it is 5100, which leaves 2100 of the 7200.
        const mpz_class price = Tolvar::ExtensionMethods::GetUpCost(forge)->UpTotalCost.Amount;
        controller->UpdateBuilding(forge);
        EXPECT_EQ(forge->Data->LVL, c.to) << c.from;
        EXPECT_EQ(Soft(), c.soft - price) << c.from;
        const std::vector<std::string> elixir = *c.elixir ? std::vector<std::string>{c.elixir} : std::vector<std::string>{};
        EXPECT_EQ(items, elixir) << c.from;
    }
}

TEST_F(BuildingControllerTest, ALevelUpThatCannotBePaidChangesNothing) {
    Forge* forge = MakeForge(8);
    controller->BeginPlay();
    GiveSoft(2000);  // level 9 costs 2700
    // The money does not reach for even one level, so the controller logs an error and takes no
    // partial payment.
    controller->UpdateBuilding(forge);
    EXPECT_EQ(log->Count(LogLevel::Error, "Cant Upgrade Building"), 1);
    EXPECT_EQ(forge->Data->LVL, 8);
    EXPECT_EQ(Soft(), 2000);
    controller->UpdateBuilding(nullptr);
    EXPECT_EQ(log->Count(LogLevel::Error, "Unable to upgrade building -> Building is null!"), 1);
}

TEST_F(BuildingControllerTest, OfflineTimePaysWholeCyclesOfAutomatedProducersRoundedHalfToEven) {
    // The times are changed before the mines are made and started, so that their cycles use them.
    // Profit follows the length of the cycle: 3 per second gives 180 for 60 s and 120 for 40 s.
    BuildingData("MINE_1").ProcessTime = 60;
    BuildingData("MINE_2").ProcessTime = 60;
    BuildingData("MINE_3").ProcessTime = 40;
    MakeMine(1, EState::PRODUCTION, {0, 2}, true);
    // A mine waiting to be claimed counts as well when it is automated.
    MakeMine(2, EState::READY_TO_CLAIM, {3, 2}, true);
    MakeMine(3, EState::PRODUCTION, {0, 5}, true);
    MakeMine(4, EState::PRODUCTION, {3, 5}, false);  // collected by hand
    // This mine is automated but has not started producing, so it adds nothing.
    MakeMine(5, EState::UNLOCKED, {0, 8}, true);
    controller->BeginPlay();
    // 90 s: 1.5 cycles of 60 s and 2.25 of 40 s each round to 2.
    const auto profit = controller->GetProfitForSeconds(90);
    ASSERT_TRUE(profit);
    EXPECT_EQ(profit->UID, "SOFT");
    EXPECT_EQ(profit->Amount, 2 * 180 + 2 * 180 + 2 * 120);
    // Rounding half up would turn both 0.5 cycles into 1 and give 480.
    EXPECT_EQ(controller->GetProfitForSeconds(30)->Amount, 120);  // 0.5 rounds to 0, 0.75 to 1
    EXPECT_TRUE(credits.empty());  // only counted: the caller credits it
}

TEST_F(BuildingControllerTest, OfflineTimeWithNothingToCount) {
    // No value and a value of 0 are different answers: the first comes without a building or with
    // no time passed, the second when there is a building but it is not automated.
    EXPECT_FALSE(controller->GetProfitForSeconds(100));  // no building
    Mine* mine = MakeMine(1, EState::PRODUCTION, {0, 2}, true);
    controller->BeginPlay();
    EXPECT_FALSE(controller->GetProfitForSeconds(0));
    EXPECT_FALSE(controller->GetProfitForSeconds(-5));
    mine->bAutomated = false;
    ASSERT_TRUE(controller->GetProfitForSeconds(100));
    EXPECT_EQ(controller->GetProfitForSeconds(100)->Amount, 0);

    mine->bAutomated = true;
    // A cycle count cannot be had by dividing by 0. The mine adds nothing and an error is logged,
    // but the call still returns a value.
    Gen(mine).Duration = 0;  // a cycle of no length counts no cycles
    EXPECT_EQ(controller->GetProfitForSeconds(100)->Amount, 0);
    EXPECT_EQ(log->Count(LogLevel::Error, "Unable to count cycles"), 1);
}

TEST_F(BuildingControllerTest, TheForgeMarksWhereUnitsAppearAndWhereTheCameraStarts) {
    EXPECT_EQ(controller->GetForgeGridPos(), (engine::Vector2Int{0, 0}));
    EXPECT_FLOAT_EQ(controller->GetForgeYPos(), 0);
    // The mine is registered first and must not be taken for the forge.
    MakeMine(1, EState::UNLOCKED);
    Forge* forge = MakeForge(1);
    EXPECT_EQ(controller->GetForgeGridPos(), (engine::Vector2Int{2, 0}));
    EXPECT_FLOAT_EQ(controller->GetForgeYPos(), forge->transform().position().y);
}

TEST_F(BuildingControllerTest, TheForgeKeepsTheObstacleProfitCoefficientAtItsLevel) {
    Forge* forge = MakeForge(4);
    controller->BeginPlay();
    EXPECT_FLOAT_EQ(state->Coefs->GetCoef("Profit_Obstacle"), 4);
    GiveSoft(1'000'000'000);
    // The money would pay for more, but the offer stops at the next multiple of ten.
    controller->UpdateBuilding(forge);  // 4 -> 10, the whole offer
    EXPECT_EQ(forge->Data->LVL, 10);
    EXPECT_FLOAT_EQ(state->Coefs->GetCoef("Profit_Obstacle"), 10);
    // The argument is a change, not a target: 10 - 5 = 5.
    forge->UpdateLevel(-5);
    EXPECT_FLOAT_EQ(state->Coefs->GetCoef("Profit_Obstacle"), 5);
}

TEST_F(BuildingControllerTest, ALevelChangeThatTheConfigurationCannotServeFails) {
    Forge* forge = MakeForge(2);
    controller->BeginPlay();
    EXPECT_FALSE(forge->UpdateLevel(-5));  // level -3 has no record
    EXPECT_EQ(forge->Data->LVL, -3);       // the old record keeps the change
    // A failed level change does not touch the coefficient, so here it differs from the level in
    // the record.
    EXPECT_FLOAT_EQ(state->Coefs->GetCoef("Profit_Obstacle"), 2);
    Tolvar::Configs::I().AllBuildings.reset();
    EXPECT_FALSE(forge->UpdateLevel(1));
}

TEST_F(BuildingControllerTest, ABuildingTheConfigurationLacksIsReportedAndProducesNothing) {
    Mine* mine = MakeMine(9, EState::PRODUCTION);  // no MINE_9
    controller->BeginPlay();
    // With no record, the later calls on this mine have to cope with null Data: UpdateLevel
    // returns false and a purchase takes no money.
    EXPECT_FALSE(mine->Data);
    EXPECT_EQ(log->Count(LogLevel::Error, "Unable to update BNGen: Data is null"), 1);
    EXPECT_EQ(log->Entries().front().context, "Mine9");
    EXPECT_FALSE(mine->UpdateLevel(1));
    GiveSoft(1000);
    controller->UpdateBuilding(mine);  // no offer for it: nothing is paid
    EXPECT_EQ(Soft(), 1000);
}

TEST_F(BuildingControllerTest, TheFinalCameraStepHidesEveryWidget) {
    Mine* mine = MakeMine(1, EState::UNLOCKED);
    Forge* forge = MakeForge(1);
    // BeginPlay has not run, so registration alone is enough for the widgets to be reached.
    controller->OnLevelCompleteAnimation();
    EXPECT_FALSE(Widget<MineWidget>(mine).gameObject().activeSelf());
    EXPECT_FALSE(Widget<ForgeWidget>(forge).gameObject().activeSelf());
}

TEST_F(BuildingControllerTest, EndPlayAndDestructionLetGoOfEveryBuilding) {
    Mine* a = MakeMine(1, EState::UNLOCKED);
    controller->EndPlay();
    // A handler left on a building could outlive the controller it calls.
    EXPECT_EQ(a->EventOnProcessFinished.Count(), 0u);
    Mine* b = MakeMine(2, EState::UNLOCKED, {3, 2});
    engine::Destroy(&controller->gameObject());
    // Destruction is carried out as frames run, so one has to pass before the handler is checked.
    Frame();
    EXPECT_EQ(b->EventOnProcessFinished.Count(), 0u);
}

}  // namespace
