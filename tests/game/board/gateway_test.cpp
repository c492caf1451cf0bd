/*
 * Drives gateway and level gate buildings through the controller and checks their cells, the row
 * limit, the widget calls and the log. MakeBoard or the two gate factories build and register the
 * buildings, BeginPlay starts them, and OnNextClick or OnBuildingObstacleRemove then changes their
 * state. The calls, items and log records of the base fixture are shared, so MakeBoard empties
 * them last and leaves just what the click under test adds. Tests that skip MakeBoard call
 * BeginPlay themselves.
 */
#include "game/board/gateway.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/animator.h"
#include "game/board/building_fixture.h"
#include "game/board/forge.h"
#include "game/board/level_gate.h"
#include "game/board/mine.h"
#include "support/math_print.h"
#include "support/ui_helpers.h"

namespace {

using buildingtest::ForgeWidget;
using buildingtest::GatewayWidget;
using buildingtest::LevelGateWidget;
using buildingtest::MineWidget;
using engine::GameObject;
using engine::LogLevel;
using engine::Vector2Int;
using Tolvar::Forge;
using Tolvar::Gateway;
using Tolvar::LevelGate;
using Tolvar::Mine;
using EState = Tolvar::Building::EState;

class GatewayTest : public buildingtest::BuildingTest {
protected:
    void SetUp() override {
        BuildingTest::SetUp();
        testsupport::MakeMainCamera();
        // Opening a gate takes its effect from this pool, and Bursts counts what has been taken,
        // so the pool is filled before a board starts.
        PoolEffects("VFX_LevelGateUnlocked", "Burst");
    }

    // The board of a level with two gateways: the forge at the bottom, a mine below the first
    // gateway (row 9) and one between the two (row 16).
    void MakeBoard(EState lowerMine, EState upperMine, Vector2Int gatewaySize = {7, 2}) {
        forge = Make<Forge, ForgeWidget>("Forge", {2, 0}, {3, 2}, EState::UNLOCKED, -1, false);
        lower = Make<Mine, MineWidget>("Lower", {0, 5}, {2, 2}, lowerMine, 1, lowerMine == EState::LOCKED);
        upper = Make<Mine, MineWidget>("Upper", {0, 12}, {2, 2}, upperMine, 2, upperMine == EState::LOCKED);
        gateway = MakeGateway(1, {0, 9}, gatewaySize, EState::UNLOCKED);
        MakeGateway(2, {0, 16}, {7, 2}, EState::LOCKED);
        controller->BeginPlay();
        // Brings the limit to row 9, that of the first gateway; passing it raises the limit to row
        // 16, where the second one stands.
        UpdateYLimit();
        calls.clear();
        items.clear();
        log->Clear();
    }

    Gateway* MakeGateway(int index, Vector2Int cell, Vector2Int size, EState s) {
        // A LOCKED gateway is made with a covering obstacle, so the flag repeats the state.
        Gateway* G = Make<Gateway, GatewayWidget>("Gateway" + std::to_string(index), cell, size, s, index,
                                                  s == EState::LOCKED, false);
        G->Data->LVL = 2;
        G->CageMesh = GameObject::Create("Cage", &G->gameObject());
        controller->OnNewBuilding(G);
        return G;
    }

    LevelGate* MakeLevelGate(EState s) {
        LevelGate* gate = Make<LevelGate, LevelGateWidget>("LevelGate", {2, 18}, {3, 2}, s, -1, s == EState::LOCKED, false);
        auto* figure = GameObject::Create("Dragon", &gate->gameObject());
        gate->Anim = figure->AddComponent<engine::Animator>();
        gate->LockedDragonPos = {0, 0, 0};
        gate->UnlockedDragonPos = {1, 0.5f, 0};
        gate->CageMesh = GameObject::Create("Cage", &gate->gameObject());
        gate->CageMeshUnlocked = GameObject::Create("OpenCage", &gate->gameObject());
        // Hidden at first, so a visible open cage later proves that the gate switched it on.
        gate->CageMeshUnlocked->SetActive(false);
        controller->OnNewBuilding(gate);
        return gate;
    }

    // "VFX_LevelGateUnlocked" effects taken from the pool so far.
    static int Bursts() { return TakenFromPool("VFX_LevelGateUnlocked"); }
    static Vector2Int Cell(const Tolvar::Building* B) { return B->GetComponent<Tolvar::GridObject>()->CurrentGridPos; }
    // An empty string stands for an empty cell and also for one above the row limit, because
    // GetGridObject hides those; read it with the current limit in mind.
    [[nodiscard]] std::string At(int x, int y) const {
        const Tolvar::GridObject* G = grid.GetGridObject(x, y);
        return G ? G->gameObject().name : "";
    }

