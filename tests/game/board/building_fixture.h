/*
 * Each test starts from SetUp, which replaces the shared configuration tables, starts a new game
 * state and wires a new controller's hooks back into the fixture. Make then assembles a building
 * with its widget, puts it on the grid and normally hands it to the controller. From there the
 * controller's requests come back through the hooks: credits change the real game state, grid
 * requests change the fixture's grid, and the rest leave text in the logs that tests compare.
 * Tests move time with AdvanceTo and read results through the small accessors at the end.
 */
#pragma once
// Buildings on a manual clock, with the level's game state, a building controller whose game
// mode, board and HUD hooks write down what they are asked, and widget stand-ins that count
// their calls. Every building id of the fixture's configuration cycles in 10 s and pays
// 30 × L × ((L div 10)^5 + 1) at level L.

#include <gmpxx.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/items/item.h"
#include "framework/numbers/big_num.h"
#include "framework/numbers/big_num_store.h"
#include "framework/pool/pool_object.h"
#include "framework/pool/the_object_pool.h"
#include "game/board/big_num_generator.h"
#include "game/board/building.h"
#include "game/board/building_controller.h"
#include "game/board/building_widget.h"
#include "game/board/grid.h"
#include "game/board/grid_object.h"
#include "game/board/obstacle.h"
#include "game/core/buildings_so.h"
#include "game/core/configs.h"
#include "game/core/game_state.h"
#include "game/core/mine_unlock_reward_so.h"
#include "game/core/obstacles_so.h"
#include "support/engine_fixture.h"

namespace buildingtest {

struct WidgetCalls {
    int BeginPlay = 0;
    int OnMineUnlocked = 0;
    int RefreshUI = 0;
    int RevertMineUI = 0;
    int OnGatesUnlocked = 0;
};

struct ForgeWidget : Tolvar::IBuildingWidget {
    WidgetCalls Calls;
    void BeginPlay() override { ++Calls.BeginPlay; }
    [[nodiscard]] std::optional<engine::Vector3> UpButtonWorldPosition() const override {
        // One unit above the widget itself, so the expected position can be worked out from where
        // the building was placed.
        return transform().position() + engine::Vector3{0, 1, 0};
    }
};

struct MineWidget : Tolvar::IMineWidget {
    WidgetCalls Calls;
    void BeginPlay() override { ++Calls.BeginPlay; }
    void OnMineUnlocked() override { ++Calls.OnMineUnlocked; }
    void RefreshUI() override { ++Calls.RefreshUI; }
    void RevertMineUI() override { ++Calls.RevertMineUI; }
};

struct GatewayWidget : Tolvar::IGatewayWidget {
    WidgetCalls Calls;
    void BeginPlay() override { ++Calls.BeginPlay; }
    void OnGatesUnlocked() override { ++Calls.OnGatesUnlocked; }
};

struct LevelGateWidget : Tolvar::ILevelGateWidget {
    WidgetCalls Calls;
    void BeginPlay() override { ++Calls.BeginPlay; }
    void OnGatesUnlocked() override { ++Calls.OnGatesUnlocked; }
};

// Derived tests may call TearDown and SetUp again inside one test body to get a new world per
// case, so whatever SetUp creates or clears must not rely on a newly constructed fixture.
class BuildingTest : public testsupport::EngineTest {
protected:
    using EState = Tolvar::Building::EState;

    // The configuration comes first, then the state, then the controller that receives it. The
    // logs are emptied by hand because a repeated SetUp on the same object would otherwise keep
    // the entries of the previous case.
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
        items.clear();
        credits.clear();
        MakeConfigs();
        state = std::make_shared<Tolvar::GameState>();
        state->New(0);
        state->BeginPlay(0);
        controller = engine::GameObject::Create("BuildingController")->AddComponent<Tolvar::BuildingController>();
        controller->GState = state;
        auto& hooks = controller->Hooks;
        // The amount is logged before it is applied, and it does reach the state, so a payout
        // shows both in credits and in Soft().
        hooks.BigNumDelta = [this](const ZarnPlugin::BigNum& BN) {
            credits.push_back(BN.Amount);
            state->OnAddBigNum(BN);
        };
        // An item of type Resource, id ELIXIR and amount 10 is logged as "Resource/ELIXIR 10".
        // Tests compare this exact text, so a change of format breaks them.
        hooks.ItemDelta = [this](const ZarnPlugin::Item& I) { items.push_back(I.Type + "/" + I.UID + " " + std::to_string(I.Amount)); };
        hooks.OnPickUp = [this](const ZarnPlugin::Item& I, engine::Vector3 at) {
            // The cast drops the fraction of the height towards zero, so 2.9 is logged as 2; this
            // keeps float formatting out of the compared text.
            items.push_back(I.UID + " " + std::to_string(I.Amount) + " picked up at y " + std::to_string(static_cast<int>(at.y)));
        };
        hooks.OpenUpgradeMinePanel = [this](Tolvar::Mine&) { calls.push_back("upgrade mine panel"); };
        hooks.ShowBoxInfoPanel = [this](const std::string& box, const std::string& text) {
            calls.push_back("box info " + box + " " + text);
        };
        hooks.ShowActivateAllMinesPanel = [this] { calls.push_back("activate all mines panel"); };
        hooks.ShowNextMinePanel = [this] { calls.push_back("next mine panel"); };
        hooks.Grid2D = [this]() -> const Tolvar::Grid* { return &grid; };
        // The grid hands back the removed object, and null is reported to the controller as a
        // failed removal.
        hooks.RemoveObjFromGrid = [this](Tolvar::GridObject& G) { return grid.RemoveObjectFromGrid(G.CurrentGridPos) != nullptr; };
        hooks.PlaceObjOnGrid = [this](Tolvar::GridObject& G, engine::Vector2Int cell) { return Place(G, cell); };
        hooks.UpdateYLimit = [this] {
            calls.push_back("update y limit");
            UpdateYLimit();
        };
    }

