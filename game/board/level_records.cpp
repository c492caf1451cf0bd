#include "game/board/level_records.h"

#include <cmath>
#include <string_view>

#include "engine/log.h"
#include "game/board/level_record_texts.h"

namespace Tolvar {

FLevelEnvironment::FLevelObject::FLevelObject(const FLevelObject* Other) {
    if (Other) *this = *Other;
}

FLevelEnvironment::FLevelEnvironment(const FLevelEnvironment* Other) {
    if (Other) *this = *Other;
}

namespace {

bool IsKnownType(GridObject::EType Type) {
    const int value = static_cast<int>(Type);
    return value >= static_cast<int>(GridObject::EType::NONE) && value <= static_cast<int>(GridObject::EType::TBA);
}

// Why a stored map's contents cannot be ours, or empty when they can.
std::string_view FindForeignObject(const std::vector<FLevelEnvironment::FLevelObject>& Objects) {
    for (const FLevelEnvironment::FLevelObject& object : Objects) {
        if (!IsBoardObjectUID(object.UID)) return "unknown object UID";
        if (!IsKnownType(object.Type)) return "unknown object Type";
    }
    return {};
}

std::string_view FindForeignContent(const FLevelEnvironmentSave& SaveData) {
    const FLevelEnvironment& level = *SaveData.LData;
    // The grid is built from the stored definition, so its size decides what gets allocated.
    const engine::Vector2Int size = level.GridSize;
    if (size.x <= 0 || size.y <= 0 || std::int64_t{size.x} * size.y > MaxLevelGridCells) return "bad grid size";
    if (!std::isfinite(level.GridCellSize) || !(level.GridCellSize > 0)) return "bad cell size";
    if (const std::string_view why = FindForeignObject(SaveData.Objects); !why.empty()) return why;
    return FindForeignObject(level.Objects);
}

bool HasLevelGate(const std::vector<FLevelEnvironment::FLevelObject>& Objects) {
    for (const FLevelEnvironment::FLevelObject& object : Objects)
        if (object.UID == "LevelGate") return true;
    return false;
}

}  // namespace

bool IsValid(const FLevelEnvironmentSave* SaveData) {
    if (!SaveData || !SaveData->LData || SaveData->Objects.empty() || !HasLevelGate(SaveData->Objects)) return false;
    // The save is outside input: a changed file starts the level anew instead of building it.
    if (const std::string_view why = FindForeignContent(*SaveData); !why.empty()) {
        engine::Debug::LogError("Saved map refused: " + std::string(why));
        return false;
    }
    return true;
}

}  // namespace Tolvar
