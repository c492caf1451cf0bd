#pragma once
// A building in the saved map: the record it is written as, and what its record restores when
// a saved level is placed (before the building is registered and begins play).

#include <optional>

#include "game/board/level_records.h"

namespace Tolvar {

class Building;

// "Forge", "LevelGate", "Gateway"; any other building saves as "Mine".
[[nodiscard]] const char* GetBuildingUID(const Building& B);

// Level, index, state, automation and card requirement, and for a covered building the larger
// of its covering obstacle's running and restored progress, at most 1.
namespace ExtensionMethods {
[[nodiscard]] std::optional<FLevelEnvironment::FLevelObject> GetFLevelObject(const Building* B);
}  // namespace ExtensionMethods

// Level and index; the covering obstacle's level and progress (mines, gateways, the level gate);
// then state, automation and card requirement. An entry that is missing or does not read keeps
// the authored value.
void RestoreBuilding(Building& B, const FLevelEnvironment::FLevelObject& LO);

}  // namespace Tolvar