    // New tables are installed in the configuration singleton on each call, so edits made by one
    // test through BuildingData do not reach the next one.
    void MakeConfigs() {
        Tolvar::Configs& configs = Tolvar::Configs::I();
        configs.AllBuildings = std::make_shared<Tolvar::BuildingsSO>();
        for (const char* uid : {"FORGE", "MINE_1", "MINE_2", "MINE_3", "MINE_4", "MINE_5", "MINE_6", "LEVEL_GATE",
                                "LEVEL_GATE_1", "LEVEL_GATE_2"}) {
            auto data = std::make_shared<Tolvar::FBuildingData>();
            data->UID = uid;
            data->ProfitUID = "SOFT";
            data->BaseProfit = 3;
            data->ProfitPowLevelDivider = 10;
            data->UpCostUID = "SOFT";
            data->UpCostCoeff = 2;
            data->UpCostPowLevelDivider = 10;
            data->ProcessTime = 10;
            // The coefficient names carry the building's own id, such as Profit_MINE_1 and
            // SpeedUp_MINE_1, so a boost given to one mine can be told apart from one given to
            // another.
            data->AffectedByCoeffs = std::make_shared<std::vector<std::string>>(
                std::vector<std::string>{std::string("Profit_") + uid, std::string("SpeedUp_") + uid});
            configs.AllBuildings->AllBuildings.push_back(data);
        }
        // Runs once the list is complete; rows pushed later would not be part of this call.
        configs.AllBuildings->OnLoaded();
        configs.MineUnlockRewards = std::make_shared<Tolvar::MineUnlockRewardSO>();
        auto reward = std::make_shared<Tolvar::FMineUnlockReward>();
        reward->UID = "MINE_1";
        // MINE_1 alone has a reward row, which leaves the other mines to exercise unlocking
        // without one. The three entries mix resources with a loot box.
        reward->Reward = {{"Resource", "ELIXIR", 10}, {"LootBox", "COMMON", 1}, {"Resource", "HARD", 5}};
        configs.MineUnlockRewards->Rewards.push_back(reward);
        configs.MineUnlockRewards->OnLoaded();
        configs.Obstacles = std::make_shared<Tolvar::ObstaclesSO>();
        configs.Obstacles->BOXCoef = 1;
        configs.Obstacles->MaxBoxType = 3;
    }

    // The id must be one that MakeConfigs listed, because the lookup result is dereferenced twice
    // without a check. The reference points into the shared table, so a write through it changes
    // the configuration for the rest of the test.
    Tolvar::FBuildingData& BuildingData(const std::string& uid) {
        return **Tolvar::Configs::I().AllBuildings->DataTable.Find(uid);
    }

    // A building of kind T at the cell, with a widget of kind W and, when covered, its obstacle.
    template <class T, class W>
    T* Make(const std::string& name, engine::Vector2Int cell, engine::Vector2Int size, EState state, int index,
            bool bCovered, bool bRegister = true) {
        T* building = nullptr;
        {
            // Building, generator, footprint, cover and widget are all put together before this
            // scope closes; placing and registering wait until after it, when the object is whole.
            engine::BuildScope scope;
            building = NewBuilding<T>(name, size, state, index, bCovered ? 1 : 0);
            engine::GameObject& go = building->gameObject();
            // The widget sits on a child object, which is why Widget() searches the building's
            // children.
            engine::GameObject::Create("Widget", &go)->AddComponent<W>();
        }
        // The result is ignored, so the building is returned whether or not the grid accepted the
        // cell.
        Place(*building->template GetComponent<Tolvar::GridObject>(), cell);
        // Passing false leaves the building unknown to the controller, which lets a test restore a
        // record into it first and call OnNewBuilding itself.
        if (bRegister) controller->OnNewBuilding(building);
        return building;
    }

