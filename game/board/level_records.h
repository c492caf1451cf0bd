#pragma once
// The board's records: a level definition (FLevelEnvironment), one board object in it or in a
// saved map (FLevelEnvironment::FLevelObject), and the saved map of a running level
// (FLevelEnvironmentSave, stored as "FSaveMap").
//
// Absent lists read and write as empty ones, except AdditionalData, where "nothing to store"
// and "an empty list" are different records. InitialItems is shared between a definition and its
// copies (a generated level grants the prototype's own list).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/time/date_time.h"
#include "framework/items/item.h"
#include "framework/json/json_fields.h"
#include "game/board/grid_object.h"

namespace Tolvar {

struct FLevelEnvironment {
    struct FLevelObject {
        std::string UID;
        GridObject::EType Type = GridObject::EType::NONE;
        std::int32_t Index = 0;
        std::int32_t Level = 0;
        engine::Vector2Int Size;
        engine::Vector2Int GridPosition;
        std::optional<std::vector<std::string>> AdditionalData;

        FLevelObject() = default;
        // Copies every field, AdditionalData as a list of its own; no Other gives an empty record.
        explicit FLevelObject(const FLevelObject* Other);
    };

    std::int32_t Index = 0;
    engine::Vector2Int GridSize;
    float GridCellSize = 0;
    std::vector<FLevelObject> Objects;
    std::int32_t ObstacleBaseLevel = 1;
    float ObstacleDiffStep = 0.5f;
    std::int32_t ObstacleStartY = 7;
    std::int32_t EggObstacleChance = 10;
    std::int32_t HardObstacleChange = 10;
    std::int32_t ElixirObstalceChange = 10;
    std::int32_t BoxObstacleChange = 10;
    std::shared_ptr<std::vector<ZarnPlugin::Item>> InitialItems;
    std::string InitialSoftAmount;  // decimal text; empty when none is granted
    std::vector<ZarnPlugin::Item> CompletionReward;

    FLevelEnvironment() = default;
    // The copy keeps its own Objects and CompletionReward and shares InitialItems with Other;
    // no Other gives the defaults.
    explicit FLevelEnvironment(const FLevelEnvironment* Other);
};

// A unit working on an obstacle when the map was saved: both anchor cells.
struct FUnitOnObstacle {
    engine::Vector2Int UnitCell;
    engine::Vector2Int ObstacleCell;
};

struct FLevelEnvironmentSave {
    std::int32_t Index = 0;
    engine::Vector2Int GridSize;  // for reference only; the grid comes from LData
    std::vector<FUnitOnObstacle> UnitsOnObstacles;
    std::vector<FLevelEnvironment::FLevelObject> Objects;
    engine::DateTime SaveTime;
    std::shared_ptr<FLevelEnvironment> LData;
};

// No level is anywhere near this; a saved map asking for more is not ours.
inline constexpr std::int64_t MaxLevelGridCells = 64 * 1024;

// Whether a stored map may be resumed: it exists, has its definition and objects, one of them
// the level gate, and nothing in it (ids, kinds, grid, footprints of size 0 or below, two
// footprints on one cell other than a forge on a passed gateway's row) is outside what the game
// makes. A map refused for its contents logs one error; a missing or plainly incomplete one
// logs nothing.
[[nodiscard]] bool IsValid(const FLevelEnvironmentSave* SaveData);
[[nodiscard]] inline bool IsValid(const std::shared_ptr<FLevelEnvironmentSave>& SaveData) {
    return IsValid(SaveData.get());
}
// A level definition is usable when there is one.
[[nodiscard]] inline bool IsValid(const FLevelEnvironment* LevelData) { return LevelData != nullptr; }
[[nodiscard]] inline bool IsValid(const std::shared_ptr<FLevelEnvironment>& LevelData) {
    return IsValid(LevelData.get());
}

ZARN_FIELDS(FLevelEnvironment::FLevelObject, UID, Type, Index, Level, Size, GridPosition, AdditionalData)
ZARN_FIELDS(FLevelEnvironment, Index, GridSize, GridCellSize, Objects, ObstacleBaseLevel, ObstacleDiffStep,
            ObstacleStartY, EggObstacleChance, HardObstacleChange, ElixirObstalceChange, BoxObstacleChange,
            InitialItems, InitialSoftAmount, CompletionReward)
ZARN_FIELDS(FUnitOnObstacle, UnitCell, ObstacleCell)
ZARN_FIELDS(FLevelEnvironmentSave, Index, GridSize, UnitsOnObstacles, Objects, SaveTime, LData)

}  // namespace Tolvar
