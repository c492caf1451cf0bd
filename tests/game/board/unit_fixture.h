/*
 * Builds a working board in memory and gives tests the means to put things on it, drag units about
 * and read the result. MakeBoard must come first, because the Put helpers reach through env, grid
 * and the controllers that it creates and links. Starting play is a separate call, so a test can
 * put obstacles before the controllers begin. Units and obstacles are registered in the grid and
 * also announced to their controller, while eggs, buildings and bombs are only placed. DragTo acts
 * on a unit through its drag event, after which At, UnitAt and CellOf tell where things ended up.
 */
#pragma once
// A small scripted board for the unit controller: the configuration holder, the board manager
// on a grid of the test's size, the level's object pool with the unit rows, a game state, the
// obstacle controller and the unit controller wired as the game mode wires them. Units, eggs,
// obstacles, buildings and bombs are put on cells by hand; drags are raised as the drag
// component raises them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/event.h"
#include "framework/numbers/big_num.h"
#include "framework/numbers/big_num_store.h"
#include "framework/pool/the_object_pool.h"
#include "game/board/big_num_generator.h"
#include "game/board/drag_and_drop.h"
#include "game/board/environment.h"
#include "game/board/grid.h"
#include "game/board/grid_object.h"
#include "game/board/obstacle.h"
#include "game/board/obstacle_controller.h"
#include "game/board/pickup.h"
#include "game/board/unit.h"
#include "game/board/unit_controller.h"
#include "game/board/unit_pickup.h"
#include "game/content/camera_rig.h"
#include "game/content/environment_prefabs.h"
#include "game/content/unit_prefabs.h"
#include "game/core/all_levels_so.h"
#include "game/core/configs.h"
#include "game/core/game_state.h"
#include "game/core/general_config_so.h"
#include "game/core/unit_obstacle_interaction_so.h"
#include "game/core/units_config_so.h"
#include "support/engine_fixture.h"

namespace unittest {

using engine::GameObject;
using engine::Vector2Int;
using engine::Vector3;
using Tolvar::Obstacle;
using Tolvar::Unit;
using Tolvar::UnitPickup;

// A board object the unit may swap with but never merge with: it stands in for a bomb.
struct TestBomb : engine::Component {};

class UnitBoardTest : public testsupport::EngineTest {
protected:
    // LoadLook is static, so a loader installed by a test would outlive the test whose local
    // objects it captured. It is cleared before the base class tears the engine down.
    void TearDown() override {
        Unit::LoadLook = nullptr;
        EngineTest::TearDown();
    }

