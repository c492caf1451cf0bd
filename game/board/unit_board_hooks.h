#pragma once
// The unit controller and the board manager of a level, wired to each other: the loader hands
// every placed unit to the controller at its recorded level, the controller works on that
// board, and the board's queries know units and pickups when they meet them.

namespace Tolvar {

class Environment;
class UnitController;

void ConnectUnitsAndBoard(UnitController& Units, Environment& Env);

}  // namespace Tolvar
