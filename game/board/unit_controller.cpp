// UnitController: play start and end, drags, merges, work and the queries. Buying, eggs and
// hatching are in unit_controller_spawn.cpp.
#include "game/board/unit_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log.h"
#include "framework/core/extension_methods.h"
#include "framework/items/item.h"
#include "framework/pool/the_object_pool.h"
#include "game/board/big_num_generator.h"
#include "game/board/drop_on_board.h"
#include "game/board/environment.h"
#include "game/board/grid.h"
#include "game/board/grid_object.h"
#include "game/board/obstacle.h"
#include "game/board/same_level_search.h"
#include "game/board/pickup.h"
#include "game/board/unit.h"
#include "game/board/unit_pickup.h"
#include "game/core/constants.h"

namespace Tolvar {

using engine::GameObject;
using engine::Vector3;
using ZarnPlugin::ExtensionMethods;
using ZarnPlugin::TheObjectPool;

namespace {

// The validity flag is dropped because both callers pass a cell they have already checked.
Vector3 CellCentre(const Grid& grid, engine::Vector2Int cell) {
    bool bValid = false;
    const engine::Vector2 at = grid.GetWorldPosition(cell, bValid);
    return {at.x, at.y, 0};
}

}  // namespace

// ---- Play ----

void UnitController::BeginPlay() {
    ToggleSubsToObstacleEvents(true);
    // An existing list is kept, so eggs listed before play starts stay pending.
    if (!FutureUnits) FutureUnits.emplace();
}

void UnitController::EndPlay() {
    ToggleSubscriptionToTheUnitEvents(false);
    ToggleSubsToObstacleEvents(false);
}

// Runs the same teardown as EndPlay, so both of its steps have to tolerate a second pass.
void UnitController::OnDestroy() { EndPlay(); }

void UnitController::ToggleSubscriptionToTheUnitEvents(bool bSubs) {
    if (!AllUnits) return;
    for (const auto& unit : *AllUnits) {
        if (!unit) continue;
        if (bSubs) AttachDragHandler(*unit);
        else DetachDragHandler(*unit);
    }
}

void UnitController::ToggleSubsToObstacleEvents(bool bSubs) {
    if (!bSubs) {
        ObstacleEvents.Disconnect();
        return;
    }
    // A call while already connected adds nothing, so one removal is not handled twice. Without
    // the event or its owner there is no subscription, which is why both must be set before
    // BeginPlay.
    if (ObstacleEvents.Connected() || !ObstacleRemoveEvent || !ObstacleRemoveEventOwner) return;
    ObstacleEvents = ObstacleRemoveEvent->Add<&UnitController::I_EventOnObstacleRemove>(this);
}

void UnitController::AttachDragHandler(Unit& U) {
    auto* drag = U.GetComponent<DragAndDrop>();
    if (!drag) return;
    // Exactly once, however often the unit is registered.
    drag->EventOnDragNDrop.Remove<&UnitController::GameMode_EventOnDragNDrop>(this);
    drag->EventOnDragNDrop.Add<&UnitController::GameMode_EventOnDragNDrop>(this);
}

void UnitController::DetachDragHandler(Unit& U) {
    if (auto* drag = U.GetComponent<DragAndDrop>()) drag->EventOnDragNDrop.Remove<&UnitController::GameMode_EventOnDragNDrop>(this);
}

// ---- Drag ----

void UnitController::GameMode_EventOnDragNDrop(GameObject* GO, DragAndDrop::EDragEvent EType) {
    if (!engine::IsAlive(GO)) return;
    switch (EType) {
        case DragAndDrop::EDragEvent::START: OnDragStart(*GO); break;
        case DragAndDrop::EDragEvent::END: OnDragEnd(*GO); break;
    }
}

void UnitController::OnDragStart(GameObject& GO) {
    if (Unit* U = GO.GetComponent<Unit>()) {
        if (Obstacle* O = U->WorkingOnIt()) O->OnUnitRemove(U);
        ToggleHighlightingPossibleMergeUnits(U, true);
        ToggleCellIndicationsCoroutine(true, U);  // its first run sees the unit still on its cell
    }
    // Outside the branch, so an object without a Unit leaves the grid as well.
    if (Environment* env = Env.Get()) env->RemoveObjFromGrid(&GO);
}

// A drop runs down a chain in which the first match wins: merge with the unit in the cell, swap
// with what stands there, take a place by an obstacle, and last go back onto the grid. The order
// matters, since the earlier steps need the drop position before any placement has moved the
// object.
void UnitController::OnDragEnd(GameObject& GO) {
    ToggleMergePossibleVFX(false);
    Unit* MovingUnit = GO.GetComponent<Unit>();
    // An egg taken here hatches into the drop cell, where it can be the merge target.
    PickupObjectOnTheGrid(&GO);
    if (Unit* Target = MergeUnitsInEndDrag(MovingUnit)) {
        TriggerNearesObstacle(Target);
    } else {
        GameObject* swapped = nullptr;
        Environment* env = Env.Get();
        if (env && env->SwapObjects(&GO, swapped)) {
            if (Unit* other = engine::IsAlive(swapped) ? swapped->GetComponent<Unit>() : nullptr) {
                // SendToNearestObstacle skips a unit that still has an obstacle, so the swapped
                // unit has to leave its old one before it can be given work at its new cell.
                if (Obstacle* O = other->WorkingOnIt()) O->OnUnitRemove(other);
                TriggerNearesObstacle(other);
            }
            TriggerNearesObstacle(MovingUnit);
        } else {
            if (MovingUnit) MovingUnit->CollectiPickup();
            // The obstacle comes back only if the unit was also put on a cell, so OnNewUnit never
            // gets a unit that failed to be placed; that one falls through to the default.
            if (Obstacle* O = PlaceNearTheObstacle(MovingUnit)) O->OnNewUnit(MovingUnit, 0);
            else DefaultEndDragLogic(&GO);
        }
    }
    ToggleHighlightingPossibleMergeUnits(MovingUnit, false);
    ToggleCellIndicationsCoroutine(false, nullptr);
    // Listeners must cope with null when the dropped object has no Unit, and with a unit already
    // released and back at level 1 when it was merged away.
    EventOnUnitEndDrag.Raise(MovingUnit);
}

// Looks at the cell under the object's current position. The dragged object left the grid in
// OnDragStart, so what the cell holds is something else. A position off the grid, an empty cell or
// an object that is no pickup leaves everything as it was.
void UnitController::PickupObjectOnTheGrid(GameObject* GO) {
    const Environment* env = Env.Get();
    const Grid* grid = env ? env->Grid2D() : nullptr;
    if (!grid || !engine::IsAlive(GO)) return;
    bool bValid = false;
    const engine::Vector2Int cell = grid->GetGridPosition(GO->transform().position(), bValid);
    if (!bValid) return;
    const GridObject* object = grid->GetGridObject(cell);
    if (!object) return;
    if (Pickup* pickup = object->GetComponent<Pickup>(); OnBoard(pickup)) pickup->PickMeUp();
}

// ---- Merge ----

Unit* UnitController::MergeUnitsInEndDrag(Unit* MovingUnit) {
    if (!engine::IsAlive(MovingUnit)) return nullptr;
    Unit* target = MovingUnit->GetNearestMergableUnit();
    if (!target) return nullptr;
    MergeUnits(MovingUnit, target);
    return target;
}

// StaticUnit stays in its cell and rises one level while MovingUnit is removed: two units of level
// 3 leave one of level 4. Levels are not compared here, so the caller has to pass a matching pair,
// as MergeUnitsInEndDrag does through GetNearestMergableUnit. The result is true even when
// StaticUnit is gone and nothing happened.
bool UnitController::MergeUnits(Unit* MovingUnit, Unit* StaticUnit) {
    if (!engine::IsAlive(StaticUnit)) return true;
    // Levels have no ceiling; the counter only must not wrap.
    StaticUnit->Lvl = ZarnPlugin::SaturatingAdd(StaticUnit->Lvl, 1);
    StaticUnit->UpdateVisual();
    StaticUnit->EventOnUnitUpdate.Raise(StaticUnit);
    // Done before the controller's own update event, so its listeners no longer find the merged
    // unit in AllUnits.
    RemoveUnit(MovingUnit);
    EventOnUnitUpdate.Raise(StaticUnit);
    TheObjectPool::Get(Constants::VFX::UnitMerge, StaticUnit->transform().position(), engine::Quaternion::identity(),
                       true);
    return true;
}

void UnitController::RemoveUnit(Unit* UnitToRemove) {
    if (!engine::IsAlive(UnitToRemove) || !AllUnits) return;
    DetachDragHandler(*UnitToRemove);
    // A unit that is not in the list is only reported: it loses its drag handler but is neither
    // announced as removed nor released.
    if (!DropOnBoard::Forget(*AllUnits, UnitToRemove)) {
        engine::Debug::LogError("Trying to remove untracked unit!", UnitToRemove);
        return;
    }
    EventOnUnitRemove.Raise(UnitToRemove);
    // The level is reset after EventOnUnitRemove, whose listeners can still read the old one, and
    // before the release, so the object does not go back with the level of this life.
    UnitToRemove->Lvl = 1;
    UnitToRemove->UpdateVisual();
    UnitToRemove->EventOnUnitUpdate.Raise(UnitToRemove);
    ExtensionMethods::CustomDestroy(&UnitToRemove->gameObject());
}

// ---- Work ----

void UnitController::TriggerNearesObstacle(Unit* U) { SendToNearestObstacle(U, nullptr); }

void UnitController::SendToNearestObstacle(Unit* U, const Obstacle* Except) {
    if (!OnBoard(U) || U->WorkingOnIt()) return;
    Obstacle* O = U->GetNearestObstacle();
    // Only the nearest obstacle is considered. If that one is Except, the unit is sent nowhere,
    // even when another obstacle is also in reach.
    if (O && O != Except) O->OnNewUnit(U, 0);
}

Obstacle* UnitController::PlaceNearTheObstacle(Unit* U) {
    if (!OnBoard(U)) return nullptr;
    // The obstacle is chosen from the drop position, before PlaceNearThePos can move the unit.
    // Null means either no obstacle or no cell, and OnDragEnd treats both alike.
    Obstacle* O = U->GetNearestObstacle();
    Environment* env = Env.Get();
    if (!O || !env) return nullptr;
    return env->PlaceNearThePos(U->GetComponent<GridObject>(), 1, false) ? O : nullptr;
}

void UnitController::DefaultEndDragLogic(GameObject* GO) {
    Environment* env = Env.Get();
    if (!env || !engine::IsAlive(GO)) return;
    // Work is looked for only once the object stands on the grid again; a failed placement ends
    // here.
    if (DropOnBoard::PlaceBackOnGrid(*env, *GO)) TriggerNearesObstacle(GO->GetComponent<Unit>());
}

void UnitController::I_EventOnObstacleRemove(Obstacle* O) {
    // A released obstacle reads as gone already; its list of units is still there this frame.
    if (!O) return;
    // A copy, so the loop does not depend on what ToggleWork or a new assignment does to the
    // obstacle's own list.
    const auto workers = O->UnitsHere;
    for (const auto& worker : workers) {
        auto* unit = dynamic_cast<Unit*>(worker.Get());
        if (!unit) continue;
        // Work has to end first, because SendToNearestObstacle passes over a unit that still has
        // an obstacle.
        unit->ToggleWork(O, false);
        SendToNearestObstacle(unit, O);
    }
}

// ---- Markers ----

std::vector<Unit*> UnitController::GetUnitsByLevel(std::int32_t Lvl, const Unit* ExceptMe) const {
    return AllUnits ? DropOnBoard::OfLevel(*AllUnits, Lvl, ExceptMe) : std::vector<Unit*>{};
}

// Switching off does not look at U, so OnDragEnd may pass null or a unit that has just been merged
// away. Switching on needs a live unit, whose level selects the partners to mark.
void UnitController::ToggleHighlightingPossibleMergeUnits(Unit* U, bool bEnable) {
    if (!bEnable) {
        ClearMergeGridCellIndications();
        return;
    }
    if (!engine::IsAlive(U)) {
        engine::Debug::LogError("Unit component is null!", &gameObject());
        return;
    }
    for (Unit* partner : GetUnitsByLevel(U->Lvl, U)) SpawnMergeGridCellIndication(partner->transform().position());
}

void UnitController::SpawnMergeGridCellIndication(Vector3 Pos) {
    DropOnBoard::SpawnMarker(MergeIndications, Pos, {1, 1}, GridCellIndication::EState::MERGE, -0.1f, 1.1f);
}

void UnitController::ClearMergeGridCellIndications() { DropOnBoard::ClearMarkers(MergeIndications); }

void UnitController::ToggleCellIndicationsCoroutine(bool bEnable, Unit* DraggableUnit) {
    // The flag and the unit are set before the coroutine starts, because its first pass reads
    // both. If one is already running, an error is logged, but the running loop picks up the new
    // unit on its next pass.
    bCellIndicationCoroutineActive = bEnable;
    CurrentDraggableUnit = DraggableUnit;
    if (bEnable) {
        if (CellIndicationCoroutineHandle.IsRunning()) {
            engine::Debug::LogError("Unable to start coroutine - coroutine is already runnning.", &gameObject());
            return;
        }
        CellIndicationCoroutineHandle = StartCoroutine(CellIndicationCoroutine());
        return;
    }
    if (!CellIndicationCoroutineHandle) {
        engine::Debug::LogError("Unable to stop coroutine - coroutine is not running.", &gameObject());
        return;
    }
    StopCoroutine(CellIndicationCoroutineHandle);
    // Clearing the handle lets the next drag start a new coroutine. The marker is removed here
    // because the stopped loop will not run again to do it.
    CellIndicationCoroutineHandle = {};
    if (GridCellIndication* marker = PlaceIndication.Get()) ExtensionMethods::CustomDestroy(&marker->gameObject());
    PlaceIndication = nullptr;
}

engine::Routine UnitController::CellIndicationCoroutine() {
    for (;;) {
        if (!bCellIndicationCoroutineActive) {
            CellIndicationCoroutineHandle = {};
            co_return;
        }
        // Runs before the first wait, so the markers do not lag a full delay behind the start of
        // the drag.
        NearestGridCellIndicationRoutine();
        co_await GridCellIndicationDelay;
    }
}

// Chooses the marker from what stands in the cell under the dragged unit. An empty cell is marked
// if an obstacle is near, a cell taken by something other than a unit leads to the nearest cell
// for placing, and a unit of the same level gets the merge effect instead. Cases that show a
// marker return at once; the rest reach the end, where an old marker is removed. On the first pass
// the unit finds itself in the cell, which matches no case.
void UnitController::NearestGridCellIndicationRoutine() {
    Unit* U = CurrentDraggableUnit.Get();
    const Environment* env = Env.Get();
    const Grid* grid = env ? env->Grid2D() : nullptr;
    if (U && grid) {
        const Vector3 P = U->transform().position();
        bool bValid = false;
        const engine::Vector2Int C = grid->GetGridPosition(P, bValid);
        if (bValid) {
            const GridObject* standing = grid->GetGridObject(C);
            const Unit* other = standing ? standing->GetComponent<Unit>() : nullptr;
            if (!standing) {
                ToggleMergePossibleVFX(false);
                if (Obstacle* O = U->GetNearestObstacle()) {
                    ShowCellIndication(CellCentre(*grid, C), GridCellIndication::EState::PLACE_OBSTACLE, &O->transform());
                    return;
                }
            } else if (!other) {
                ToggleMergePossibleVFX(false);
                const engine::Vector2Int N = env->GetNearestCellObjectForPlacing(P, 1);
                // With no cell to offer, control falls through to the removal below, so a marker
                // from an earlier pass does not linger.
                if (N != Constants::GridRelated::NonValidPos) {
                    Obstacle* O = U->GetNearestObstacle();
                    ShowCellIndication(CellCentre(*grid, N),
                                       O ? GridCellIndication::EState::PLACE_OBSTACLE : GridCellIndication::EState::PLACE,
                                       O ? &O->transform() : nullptr);
                    return;
                }
            } else if (other != U && other->Lvl == U->Lvl) {
                ToggleMergePossibleVFX(true, other->transform().position());
            }
        }
    }
    if (GridCellIndication* marker = PlaceIndication.Get()) ExtensionMethods::CustomDestroy(&marker->gameObject());
    PlaceIndication = nullptr;
}

bool UnitController::ShowCellIndication(Vector3 NewPos, GridCellIndication::EState GridState,
                                        engine::Transform* ObjectOfInterest) {
    // A marker still on the board is reused and only given a new target. A fresh one is taken from
    // the pool at the dragged unit's position, while the target cell goes to it through BeginPlay.
    if (!OnBoard(PlaceIndication.Get())) {
        const Vector3 at = CurrentDraggableUnit ? CurrentDraggableUnit->transform().position() : NewPos;
        GameObject* go = TheObjectPool::Get(Constants::GridObjectPrefabs::GridCellIndication, at,
                                            engine::Quaternion::identity(), true);
        PlaceIndication = go ? go->GetComponent<GridCellIndication>() : nullptr;
    }
    if (GridCellIndication* marker = PlaceIndication.Get())
        marker->BeginPlay(NewPos, {1, 1}, GridState, ObjectOfInterest, -0.1f, 1);
    return true;
}

void UnitController::ToggleMergePossibleVFX(bool bEnable, Vector3 Pos) {
    DropOnBoard::ToggleMergePossibleVFX(UnitMergeAvailableVFX, bEnable, Pos);
}

// ---- Queries ----

std::optional<std::vector<FUnitOnObstacle>> UnitController::GetUnitsOnObstaclesForSaveFile() const {
    // No value means that no unit was ever registered; an empty list means that units were
    // registered but none of them is working.
    if (!AllUnits) return std::nullopt;
    std::vector<FUnitOnObstacle> pairs;
    for (const auto& U : *AllUnits) {
        if (!OnBoard(U.Get())) continue;
        const Obstacle* O = U->WorkingOnIt();
        if (!O) continue;
        const GridObject* unitCell = U->GetComponent<GridObject>();
        const GridObject* obstacleCell = O->GetComponent<GridObject>();
        if (!unitCell || !obstacleCell) continue;
        // Both sides are recorded as grid cells rather than pointers, so a pair can be matched
        // again by position.
        pairs.push_back({unitCell->CurrentGridPos, obstacleCell->CurrentGridPos});
    }
    return pairs;
}

// The largest remaining time among working units, not a sum: 12 and 30 give 30. With nobody at
// work, or no process on the obstacle, the result stays 0.
float UnitController::GetLongestWorkTime() const {
    float longest = 0;
    if (!AllUnits) return longest;
    for (const auto& U : *AllUnits) {
        if (!OnBoard(U.Get())) continue;
        const Obstacle* O = U->WorkingOnIt();
        const BigNumGenerator* process = O ? O->BNGen.Get() : nullptr;
        if (process) longest = std::max(longest, process->RemainedTime);
    }
    return longest;
}

// Compares each pair of idle units once, in registration order, and returns the first match.
// Levels 2, 3, 3, 2 give the first and the last unit, because all partners of the first are tried
// before the second gets its turn.
std::optional<std::pair<Unit*, Unit*>> UnitController::GetMergableUnits() const {
    if (!AllUnits) return std::nullopt;
    const auto& units = *AllUnits;
    for (std::size_t i = 0; i < units.size(); ++i) {
        Unit* first = units[i].Get();
        if (!OnBoard(first) || first->WorkingOnIt()) continue;
        for (std::size_t j = i + 1; j < units.size(); ++j) {
            Unit* second = units[j].Get();
            if (OnBoard(second) && !second->WorkingOnIt() && second->Lvl == first->Lvl)
                return std::make_pair(first, second);
        }
    }
    return std::nullopt;
}

// The idle unit registered earliest, or null when every unit is working or off the board.
Unit* UnitController::GetUnitForDragNDrop() const {
    if (!AllUnits) return nullptr;
    for (const auto& U : *AllUnits)
        if (OnBoard(U.Get()) && !U->WorkingOnIt()) return U.Get();
    return nullptr;
}

bool UnitController::HasWorkingUnits() const {
    if (!AllUnits) return false;
    return std::any_of(AllUnits->begin(), AllUnits->end(),
                       [](const engine::Ref<Unit>& U) { return OnBoard(U.Get()) && U->WorkingOnIt(); });
}

void UnitController::OnLevelCompleteAnimation() {
    if (!AllUnits) return;
    // Works on a copy, so a reaction to OnLevelComplete that changes AllUnits cannot break the
    // loop.
    const auto units = *AllUnits;
    for (const auto& U : units)
        if (U) U->OnLevelComplete();
}

}  // namespace Tolvar
