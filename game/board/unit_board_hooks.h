#pragma once
// The unit controller and the board manager of a level, wired to each other: the loader hands
// every placed unit to the controller at its recorded level, the controller works on that
// board, and the board's queries know units and pickups when they meet them. New eggs look
// for their cell from the forge of the building controller.

namespace Tolvar {

class BuildingController;
class Environment;
class UnitController;

void ConnectUnitsAndBoard(UnitController& Units, Environment& Env);
void ConnectUnitsAndBuildings(UnitController& Units, BuildingController& Buildings);

}  // namespace Tolvar
