#pragma once
// The saved map of a running level: the records of the board's objects, container by container
// (buildings, obstacles, units, pickups, other), and the writers that turn one board object into
// its record. The game mode stores what GetEnvObjectForSaving gives when focus is lost.
//
// Kinds whose classes are not in the game yet (bombs, the reward pickups other than eggs) have
// no writer: such an object is reported and left out, as any object no writer knows.

#include <memory>
#include <optional>
#include <vector>

#include "game/board/level_records.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Tolvar {

class Environment;
class Obstacle;
class Unit;
class UnitPickup;

// A new saved map: the board's objects, the time now (UTC), the level index and the definition
// in use. GridSize and UnitsOnObstacles are the caller's.
[[nodiscard]] std::shared_ptr<FLevelEnvironmentSave> GetEnvObjectForSaving(const Environment& Env);
// The records of the container's direct children in child order, children without a record
// skipped; none for a missing container or one without children.
[[nodiscard]] std::optional<std::vector<FLevelEnvironment::FLevelObject>> GetObjectsForSaving(
    const engine::Transform* ParentContainer);

namespace ExtensionMethods {
// By the first component the object has: pickup, unit, building, obstacle. None, with
// "Unable to Generate FLevelObject from GameObject!", for anything else.
[[nodiscard]] std::optional<FLevelEnvironment::FLevelObject> GetFLeveObject(const engine::GameObject* GO);
[[nodiscard]] std::optional<FLevelEnvironment::FLevelObject> GetFLevelObject(const Unit* U);
[[nodiscard]] std::optional<FLevelEnvironment::FLevelObject> GetFLevelObject(const Obstacle* O);
[[nodiscard]] std::optional<FLevelEnvironment::FLevelObject> GetFLevelObject(const UnitPickup* P);
}  // namespace ExtensionMethods

}  // namespace Tolvar