    // Everything a level needs for its units, on a board of the given size.
    void MakeBoard(Vector2Int size, std::vector<Tolvar::FLevelEnvironment::FLevelObject> objects = {}) {
        configs = GameObject::Create("Configs")->AddComponent<Tolvar::Configs>();
        auto level = std::make_shared<Tolvar::FLevelEnvironment>();
        level->GridSize = size;
        level->GridCellSize = 1;
        level->ObstacleStartY = 999;
        level->Objects = std::move(objects);
        configs->AllLevels = std::make_shared<Tolvar::AllLevelsSO>();
        // The list holds a single level at index 0, the index that InitLDataAndGrid is given
        // further down.
        configs->AllLevels->Levels = {level};
        configs->AllLevels->OnLoaded();
        configs->General = std::make_shared<Tolvar::GeneralConfigSO>();
        configs->UOInteraction = std::make_shared<Tolvar::UnitObstacleInteractionSO>();
        configs->Units = std::make_shared<Tolvar::UnitsConfigSO>();
        configs->Units->MaxUnitsOnScene = 10;

        // Both registrations come before anything is built or put, because the address of a look
        // is found only while its prefab is registered.
        Tolvar::Content::RegisterEnvironmentPrefabs();
        Tolvar::Content::RegisterUnitLooks();
        gameMode = GameObject::Create("GameMode");
        {
            // The scope spans the whole assembly, including fields set after AddComponent, such as
            // the spawner location and the pool's rows. The grid is initialised only once the
            // scope has closed.
            engine::BuildScope scope;
            Tolvar::Content::BuildCameraRig(*gameMode);
            env = Tolvar::Content::BuildBoardEnvironment(*gameMode);
            obstacles = GameObject::Create("ObstacleController", gameMode)->AddComponent<Tolvar::ObstacleController>();
            controller = GameObject::Create("UnitController", gameMode)->AddComponent<Tolvar::UnitController>();
            auto* spawner = GameObject::Create("UnitSpawnerLocation", gameMode);
            spawner->transform().localPosition = {0, -6, 0};
            controller->UnitSpawnerPickupInitialLocation = &spawner->transform();
            controller->EggAppearRotation = {10, 10, 20};
            auto* pool = GameObject::Create("TheObjectPool")->AddComponent<ZarnPlugin::TheObjectPool>();
            pool->Pools = Tolvar::Content::UnitPoolRows();
        }
        // A fatal failure here leaves MakeBoard with grid, state and the links between the
        // controllers still unset. When MakeBoard was called from SetUp, the rest of SetUp still
        // runs but the test body does not.
        ASSERT_TRUE(env->InitLDataAndGrid(0));
        grid = env->Grid2D();
        // The environment is told how to recognise each kind by the component an object carries. A
        // building made by PutStatic has none of the three, so all these predicates answer false
        // for it.
        env->Hooks.IsUnit = [](const GameObject& go) { return go.GetComponent<Unit>() != nullptr; };
        env->Hooks.IsPickup = [](const GameObject& go) { return go.GetComponent<Tolvar::Pickup>() != nullptr; };
        env->Hooks.IsBomb = [](const GameObject& go) { return go.GetComponent<TestBomb>() != nullptr; };

        state = std::make_shared<Tolvar::GameState>();
        // The state is started before either controller receives it. Both then share this one
        // object, so what one of them changes is seen by the other and by Soft.
        state->New(0);
        state->BeginPlay(0);
        obstacles->GState = state;
        controller->Env = env;
        controller->GState = state;
        // This points at a member of the obstacle controller and is valid only as long as that
        // component lives, so the owner is handed over beside it.
        controller->ObstacleRemoveEvent = &obstacles->EventOnObstacleRemove;
        controller->ObstacleRemoveEventOwner = obstacles;
        controller->ShowErrorToast = [this](const std::string& text) { toasts.push_back(text); };
        // What the game mode does with the controller's events.
        controller->EventOnUnitRemove.Add([this](Unit* U) { obstacles->GameMode_EventOnUnitRemove(U); });
        controller->EventOnUnitUpdate.Add([this](Unit* U) { obstacles->GameMode_EventOnUnitUpdate(U); });
        // Drops whatever the setup itself logged, so that the message counts a test takes start
        // from zero.
        log->Clear();
    }

    // The obstacles begin, then the units: the game mode's order.
    void BeginPlay() {
        obstacles->BeginPlay();
        controller->BeginPlay();
    }

    // The validity flag is not passed on, so callers must name a cell that lies on the board.
    [[nodiscard]] Vector3 Centre(Vector2Int cell) const {
        bool bValid = false;
        const engine::Vector2 at = grid->GetWorldPosition(cell, bValid);
        return {at.x, at.y, 0};
    }

    // The controller is told of the unit before its level is set, so it already knows the unit
    // when UpdateLevel runs. That call is also the unit's first look request, which tests
    // answering loads by hand have to count.
    Unit* PutUnit(Vector2Int cell, int Lvl) {
        GameObject* go = ZarnPlugin::TheObjectPool::Get("Unit", Centre(cell), {}, true);
        auto* unit = go->GetComponent<Unit>();
        EXPECT_TRUE(env->PlaceObjOnGrid(go->GetComponent<Tolvar::GridObject>(), cell));
        go->transform().SetParent(env->UnitsContainer.Get());
        controller->OnNewUnit(unit);
        unit->UpdateLevel(Lvl);
        return unit;
    }

    UnitPickup* PutEgg(Vector2Int cell, int Lvl) {
        GameObject* go = ZarnPlugin::TheObjectPool::Get("UnitPickup", Centre(cell), {}, true);
        auto* egg = go->GetComponent<UnitPickup>();
        egg->UnitLevel = Lvl;
        EXPECT_TRUE(env->PlaceObjOnGrid(go->GetComponent<Tolvar::GridObject>(), cell));
        return egg;
    }

