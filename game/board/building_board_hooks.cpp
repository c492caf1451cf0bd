/*
 * Fills the hook slots of the building controller, the board and the obstacle controller with
 * small lambdas, so that each reaches the others through a call it does not have to know about.
 * The lambdas capture engine::Ref handles and test them on each call, so one whose target is gone
 * does nothing or answers 0, false, null or an empty list. The board's OnNewBuilding hook leads to
 * PlaceBuilding, where registration passes a locked building's cover on to the obstacle
 * controller. Both connections therefore have to be made before the level's objects are placed.
 */
#include "game/board/building_board_hooks.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/board/building.h"
#include "game/board/building_controller.h"
#include "game/board/building_records.h"
#include "game/board/environment.h"
#include "game/board/forge.h"
#include "game/board/gateway.h"
#include "game/board/grid_object.h"
#include "game/board/level_gate.h"
#include "game/board/obstacle.h"
#include "game/board/obstacle_controller.h"

namespace Tolvar {

void PlaceBuilding(BuildingController& Buildings, Environment& Env, engine::GameObject& Placed,
                   const FLevelEnvironment::FLevelObject& LO) {
    auto* building = Placed.GetComponent<Building>();
    if (!building) return;
    if (engine::Transform* container = Env.BuildingsContainer.Get()) Placed.transform().SetParent(container);
    // Restoring comes before registration because OnNewBuilding reads CurrentState to decide
    // whether the cover is handed on; afterwards it would judge by the authored state.
    RestoreBuilding(*building, LO);
    if (auto* gate = dynamic_cast<LevelGate*>(building)) {
        std::vector<GridObject*> walls;
        for (const auto& wall : gate->ObstacledGridObjects)
            if (wall) walls.push_back(wall.Get());
        Env.PlaceLevelGateObjects(walls, LO.GridPosition.y);
    }
    Buildings.OnNewBuilding(building);
    // A forge moved onto a passed gateway's row stands over that row, as it did when the
    // gateway was passed, whichever of the two the saved map names first.
    if (dynamic_cast<Gateway*>(building) && Buildings.AllBuildings) {
        // This runs for a gateway in whatever state it was restored to, and gives the forge its
        // own current cell again.
        for (const auto& B : *Buildings.AllBuildings) {
            if (!B || !dynamic_cast<Forge*>(B.Get())) continue;
            if (GridObject* forge = B->GetComponent<GridObject>()) Env.PlaceObjOnGrid(forge, forge->CurrentGridPos);
        }
    }
}

void ConnectBuildingsAndBoard(BuildingController& Buildings, Environment& Env) {
    const engine::Ref<BuildingController> buildings(&Buildings);
    const engine::Ref<Environment> env(&Env);

    Env.Hooks.OnNewBuilding = [buildings](Environment& E, engine::GameObject& Placed, const FLevelEnvironment::FLevelObject& LO) {
        if (buildings) PlaceBuilding(*buildings, E, Placed, LO);
    };
    Env.Hooks.GetForgeYPos = [buildings] { return buildings ? buildings->GetForgeYPos() : 0.f; };
    Env.Hooks.GetUnpassedGatewayRows = [buildings] {
        return buildings ? buildings->GetUnpassedGatewayRows() : std::vector<int>{};
    };
    // Captures nothing, since the answer comes from the object passed in; an object without a
    // building counts as not locked.
    Env.Hooks.IsLockedBuilding = [](const engine::GameObject& GO) {
        const auto* building = GO.GetComponent<Building>();
        return building && building->CurrentState == Building::EState::LOCKED;
    };

    FBuildingHooks& hooks = Buildings.Hooks;
    hooks.RemoveObjFromGrid = [env](GridObject& G) { return env && env->RemoveObjFromGrid(&G); };
    hooks.PlaceObjOnGrid = [env](GridObject& G, engine::Vector2Int Cell) { return env && env->PlaceObjOnGrid(&G, Cell); };
    hooks.UpdateYLimit = [env] {
        if (env) env->UpdateYLimit();
    };
    hooks.Grid2D = [env]() -> const Grid* { return env ? env->Grid2D() : nullptr; };
}

void ConnectBuildingsAndObstacles(BuildingController& Buildings, ObstacleController& Obstacles) {
    const engine::Ref<BuildingController> buildings(&Buildings);
    const engine::Ref<ObstacleController> obstacles(&Obstacles);
    Buildings.Hooks.OnNewObstacle = [obstacles](Obstacle& O) {
        if (obstacles) obstacles->OnNewObstacle(&O);
    };
    // A NonUnit that is not a Building turns into null in the cast, which OnBuildingObstacleRemove
    // ignores.
    Obstacles.UnlockBuilding = [buildings](NonUnit& B) {
        if (buildings) buildings->OnBuildingObstacleRemove(dynamic_cast<Building*>(&B));
    };
}

}  // namespace Tolvar
