#include "game/board/level_records.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

std::string CellText(std::int64_t x, std::int64_t y) {
    // Appended, not chained from a literal: g++ 12 warns falsely about the chained form.
    std::string text = "(";
    text += std::to_string(x);
    text += ", ";
    text += std::to_string(y);
    text += ')';
    return text;
}

bool IsForge(const FLevelEnvironment::FLevelObject& LO) { return LO.UID == "Forge"; }

bool IsPassedGateway(const FLevelEnvironment::FLevelObject& LO) {
    return LO.UID == "Gateway" && LO.AdditionalData && !LO.AdditionalData->empty() &&
           LO.AdditionalData->front() == "READY_TO_CLAIM";
}

// Passing a gateway moves the forge onto the gateway's row: the one sharing the game makes.
bool MayShare(const FLevelEnvironment::FLevelObject& A, const FLevelEnvironment::FLevelObject& B) {
    return (IsForge(A) && IsPassedGateway(B)) || (IsPassedGateway(A) && IsForge(B));
}

// The loader writes every footprint as it stands, so two sharing a cell would leave one of
// them on the board unseen by the grid. Cells off the grid are the loader's to refuse.
std::string FindBadFootprint(const std::vector<FLevelEnvironment::FLevelObject>& Objects, engine::Vector2Int Grid) {
    constexpr std::size_t Free = SIZE_MAX;
    std::vector<std::size_t> owner(static_cast<std::size_t>(std::int64_t{Grid.x} * Grid.y), Free);
    for (std::size_t index = 0; index < Objects.size(); ++index) {
        const FLevelEnvironment::FLevelObject& object = Objects[index];
        const engine::Vector2Int at = object.GridPosition, size = object.Size;
        if (size.x <= 0 || size.y <= 0) return "object size not above 0 at " + CellText(at.x, at.y);
        const std::int64_t firstX = std::max<std::int64_t>(at.x, 0);
        const std::int64_t lastX = std::min<std::int64_t>(std::int64_t{at.x} + size.x, Grid.x);
        const std::int64_t firstY = std::max<std::int64_t>(at.y, 0);
        const std::int64_t lastY = std::min<std::int64_t>(std::int64_t{at.y} + size.y, Grid.y);
        for (std::int64_t x = firstX; x < lastX; ++x) {
            for (std::int64_t y = firstY; y < lastY; ++y) {
                std::size_t& holder = owner[static_cast<std::size_t>(x * Grid.y + y)];
                if (holder == Free) holder = index;
                else if (!MayShare(Objects[holder], object)) return "overlapping objects at " + CellText(x, y);
                else if (IsForge(object)) holder = index;  // the forge holds the shared cell
            }
        }
    }
    return {};
}

std::string FindForeignContent(const FLevelEnvironmentSave& SaveData) {
    const FLevelEnvironment& level = *SaveData.LData;
    // The grid is built from the stored definition, so its size decides what gets allocated.
    const engine::Vector2Int size = level.GridSize;
    if (size.x <= 0 || size.y <= 0 || std::int64_t{size.x} * size.y > MaxLevelGridCells) return "bad grid size";
    if (!std::isfinite(level.GridCellSize) || !(level.GridCellSize > 0)) return "bad cell size";
    if (const std::string_view why = FindForeignObject(SaveData.Objects); !why.empty()) return std::string(why);
    if (const std::string_view why = FindForeignObject(level.Objects); !why.empty()) return std::string(why);
    return FindBadFootprint(SaveData.Objects, size);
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
    if (const std::string why = FindForeignContent(*SaveData); !why.empty()) {
        engine::Debug::LogError("Saved map refused: " + why);
        return false;
    }
    return true;
}

}  // namespace Tolvar