    // Set by MakeBoard and null in tests that build their gates alone. The second gateway is not
    // kept.
    Forge* forge = nullptr;
    Mine* lower = nullptr;
    Mine* upper = nullptr;
    Gateway* gateway = nullptr;
};

TEST_F(GatewayTest, AMineBelowStillWaitingOpensTheAllMinesPopUpAndChangesNothing) {
    const EState waiting[] = {EState::LOCKED, EState::UNLOCKED};
    for (EState s : waiting) {
        // The framework has already run SetUp once, so each pass tears that state down before
        // building its own; the last pass is left to the framework's TearDown.
        TearDown();
        SetUp();
        MakeBoard(s, EState::PRODUCTION);
        gateway->OnNextClick();
        EXPECT_EQ(calls, std::vector<std::string>{"activate all mines panel"});
        EXPECT_EQ(gateway->CurrentState, EState::UNLOCKED);
        EXPECT_EQ(gateway->GetComponent<Tolvar::GridObject>()->SizeInCells, (Vector2Int{7, 2}));
        EXPECT_EQ(Cell(forge), (Vector2Int{2, 0}));
        EXPECT_TRUE(items.empty());
        EXPECT_FLOAT_EQ(grid.GridLimits.w, 9);
    }
}

TEST_F(GatewayTest, PassingOpensTheNextRowsMovesTheForgeUpAndPaysTheBox) {
    MakeBoard(EState::PRODUCTION, EState::UNLOCKED);  // the mine above this gateway does not count
    gateway->OnNextClick();

    EXPECT_EQ(gateway->CurrentState, EState::READY_TO_CLAIM);
    EXPECT_FALSE(gateway->CageMesh->activeSelf());
    EXPECT_EQ(gateway->GetComponent<Tolvar::GridObject>()->SizeInCells, (Vector2Int{7, 1}));
    EXPECT_FLOAT_EQ(grid.GridLimits.w, 16);
    // The forge stands on the gateway's row, over the row the gateway gave up.
    EXPECT_EQ(Cell(forge), (Vector2Int{2, 9}));
    // The 3 x 2 forge anchored at (2,9) covers columns 2 to 4 of rows 9 and 10, so (4,10) is its
    // far corner. The gateway keeps columns 0, 1, 5 and 6 of row 9.
    EXPECT_EQ(At(2, 9), "Forge");
    EXPECT_EQ(At(4, 10), "Forge");
    EXPECT_EQ(At(0, 9), "Gateway1");
    EXPECT_EQ(At(6, 9), "Gateway1");
    // Row 10 lies below the new limit of 16, so the empty answer means a free cell and not a
    // hidden one.
    EXPECT_EQ(At(0, 10), "");
    EXPECT_EQ(At(2, 0), "");
    EXPECT_FLOAT_EQ(controller->GetForgeYPos(), forge->transform().position().y);
    EXPECT_EQ(items, std::vector<std::string>{"LootBox/RARE 1"});  // a box obstacle of level 2
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(GatewayTest, AForgeThatCannotTakeItsNewCellsStaysWhereItStands) {
    // A gateway one row high leaves row 10 free for the rock, which then blocks (3,10), one of the
    // six cells the forge needs.
    MakeBoard(EState::PRODUCTION, EState::PRODUCTION, {7, 1});
    auto* rock = GameObject::Create("Rock")->AddComponent<Tolvar::GridObject>();
    grid.GridLimits.w = 999;  // beyond the gateway, placed while the level loaded
    ASSERT_TRUE(Place(*rock, {3, 10}));
    // Undoes the opened limit, so the click starts from row 9 again.
    UpdateYLimit();
    gateway->OnNextClick();
    EXPECT_EQ(gateway->CurrentState, EState::READY_TO_CLAIM);
    EXPECT_EQ(log->Count(LogLevel::Error, "Unable to move the forge to row 9: its cells there are taken"), 1);
    EXPECT_EQ(Cell(forge), (Vector2Int{2, 0}));
    EXPECT_EQ(At(2, 0), "Forge");
    EXPECT_EQ(At(4, 1), "Forge");
    // Row 10 can be read only if the limit has risen, so the rows opened although the forge
    // stayed.
    EXPECT_EQ(At(3, 10), "Rock");
}

TEST_F(GatewayTest, AnOpenGatewayShowsItsCageUntilItIsPassed) {
    const struct {
        EState state;
        bool bCage;
        int bursts;
    } cases[] = {{EState::LOCKED, true, 0}, {EState::UNLOCKED, true, 1}, {EState::READY_TO_CLAIM, false, 1}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        // The last case expects one burst and not two, because SetUp starts the count anew.
        Gateway* G = MakeGateway(1, {0, 9}, {7, 2}, c.state);
        controller->BeginPlay();
        EXPECT_EQ(G->CageMesh->activeSelf(), c.bCage);
        EXPECT_EQ(Widget<GatewayWidget>(G).Calls.OnGatesUnlocked, c.bursts);
        EXPECT_EQ(G->GetCoveringObstacle() != nullptr, c.state == EState::LOCKED);
        EXPECT_EQ(Bursts(), c.bursts);
    }
}

TEST_F(GatewayTest, ClearingAGatewaysObstacleOpensIt) {
    Gateway* G = MakeGateway(1, {0, 9}, {7, 2}, EState::LOCKED);
    controller->BeginPlay();
    // A value other than 1 is needed to show that clearing the obstacle resets the speed-up.
    G->GetComponent<Tolvar::BigNumGenerator>()->SpeedUpCoef = 8;
    controller->OnBuildingObstacleRemove(G);
    EXPECT_EQ(G->CurrentState, EState::UNLOCKED);
    EXPECT_EQ(G->GetCoveringObstacle(), nullptr);
    EXPECT_FLOAT_EQ(Gen(G).SpeedUpCoef, 1);
    EXPECT_TRUE(G->CageMesh->activeSelf());
    EXPECT_EQ(Widget<GatewayWidget>(G).Calls.OnGatesUnlocked, 1);
    G->OnInfoClick();
    EXPECT_EQ(calls, std::vector<std::string>{"box info RARE SID_OPEN_GATEWAY_INFO"});
}

TEST_F(GatewayTest, TheLevelGateFigureWaitsInItsCageUntilTheGateOpens) {
    LevelGate* gate = MakeLevelGate(EState::LOCKED);
    // Moved off both places first, so the position after BeginPlay must have come from
    // LockedDragonPos.
    gate->Anim->transform().localPosition = {5, 5, 0};
    controller->BeginPlay();
    EXPECT_EQ(gate->Anim->GetInteger("State"), 0);
    EXPECT_EQ(gate->Anim->transform().localPosition, (engine::Vector3{0, 0, 0}));
    EXPECT_TRUE(gate->CageMesh->activeSelf());

    controller->OnBuildingObstacleRemove(gate);
    EXPECT_EQ(gate->Anim->GetInteger("State"), 1);
    EXPECT_FALSE(gate->CageMesh->activeSelf());
    EXPECT_TRUE(gate->CageMeshUnlocked->activeSelf());
    EXPECT_EQ(gate->GetCoveringObstacle(), nullptr);
    EXPECT_EQ(Widget<LevelGateWidget>(gate).Calls.OnGatesUnlocked, 1);
    EXPECT_EQ(Bursts(), 1);
    Advance(1);
    EXPECT_LT(gate->Anim->transform().localPosition.x, 0.9f);  // tweened over DoMoveTime
    // By 2.1 seconds in total the tween must have ended at (1, 0.5).
    Advance(1.1);
    EXPECT_NEAR(gate->Anim->transform().localPosition.x, 1, 1e-4);
    EXPECT_NEAR(gate->Anim->transform().localPosition.y, 0.5f, 1e-4);

    gate->OnNextClick();
    EXPECT_EQ(calls, std::vector<std::string>{"next mine panel"});
}

TEST_F(GatewayTest, AWidgetOfAnotherKindIsReportedAndSkipped) {
    Gateway* G = Make<Gateway, MineWidget>("Gateway", {0, 9}, {7, 2}, EState::UNLOCKED, 1, false);
    LevelGate* gate = Make<LevelGate, MineWidget>("LevelGate", {2, 18}, {3, 2}, EState::UNLOCKED, -1, false);
    // BeginPlay must log one error for each wrong widget and carry on, leaving both states as they
    // were.
    controller->BeginPlay();
    EXPECT_EQ(log->Count(LogLevel::Error, "Unable to Cast UI to UIGateway!"), 1);
    EXPECT_EQ(log->Count(LogLevel::Error, "Unable to CAst UI to UIMine!"), 1);
    EXPECT_EQ(G->CurrentState, EState::UNLOCKED);
    EXPECT_EQ(gate->CurrentState, EState::UNLOCKED);
}

}  // namespace
