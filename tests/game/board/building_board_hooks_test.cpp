/*
 * Loads a level with a forge, two mines, a gateway and a level gate, and checks how buildings,
 * obstacles and board act on each other. Start builds the configs, creates both controllers and
 * connects the hooks, then loads the level, so that the loader can hand buildings and obstacles to
 * their controllers; the BeginPlay calls follow. The tests clear obstacles, pass the gateway, or
 * write a save and load it again. They find buildings through the controller's list and read the
 * grid by cell.
 */
#include "game/board/building_board_hooks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/board/big_num_generator.h"
#include "game/board/building.h"
#include "game/board/building_controller.h"
#include "game/board/building_records.h"
#include "game/board/environment.h"
#include "game/board/environment_fixture.h"
#include "game/board/forge.h"
#include "game/board/gateway.h"
#include "game/board/level_gate.h"
#include "game/board/mine.h"
#include "game/board/obstacle.h"
#include "game/board/obstacle_controller.h"
#include "game/content/building_prefabs.h"
#include "game/core/buildings_so.h"
#include "game/core/game_state.h"
#include "game/core/obstacles_so.h"
#include "support/math_print.h"

namespace {

using engine::Vector2Int;
using envtest::FLevelObject;
using envtest::MakeLevel;
using envtest::Record;
using Tolvar::Building;
using Tolvar::Environment;
using EState = Building::EState;
using EType = Tolvar::GridObject::EType;

// In the data the first string is the state to restore and the third the card requirements: the
// upper mine comes back LOCKED with "UNCOMMON,1". The index becomes part of the configuration id,
// so mine 2 gets MINE_2.
FLevelObject BuildingRecord(const std::string& uid, Vector2Int cell, Vector2Int size, int index, int level,
                            std::vector<std::string> data) {
    FLevelObject LO = Record(EType::BUILDING, uid, cell, size, level);
    LO.Index = index;
    LO.AdditionalData = std::move(data);
    return LO;
}

// A level of the authored shape: forge at the bottom, a mine below the gateway on row 9, a
// mine above it and the level gate on row 16.
class BuildingBoardTest : public envtest::EnvironmentTest {
protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        Tolvar::Content::RegisterBuildingPrefabs();
        level = MakeLevel({7, 18});
        level->Objects = {
            BuildingRecord("Forge", {2, 0}, {3, 2}, -1, 1, {"UNLOCKED", "False", ""}),
            BuildingRecord("Mine", {0, 5}, {2, 2}, 1, 1, {"LOCKED", "False", "COMMON,1"}),
            BuildingRecord("Gateway", {0, 9}, {7, 2}, 1, 2, {"LOCKED", "False", ""}),
            BuildingRecord("Mine", {5, 12}, {2, 2}, 2, 3, {"LOCKED", "False", "UNCOMMON,1"}),
            BuildingRecord("LevelGate", {2, 16}, {3, 2}, -1, 2, {"LOCKED", "False", ""}),
        };
    }

    // The parts of a level the buildings meet, wired as the game mode wires them.
    Environment* Start(std::shared_ptr<Tolvar::FLevelEnvironmentSave> save = nullptr) {
        Tolvar::Configs* configs = MakeConfigs({level});
        configs->AllBuildings = std::make_shared<Tolvar::BuildingsSO>();
        for (const char* uid : {"FORGE", "MINE_1", "MINE_2", "LEVEL_GATE", "LEVEL_GATE_1"}) {
            auto data = std::make_shared<Tolvar::FBuildingData>();
            data->UID = uid;
            data->ProfitUID = data->UpCostUID = "SOFT";
            data->BaseProfit = 3;
            data->ProfitPowLevelDivider = data->UpCostPowLevelDivider = 10;
            data->UpCostCoeff = 2;
            data->ProcessTime = 10;
            configs->AllBuildings->AllBuildings.push_back(data);
        }
        configs->AllBuildings->OnLoaded();
        configs->Obstacles = std::make_shared<Tolvar::ObstaclesSO>();

        Environment* env = MakeEnvironment();
        state = std::make_shared<Tolvar::GameState>();
        state->New(0);
        state->BeginPlay(0);
        obstacles = gameMode->AddComponent<Tolvar::ObstacleController>();
        obstacles->GState = state;
        buildings = gameMode->AddComponent<Tolvar::BuildingController>();
        buildings->GState = state;
        // The hooks are connected before the load, because objects are handed over while it runs.
        // Connected later, the controllers would miss them.
        Tolvar::ConnectBuildingsAndObstacles(*buildings, *obstacles);
        env->Hooks.OnNewObstacle = [this](Tolvar::Obstacle& O) { obstacles->OnNewObstacle(&O); };
        Tolvar::ConnectBuildingsAndBoard(*buildings, *env);
        EXPECT_TRUE(LoadAndWait(env, 0, std::move(save)));
        obstacles->BeginPlay();
        buildings->BeginPlay();
        // The limit depends on the states of the gateways, so it is computed after the buildings
        // have begun.
        env->UpdateYLimit();
        return env;
    }

