#pragma once
// The saved map of a running level: the records of the board's objects, container by container
// (buildings, obstacles, units, pickups, other), and the writers that turn one board object into
// its record. The game mode stores what GetEnvObjectForSaving gives when focus is lost.
//
// An object no writer knows is reported and left out.

#include <memory>
#include <optional>
#include <vector>

#include "game/board/level_records.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Tolvar {

class BigNumPickup;
class Bomb;
class Environment;
class GiftPickup;
class ItemPickup;
class Obstacle;
class Pickup;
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
// By the first component the object has: pickup, unit, building, obstacle, bomb. None, with
// "Unable to Generate FLevelObject from GameObject!", for anything else.
[[nodiscard]] std::optional<FLevelEnvironment::FLevelObject> GetFLeveObject(const engine::GameObject* GO);
[[nodiscard]] std::optional<FLevelEnvironment::FLevelObject> GetFLevelObject(const Unit* U);
[[nodiscard]] std::optional<FLevelEnvironment::FLevelObject> GetFLevelObject(const Obstacle* O);
[[nodiscard]] std::optional<FLevelEnvironment::FLevelObject> GetFLevelObject(const Bomb* B);
// Any pickup by its kind; none for a kind no writer knows.
[[nodiscard]] std::optional<FLevelEnvironment::FLevelObject> GetFLevelObject(const Pickup* P);
[[nodiscard]] std::optional<FLevelEnvironment::FLevelObject> GetFLevelObject(const UnitPickup* P);
[[nodiscard]] std::optional<FLevelEnvironment::FLevelObject> GetFLevelObject(const BigNumPickup* P);
// Saved by what it holds; none when it holds nothing.
[[nodiscard]] std::optional<FLevelEnvironment::FLevelObject> GetFLevelObject(const ItemPickup* P);
[[nodiscard]] std::optional<FLevelEnvironment::FLevelObject> GetFLevelObject(const GiftPickup* P);
}  // namespace ExtensionMethods

}  // namespace Tolvar
