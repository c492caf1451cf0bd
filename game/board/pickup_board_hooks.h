#pragma once
// Pickups and the board manager of a level: a saved pickup gets its content back from its
// record when the loader places it, and the board's queries know pickups when they meet them.
// Bombs and their controller likewise: the loader hands every placed bomb to the controller at
// its recorded level.

#include "game/board/level_records.h"

namespace engine {
class GameObject;
}

namespace Tolvar {

class BombController;
class Environment;

// The pickup's content from its record, by the record's UID; entries that do not parse leave
// the template's content.
void RestorePickup(engine::GameObject& Placed, const FLevelEnvironment::FLevelObject& LO);

void ConnectPickupsAndBoard(Environment& Env);
void ConnectBombsAndBoard(BombController& Bombs, Environment& Env);

}  // namespace Tolvar