    // Keeps the order of registration, which follows the level's records: element 0 of the mines
    // is the lower one and element 1 the upper. AllBuildings must already hold a list.
    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> found;
        for (const auto& B : *buildings->AllBuildings)
            if (auto* kind = dynamic_cast<T*>(B.Get())) found.push_back(kind);
        return found;
    }
    static Vector2Int Cell(const engine::Component* C) { return C->GetComponent<Tolvar::GridObject>()->CurrentGridPos; }
    // An empty string stands for a cell with no object.
    static std::string At(const Environment* env, int x, int y) {
        const Tolvar::GridObject* G = env->Grid2D()->GetGridObject(x, y);
        return G ? G->gameObject().name : "";
    }

    std::shared_ptr<Tolvar::FLevelEnvironment> level;
    std::shared_ptr<Tolvar::GameState> state;
    Tolvar::ObstacleController* obstacles = nullptr;
    Tolvar::BuildingController* buildings = nullptr;
};

TEST_F(BuildingBoardTest, TheLoaderHandsEveryBuildingOverRestoredFromItsRecord) {
    Environment* env = Start();
    ASSERT_TRUE(buildings->AllBuildings);
    ASSERT_EQ(buildings->AllBuildings->size(), 5u);
    for (const auto& B : *buildings->AllBuildings) EXPECT_EQ(B->transform().parent(), env->BuildingsContainer.Get());

    const std::vector<Tolvar::Mine*> mines = All<Tolvar::Mine>();
    ASSERT_EQ(mines.size(), 2u);
    EXPECT_EQ(mines[1]->BuildingIndex, 2);
    EXPECT_EQ(mines[1]->Data->UID, "MINE_2");
    EXPECT_EQ(mines[1]->Data->LVL, 3);
    EXPECT_EQ(mines[1]->CardRequirements, "UNCOMMON,1");
    EXPECT_EQ(mines[1]->CurrentState, EState::LOCKED);
    // Each covering obstacle has its building's level and is the obstacle controller's.
    ASSERT_TRUE(obstacles->AllObstacles);
    EXPECT_EQ(mines[1]->GetCoveringObstacle()->Lvl, 3);
    int covering = 0;
    for (const auto& O : *obstacles->AllObstacles)
        if (O && O->GetCoveredBuilding()) ++covering;
    EXPECT_EQ(covering, 4);  // two mines, the gateway and the level gate

    // The closed gateway is the board's top row.
    EXPECT_FLOAT_EQ(env->Grid2D()->GridLimits.w, 9);
    EXPECT_EQ(buildings->GetUnpassedGatewayRows(), std::vector<int>{9});
    // Beyond it the gate's walls close its row.
    env->Grid2D()->GridLimits.w = 999;
    EXPECT_EQ(At(env, 0, 16), "WallLeft");
    EXPECT_EQ(At(env, 6, 17), "WallRight");
    EXPECT_EQ(At(env, 3, 16), "LevelGate");
    EXPECT_FLOAT_EQ(env->CamMovement ? buildings->GetForgeYPos() : 0.f, All<Tolvar::Forge>()[0]->transform().position().y);
}

TEST_F(BuildingBoardTest, ClearingACoveringObstacleThroughItsControllerUnlocksTheBuilding) {
    Start();
    Tolvar::Mine* lower = All<Tolvar::Mine>()[0];
    Tolvar::Obstacle* cover = lower->GetCoveringObstacle();
    ASSERT_NE(cover, nullptr);
    cover->Explode(100000);  // the whole clearing at once
    // The test does not call the building controller: the removal of the obstacle reaches it
    // through the connected hooks.
    EXPECT_EQ(lower->CurrentState, EState::UNLOCKED);
    EXPECT_EQ(lower->GetCoveringObstacle(), nullptr);
    // The old pointer is compared by address and not dereferenced, as the obstacle may be
    // destroyed by now. The loop shows that the controller has dropped its entry.
    for (const auto& O : *obstacles->AllObstacles) EXPECT_NE(O.Get(), cover);
}