    // The size is set before placing, since the grid needs it to claim the right cells. The object
    // does not come from a pool, so a test that is done with it takes it off the grid and destroys
    // it.
    Obstacle* PutObstacle(Vector2Int cell, int Lvl = 1, Vector2Int size = {1, 1}) {
        auto* go = GameObject::Create("Obstacle");
        go->AddComponent<Tolvar::BigNumGenerator>();
        auto* footprint = go->AddComponent<Tolvar::GridObject>();
        footprint->bStatic = true;
        footprint->SizeInCells = size;
        auto* O = go->AddComponent<Obstacle>();
        O->Lvl = Lvl;
        EXPECT_TRUE(env->PlaceObjOnGrid(footprint, cell));
        obstacles->OnNewObstacle(O);
        return O;
    }

    Tolvar::GridObject* PutStatic(Vector2Int cell, Vector2Int size = {1, 1}, const std::string& name = "Building") {
        auto* footprint = GameObject::Create(name)->AddComponent<Tolvar::GridObject>();
        footprint->bStatic = true;
        footprint->SizeInCells = size;
        EXPECT_TRUE(env->PlaceObjOnGrid(footprint, cell));
        return footprint;
    }

    // The marker component is added before placing, so the object already counts as a bomb when
    // the grid receives it. Unlike a building it is not made static.
    Tolvar::GridObject* PutBomb(Vector2Int cell) {
        auto* footprint = GameObject::Create("Bomb")->AddComponent<Tolvar::GridObject>();
        footprint->gameObject().AddComponent<TestBomb>();
        EXPECT_TRUE(env->PlaceObjOnGrid(footprint, cell));
        return footprint;
    }

    // The drag component's two reports: lifted where it stands, let go over `to`; whileLifted
    // runs between the two, as a spawner or a purchase may.
    void DragTo(Unit* U, Vector3 to, const std::function<void()>& whileLifted = {}) {
        // The offset is added at the lift and again at the drop, so `to` is the intended spot
        // without the offset. A test can therefore pass the plain centre of a cell.
        auto* drag = U->GetComponent<Tolvar::DragAndDrop>();
        ASSERT_NE(drag, nullptr);
        GameObject& go = U->gameObject();
        go.transform().SetPosition(go.transform().position() + drag->Offset);
        drag->EventOnDragNDrop.Raise(&go, Tolvar::DragAndDrop::EDragEvent::START);
        // Runs after the START handlers and before the move to `to`, so it sees the board as it is
        // while the unit is held.
        if (whileLifted) whileLifted();
        go.transform().SetPosition(to + drag->Offset);
        drag->EventOnDragNDrop.Raise(&go, Tolvar::DragAndDrop::EDragEvent::END);
    }
    void Drag(Unit* U, Vector2Int cell) { DragTo(U, Centre(cell)); }

    [[nodiscard]] GameObject* At(Vector2Int cell) const {
        Tolvar::GridObject* object = grid->GetGridObject(cell);
        return object ? &object->gameObject() : nullptr;
    }
    // Null stands both for an empty cell and for one held by something other than a unit.
    [[nodiscard]] Unit* UnitAt(Vector2Int cell) const {
        GameObject* go = At(cell);
        return go ? go->GetComponent<Unit>() : nullptr;
    }
    // Reads the position the object itself stores, not the grid's table, so checking it together
    // with At covers both sides of a placement. The component's object must carry a GridObject.
    [[nodiscard]] static Vector2Int CellOf(const engine::Component* C) {
        return C->GetComponent<Tolvar::GridObject>()->CurrentGridPos;
    }

    // The amount is text so that it can exceed the built-in integers; text that is not a whole
    // number makes mpz_class throw.
    void GiveSoft(const std::string& amount) {
        ZarnPlugin::BigNum soft;
        soft.UID = "SOFT";
        soft.Amount = mpz_class(amount);
        state->BNums->Add(soft);
    }
    // The store must already hold a SOFT entry, because the result of Get is used without a check.
    [[nodiscard]] std::string Soft() const { return state->BNums->Get("SOFT")->Amount.get_str(); }

    // MakeBoard sets these. The raw pointers do not own their objects, which live in the engine's
    // world.
    Tolvar::Configs* configs = nullptr;
    GameObject* gameMode = nullptr;
    Tolvar::Environment* env = nullptr;
    Tolvar::Grid* grid = nullptr;
    Tolvar::ObstacleController* obstacles = nullptr;
    Tolvar::UnitController* controller = nullptr;
    std::shared_ptr<Tolvar::GameState> state;
    std::vector<std::string> toasts;
};

}  // namespace unittest
