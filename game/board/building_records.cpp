/*
 * Converts a live building to its saved-map record and back. Level, index, size and position have
 * fields of their own, while state, automation, card requirement and cover progress travel as
 * texts in AdditionalData, told apart by position alone. RestoreBuilding assigns the members
 * directly instead of calling SwitchState or UpdateLevel, so restoring raises no building update.
 */
#include "game/board/building_records.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/board/big_num_generator.h"
#include "game/board/building.h"
#include "game/board/forge.h"
#include "game/board/gateway.h"
#include "game/board/grid_object.h"
#include "game/board/level_gate.h"
#include "game/board/level_record_texts.h"
#include "game/board/mine.h"
#include "game/board/obstacle.h"
#include "game/core/constants.h"

namespace Tolvar {

namespace {

// These positions must match the order in which GetFLevelObject fills its list. Progress comes
// last because it is optional, and leaving it out shifts nothing else.
enum EntryIndex : std::size_t { StateEntry = 0, AutomatedEntry = 1, CardEntry = 2, ProgressEntry = 3 };

// Null when the list is absent or too short. The pointer leads into the record and is good only as
// long as that record is.
const std::string* Entry(const FLevelEnvironment::FLevelObject& LO, std::size_t Index) {
    if (!LO.AdditionalData || Index >= LO.AdditionalData->size()) return nullptr;
    return &(*LO.AdditionalData)[Index];
}

bool CarriesCoveringObstacle(const Building& B) {
    return dynamic_cast<const Mine*>(&B) || dynamic_cast<const Gateway*>(&B) || dynamic_cast<const LevelGate*>(&B);
}

}  // namespace

// Goes by class rather than Type(), because gateways report LEVEL_GATE as well and the two would
// save under one name.
const char* GetBuildingUID(const Building& B) {
    namespace Names = Constants::GridObjectPrefabs;
    if (dynamic_cast<const Forge*>(&B)) return Names::Forge;
    if (dynamic_cast<const LevelGate*>(&B)) return Names::LevelGate;
    if (dynamic_cast<const Gateway*>(&B)) return Names::Gateway;
    return Names::Mine;
}

namespace ExtensionMethods {

std::optional<FLevelEnvironment::FLevelObject> GetFLevelObject(const Building* B) {
    if (!engine::IsAlive(B)) return std::nullopt;
    const GridObject* footprint = B->GetComponent<GridObject>();
    if (!footprint) return std::nullopt;
    FLevelEnvironment::FLevelObject record;
    record.UID = GetBuildingUID(*B);
    record.Type = GridObject::EType::BUILDING;
    record.Index = B->BuildingIndex;
    // Data is empty after a failed refresh; the building is then saved with level 0.
    record.Level = B->Data ? B->Data->LVL : 0;
    record.Size = footprint->SizeInCells;
    record.GridPosition = footprint->CurrentGridPos;
    // An empty card requirement is still written, which keeps the progress entry at index 3.
    std::vector<std::string> entries{GetBuildingStateText(B->CurrentState), GetBoolText(B->bAutomated),
                                     B->CardRequirements};
    if (const Obstacle* cover = B->GetCoveringObstacle()) {
        const BigNumGenerator* generator = cover->BNGen.Get();
        // With no generator, -1 lies below any real progress, so the restored value is the larger
        // one.
        const float running = generator ? generator->ProgressPercent : -1.f;
        if (auto progress = GetCoveringObstacleProgressEntry(running, cover->SavedProgressPercent))
            entries.push_back(std::move(*progress));
    }
    record.AdditionalData = std::move(entries);
    return record;
}

}  // namespace ExtensionMethods

void RestoreBuilding(Building& B, const FLevelEnvironment::FLevelObject& LO) {
    if (!B.Data) B.Data.emplace();
    B.Data->LVL = LO.Level;
    B.BuildingIndex = LO.Index;
    if (Obstacle* cover = B.GetCoveringObstacle(); cover && CarriesCoveringObstacle(B)) {
        cover->Lvl = LO.Level;
        // Written at most 1; an edited record is held to a fraction, as free obstacles are.
        if (const std::string* progress = Entry(LO, ProgressEntry))
            if (const auto value = ParseProgressText01(*progress)) cover->SavedProgressPercent = *value;
    }
    if (const std::string* state = Entry(LO, StateEntry))
        if (const auto parsed = ParseBuildingStateText(*state)) B.CurrentState = *parsed;
    if (const std::string* automated = Entry(LO, AutomatedEntry))
        if (const auto parsed = ParseBoolText(*automated)) B.bAutomated = *parsed;
    // An empty text means the building was saved without a requirement and does not clear an
    // authored one.
    if (const std::string* card = Entry(LO, CardEntry); card && !card->empty()) B.CardRequirements = *card;
}

}  // namespace Tolvar