TEST_F(BuildingBoardTest, APassedGatewayMovesTheForgeOnTheBoardAndOpensTheRows) {
    Environment* env = Start();
    Tolvar::Mine* lower = All<Tolvar::Mine>()[0];
    auto* gateway = All<Tolvar::Gateway>()[0];
    Tolvar::Forge* forge = All<Tolvar::Forge>()[0];
    // Called directly in place of clearing the obstacle, a path that the test before this one
    // covers.
    buildings->OnBuildingObstacleRemove(lower);
    lower->OnActivateClick();
    buildings->OnBuildingObstacleRemove(gateway);
    gateway->OnNextClick();

    EXPECT_EQ(gateway->CurrentState, EState::READY_TO_CLAIM);
    // No closed gateway is left, so 999 replaces row 9 as the limit.
    EXPECT_FLOAT_EQ(env->Grid2D()->GridLimits.w, 999);
    EXPECT_EQ(Cell(forge), (Vector2Int{2, 9}));
    EXPECT_EQ(At(env, 2, 9), "Forge");
    // The forge is 3 by 2 cells, so from {2, 9} it covers columns 2 to 4 in rows 9 and 10. The
    // gateway keeps row 9 beside it and gives up row 10, and the forge's old cells at the bottom
    // are free.
    EXPECT_EQ(At(env, 4, 10), "Forge");
    EXPECT_EQ(At(env, 0, 9), "Gateway");
    EXPECT_EQ(At(env, 0, 10), "");
    EXPECT_EQ(At(env, 3, 0), "");
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Reset Pos!"), 0);
}

// What the game writes for its buildings and what it loads from that on the saved road.
TEST_F(BuildingBoardTest, ASavedLevelBringsItsBuildingsBackAsTheyWere) {
    Environment* env = Start();
    Tolvar::Mine* lower = All<Tolvar::Mine>()[0];
    auto* gateway = All<Tolvar::Gateway>()[0];
    buildings->OnBuildingObstacleRemove(lower);
    lower->OnActivateClick();
    lower->OnAutomateSuccessful();
    buildings->OnBuildingObstacleRemove(gateway);
    gateway->OnNextClick();
    Tolvar::Mine* upper = All<Tolvar::Mine>()[1];
    // Set by hand to have a partly cleared obstacle to save. The number is written as the last
    // string of the building's data.
    upper->GetCoveringObstacle()->SavedProgressPercent = 0.4f;

    auto save = std::make_shared<Tolvar::FLevelEnvironmentSave>();
    save->LData = level;
    save->Index = level->Index;
    // Buildings are written in the order of the controller's list, so Objects[3] is the upper
    // mine. The result is dereferenced without a check, so a building has to yield a record.
    for (const auto& B : *buildings->AllBuildings) save->Objects.push_back(*Tolvar::ExtensionMethods::GetFLevelObject(B.Get()));
    EXPECT_EQ(save->Objects[3].AdditionalData->back(), "0.4");
    (void)env;

    // The old world goes away, and with it the objects behind lower, upper and gateway, which is
    // why they are looked up again after the load. The save lives on and holds the old level
    // through LData.
    TearDown();
    SetUp();
    Environment* loaded = Start(save);
    lower = All<Tolvar::Mine>()[0];
    upper = All<Tolvar::Mine>()[1];
    gateway = All<Tolvar::Gateway>()[0];
    EXPECT_EQ(lower->CurrentState, EState::PRODUCTION);
    EXPECT_TRUE(lower->bAutomated);
    EXPECT_EQ(lower->GetCoveringObstacle(), nullptr);
    // Production runs again after the load without a click.
    EXPECT_TRUE(lower->BNGen->bActive);
    EXPECT_EQ(gateway->CurrentState, EState::READY_TO_CLAIM);
    // The passed gateway keeps its reduced height through the save: one row in place of the two in
    // the level's record.
    EXPECT_EQ(gateway->GetComponent<Tolvar::GridObject>()->SizeInCells, (Vector2Int{7, 1}));
    EXPECT_EQ(Cell(All<Tolvar::Forge>()[0]), (Vector2Int{2, 9}));
    // The forge, saved first, stands over the gateway's row again.
    EXPECT_EQ(At(loaded, 2, 9), "Forge");
    EXPECT_EQ(At(loaded, 4, 10), "Forge");
    EXPECT_EQ(At(loaded, 0, 9), "Gateway");
    EXPECT_EQ(upper->CurrentState, EState::LOCKED);
    EXPECT_FLOAT_EQ(upper->GetCoveringObstacle()->SavedProgressPercent, 0.4f);
    EXPECT_FLOAT_EQ(loaded->Grid2D()->GridLimits.w, 999);
}

}  // namespace
