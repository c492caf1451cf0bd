#pragma once
// The building controller, the board manager and the obstacle controller of a level, wired to
// each other: the loader
// hands every placed building to the controller, the board asks where the forge stands, which
// gateways are still closed and whether a building is locked, and a passed gateway edits the
// grid through the board manager.

#include "game/board/level_records.h"

namespace engine {
class GameObject;
}

namespace Tolvar {

class BuildingController;
class Environment;
class ObstacleController;

void ConnectBuildingsAndBoard(BuildingController& Buildings, Environment& Env);
// A LOCKED building's covering obstacle goes to the obstacle controller, and clearing it
// switches the building to UNLOCKED.
void ConnectBuildingsAndObstacles(BuildingController& Buildings, ObstacleController& Obstacles);

// What the loader does with a placed building: nothing for an object without a building; else
// parent it under the buildings container, restore it from its record (the covering obstacle's
// level and progress with it), put a level gate's walls on its row and register it.
void PlaceBuilding(BuildingController& Buildings, Environment& Env, engine::GameObject& Placed,
                   const FLevelEnvironment::FLevelObject& LO);

}  // namespace Tolvar