    // Inside a build scope: a building of kind T on a new object, with its generator, a fixed
    // footprint of size and, for a cover level above 0, the obstacle covering it.
    template <class T>
    static T* NewBuilding(const std::string& name, engine::Vector2Int size, EState state, int index, int coverLvl) {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<Tolvar::BigNumGenerator>();
        auto* footprint = go->AddComponent<Tolvar::GridObject>();
        footprint->bStatic = true;
        footprint->SizeInCells = size;
        T* building = go->AddComponent<T>();
        building->CurrentState = state;
        building->BuildingIndex = index;
        // Level 0 means no obstacle component at all, not an obstacle of level 0.
        if (coverLvl > 0) go->AddComponent<Tolvar::Obstacle>()->Lvl = coverLvl;
        return building;
    }

    // A pool of plain pooled objects under the tag, standing in for the scene's effects.
    static void PoolEffects(const char* tag, const char* name) {
        engine::BuildScope scope;
        auto* pool = engine::GameObject::Create("TheObjectPool")->AddComponent<ZarnPlugin::TheObjectPool>();
        const auto effect =
            engine::Prefab(name, [](engine::GameObject& root) { root.AddComponent<ZarnPlugin::PoolObject>(); });
        pool->Pools = {{tag, {effect}, 2, ZarnPlugin::ResizePolicy::GROW}};
    }

    // Objects of the pool's tag taken out and still there.
    static int TakenFromPool(const char* tag) {
        // The tag must already be pooled. Entries that test false are objects destroyed while in
        // use, and they are left out of the count.
        int taken = 0;
        for (const auto& object : ZarnPlugin::TheObjectPool::I().PoolDict.at(tag).ObjectsInUse)
            if (object) ++taken;
        return taken;
    }

    // The object is moved even when the cell is invalid, but the grid is then not asked to store
    // it. True means both that the cell was valid and that the grid took the object.
    bool Place(Tolvar::GridObject& G, engine::Vector2Int cell) {
        bool valid = false;
        const engine::Vector2 at = grid.GetWorldPosition(cell, valid);
        G.SetPos({at.x, at.y, 0}, cell);
        return valid && grid.SetGridObject(&G);
    }

    // The lowest row of a gateway not yet passed, as the board manager sets it.
    void UpdateYLimit() {
        // Far above the 20 rows of the board, so with no gateway left to pass the limit restricts
        // nothing.
        float limit = 999;
        // The list may be null. The trailing underscore in the prefix matches LEVEL_GATE_1 and
        // LEVEL_GATE_2 but leaves out plain LEVEL_GATE. With gateways at rows 6 and 12 the limit
        // is 6, and once the first is READY_TO_CLAIM it becomes 12.
        if (controller->AllBuildings)
            for (const auto& B : *controller->AllBuildings)
                if (B && B->GetConfigUID().starts_with("LEVEL_GATE_") && B->CurrentState != EState::READY_TO_CLAIM)
                    limit = std::min(limit, static_cast<float>(B->GetComponent<Tolvar::GridObject>()->CurrentGridPos.y));
        grid.GridLimits.w = limit;
    }

    static Tolvar::BigNumGenerator& Gen(const Tolvar::Building* B) { return *B->BNGen.Get(); }
    template <class W>
    static W& Widget(const Tolvar::Building* B) {
        // The true argument includes inactive children, so a hidden widget is still found. W must
        // be the kind given to Make, as the result is dereferenced unchecked.
        return *B->gameObject().GetComponentInChildren<W>(true);
    }
    [[nodiscard]] mpz_class Soft() const { return state->BNums->Get("SOFT")->Amount; }
    // Goes straight to the state and not through the controller's hook, so this money does not
    // appear in credits.
    void GiveSoft(long amount) { state->OnAddBigNum(ZarnPlugin::BigNum{"SOFT", mpz_class(amount)}); }
    double Now() const { return clock->RealTimeSeconds(); }
    // Takes a point on the clock rather than a length of time; t should not lie before Now().
    void AdvanceTo(double t) { Advance(t - Now()); }

    // Seven columns by twenty rows; a gateway of width 7 therefore spans the whole board.
    Tolvar::Grid grid{7, 20, 1};
    std::shared_ptr<Tolvar::GameState> state;
    // A plain pointer to a component held by its game object, replaced on each SetUp; do not keep
    // it across one.
    Tolvar::BuildingController* controller = nullptr;
    std::vector<std::string> calls;
    std::vector<std::string> items;
    // Amounts alone, in order of arrival, without the id of the currency.
    std::vector<mpz_class> credits;
};

}  // namespace buildingtest
