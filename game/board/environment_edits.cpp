// The board manager's edits and spatial queries; its loading and placement are in environment.cpp.

#include "game/board/environment.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/log.h"
#include "engine/time/clock.h"
#include "framework/core/extension_methods.h"
#include "game/board/obstacle.h"
#include "game/core/configs.h"
#include "game/core/constants.h"
#include "game/core/general_config_so.h"
#include "game/core/safe_numbers.h"

namespace Tolvar {

using engine::GameObject;
using engine::Vector2Int;
using engine::Vector3;

// ---- Edits ----

bool Environment::RemoveObjFromGrid(GameObject* GO) {
    if (!engine::IsAlive(GO)) return false;
    return RemoveObjFromGrid(GO->GetComponent<GridObject>());
}

// False also when the object is already lifted or another object holds its recorded cell.
// CurrentGridPos is left as it was, and SwapObjects and PutBack rely on that to know where a
// lifted object came from.
bool Environment::RemoveObjFromGrid(GridObject* GObject) {
    Grid* grid = Grid2D();
    if (!engine::IsAlive(GObject) || !grid) return false;
    // Only the object's own cells: whoever has taken its recorded cell since stays seen.
    if (grid->GetGridObject(GObject->CurrentGridPos) != GObject) return false;
    grid->ClearCellsOf(GObject);
    return true;
}

// The target cell is taken from the object's world position, so a dragged object lands where it is
// being held and not at its recorded cell.
bool Environment::PlaceObjOnGrid(GameObject* GO) {
    if (!engine::IsAlive(GO)) {
        engine::Debug::LogError("Unable to place Object on the map!");
        return false;
    }
    const Grid* grid = Grid2D();
    bool bValid = false;
    // bValid is not read here because the overload called below tests the cell itself and returns
    // false for one off the board.
    const Vector2Int cell =
        grid ? grid->GetGridPosition(GO->transform().position(), bValid) : Constants::GridRelated::NonValidPos;
    return PlaceObjOnGrid(GO->GetComponent<GridObject>(), cell);
}

bool Environment::PlaceObjectOnGrid(GameObject* GO) { return PlaceObjOnGrid(GO); }

// Moves the object and its record first, then claims the cells, and undoes the move when the claim
// is refused. Cells held at an old position are not cleared here; SwapObjects lifts its objects
// before it calls this.
bool Environment::PlaceObjOnGrid(GridObject* GObject, Vector2Int NewGridPos) {
    Grid* grid = Grid2D();
    if (!engine::IsAlive(GObject) || !grid || !grid->IsValidGridPos(NewGridPos)) return false;
    const Vector2Int oldCell = GObject->CurrentGridPos;
    const Vector3 oldWorld = GObject->CurrentWorldPos;
    // Kept apart from CurrentWorldPos, since an object in mid-drag stands somewhere other than its
    // last placement.
    const Vector3 oldPosition = GObject->transform().position();

    // SetGridObject receives nothing but the object, so the new cell has to be stored in it before
    // the call.
    GObject->SetPos(CellCentre(NewGridPos), NewGridPos);
    if (grid->SetGridObject(GObject)) return true;

    engine::Debug::LogError("Reset Pos!", GObject);
    // Back where it stood, so its record and the grid keep agreeing.
    GObject->CurrentGridPos = oldCell;
    GObject->CurrentWorldPos = oldWorld;
    // With a recorded cell the object returns to that cell's world position, even if it was
    // dragged far from it. Without one, it returns to where its transform stood before the call.
    GObject->transform().SetPosition(oldCell == Constants::GridRelated::NonValidPos ? oldPosition : oldWorld);
    return false;
}

// The transform of GO1 picks the partner, while its recorded cell is what the partner receives:
// lifted from (2,3) and held over (5,3), GO1 takes (5,3) and the object there moves to (2,3).
// SwapedObject is null whenever the result is false.
bool Environment::SwapObjects(GameObject* GO1, GameObject*& SwapedObject) {
    SwapedObject = nullptr;
    const Grid* grid = Grid2D();
    if (!engine::IsAlive(GO1) || !grid) return false;
    bool bValid = false;
    const Vector2Int cell = grid->GetGridPosition(GO1->transform().position(), bValid);
    GridObject* found = bValid ? grid->GetGridObject(cell) : nullptr;
    if (!found) return false;
    if (!SwapObjects(GO1->GetComponent<GridObject>(), found)) return false;
    SwapedObject = &found->gameObject();
    return true;
}

// The footprint grows from the anchor towards higher x and y: a 2x2 object at (3,4) needs (3,4),
// (3,5), (4,4) and (4,5). Object is dereferenced without a test, so callers check it first.
bool Environment::CellsFreeFor(const GridObject* Object, Vector2Int Anchor) const {
    const Grid* grid = Grid2D();
    if (!grid || !grid->IsValidGridPos(Anchor)) return false;
    for (long long i = 0; i < Object->SizeInCells.x; ++i) {
        for (long long j = 0; j < Object->SizeInCells.y; ++j) {
            // Summed in 64 bits so that an anchor close to INT_MAX cannot overflow; the next test
            // keeps the narrowing cast in range.
            const long long x = Anchor.x + i, y = Anchor.y + j;
            if (x > INT_MAX || y > INT_MAX) return false;
            const Vector2Int cell{static_cast<int>(x), static_cast<int>(y)};
            if (!grid->IsValidGridPos(cell)) return false;
            const GridObject* holder = grid->GetGridObject(cell);
            if (holder && holder != Object) return false;
        }
    }
    return true;
}

// Each object gets the other's anchor whatever their sizes. Take a 1x1 at (2,0) and a 2x1 at
// (4,0): the second needs (2,0) and (3,0), so a third object on (3,0) makes the swap fail and both
// are sent back. Static objects are refused before anything is lifted.
bool Environment::SwapObjects(GridObject* GObject_1, GridObject* GObject_2) {
    if (!engine::IsAlive(GObject_1) || !engine::IsAlive(GObject_2) || GObject_1->bStatic || GObject_2->bStatic)
        return false;
    // Both leave the grid before either is placed, otherwise CellsFreeFor would find the partner
    // on the target cell. The results are ignored because an object already lifted by a drag
    // returns false here and can still be swapped.
    RemoveObjFromGrid(GObject_1);
    RemoveObjFromGrid(GObject_2);
    const Vector2Int p1 = GObject_1->CurrentGridPos;
    const Vector2Int p2 = GObject_2->CurrentGridPos;
    const Vector3 w1 = GObject_1->CurrentWorldPos;
    const Vector3 w2 = GObject_2->CurrentWorldPos;

    // A swap never writes over a third object: it would stay on the board unseen.
    const auto placeAt = [this](GridObject* object, Vector2Int cell) {
        return CellsFreeFor(object, cell) && PlaceObjOnGrid(object, cell);
    };
    const bool bFirst = placeAt(GObject_1, p2);
    const bool bSecond = placeAt(GObject_2, p1);
    if (bFirst && bSecond) return true;

    // One of the two may have landed on its new cell and would block the other's way back, so both
    // are lifted again. p1 and p2 were read before the first placement and still name the starting
    // cells.
    RemoveObjFromGrid(GObject_1);
    RemoveObjFromGrid(GObject_2);
    const bool bFirstBack = placeAt(GObject_1, p1);
    const bool bSecondBack = placeAt(GObject_2, p2);
    // One that cannot go back off the grid still names its old place, for its controller.
    if (!bFirstBack) GObject_1->SetPos(w1, p1);
    if (!bSecondBack) GObject_2->SetPos(w2, p2);
    if (bFirstBack && bSecondBack) engine::Debug::LogError("Unable to swap objects:(");
    else engine::Debug::LogError("Unable to reset pos for objects:(");
    return false;
}

bool Environment::HasPlaceForObject(GameObject* GO) const {
    if (!engine::IsAlive(GO)) return false;
    return HasPlaceForObject(GO->GetComponent<GridObject>());
}

// Tests the footprint at the object's current world position and changes nothing. IsCellFree is
// given only a cell, so unlike CellsFreeFor it cannot make an exception for cells the object
// itself holds.
bool Environment::HasPlaceForObject(const GridObject* GObject) const {
    const Grid* grid = Grid2D();
    if (!engine::IsAlive(GObject) || !grid) return false;
    bool bValid = false;
    const Vector2Int cell = grid->GetGridPosition(GObject->transform().position(), bValid);
    for (long long i = 0; i < GObject->SizeInCells.x; ++i) {
        for (long long j = 0; j < GObject->SizeInCells.y; ++j) {
            const long long x = cell.x + i, y = cell.y + j;
            if (x > INT_MAX || y > INT_MAX) return false;
            if (!grid->IsCellFree({static_cast<int>(x), static_cast<int>(y)})) return false;
        }
    }
    return true;
}

// The search starts from the object's world position, not its recorded cell, and Depth bounds it.
// When it finds nothing, the object is left untouched.
bool Environment::PlaceNearThePos(GridObject* GObject, int Depth, bool bDiagonalSearch) {
    const Grid* grid = Grid2D();
    if (!engine::IsAlive(GObject) || !grid) return false;
    const Vector2Int cell = grid->GetNearestFreeCell(GObject->transform().position(), bDiagonalSearch, Depth);
    if (cell == Constants::GridRelated::NonValidPos) return false;
    return PlaceObjOnGrid(GObject, cell);
}

bool Environment::PutBack(GridObject* GObject) {
    if (!engine::IsAlive(GObject)) return false;
    // Has to come first: PlaceNearThePos searches around the transform, and the fallback should
    // look around the last placement, not around the point where the drag ended.
    GObject->ResetPos();
    // An egg or a gift may have landed on the lifted object's cell: it is never written over.
    if (CellsFreeFor(GObject, GObject->CurrentGridPos)) return PlaceObjOnGrid(GObject, GObject->CurrentGridPos);
    return PlaceNearThePos(GObject, 99, true);
}

// Calls ClearCellsOf directly, without RemoveObjFromGrid's condition that the recorded cell still
// holds the object. GO should not be used by the caller afterwards, as it is in its pool or
// destroyed.
void Environment::ReleaseObject(GameObject* GO) {
    if (!engine::IsAlive(GO)) return;
    // Pooled objects stay alive in their pool, so the grid lets go of them first.
    if (Grid* grid = Grid2D())
        if (const auto* object = GO->GetComponent<GridObject>()) grid->ClearCellsOf(object);
    ZarnPlugin::ExtensionMethods::CustomDestroy(GO);
}

// ---- Queries ----

bool Environment::CrossHolds(Vector2Int Cell, const std::function<bool(const GameObject&)>& Kind) const {
    // An unset hook means no object is of this kind, and calling an empty std::function would
    // throw.
    if (!Kind) return false;
    const Grid* grid = Grid2D();
    bool bFound = false;
    // The centre is visited three times, alone and again within the row and the column, which does
    // not matter for a yes or no answer. VisitCross cannot be stopped early, so bFound turns the
    // remaining visits into no-ops.
    VisitCross(Cell, 1, [&](Vector2Int visited) {
        if (bFound) return;
        if (const GridObject* object = grid->GetGridObject(visited)) bFound = Kind(object->gameObject());
    });
    return bFound;
}

// A cell counts as reachable when the non-diagonal search of depth 1 finds a free cell, or when a
// unit, pickup or bomb stands on it or on one of its four neighbours.
bool Environment::IsReachable(Vector2Int Cell) const {
    const Grid* grid = Grid2D();
    if (!grid) return false;
    if (grid->GetNearestFreeCell(CellCentre(Cell), false, 1) != Constants::GridRelated::NonValidPos) return true;
    return CrossHolds(Cell, Hooks.IsUnit) || CrossHolds(Cell, Hooks.IsPickup) || CrossHolds(Cell, Hooks.IsBomb);
}

// For x = 1, Distance = 3 and a board 8 wide, the columns are max(-2, 0) = 0 to min(4, 7) = 4. The
// 64-bit arithmetic lets a caller pass a huge Distance without overflow.
Environment::FCellSpan Environment::ClampedSpan(const Grid& grid, Vector2Int GridPos, int Distance) {
    const long long x = GridPos.x, y = GridPos.y, d = Distance;
    return {std::max(x - d, 0LL), std::min(x + d, static_cast<long long>(grid.Width()) - 1), std::max(y - d, 0LL),
            std::min(y + d, static_cast<long long>(grid.Height()) - 1)};
}

// Weighs the nearest free cell against the pickups on the cross around CurrentPos and returns the
// cell of the closest. A pickup at squared distance 1 beats a free cell at 4; on a tie the free
// cell wins, because it is listed first and the comparison is strict.
Vector2Int Environment::GetNearestCellObjectForPlacing(Vector3 CurrentPos, int Distance) const {
    const Grid* grid = Grid2D();
    if (!grid) return Constants::GridRelated::NonValidPos;
    std::vector<Vector3> candidates;
    const Vector2Int freeCell = grid->GetNearestFreeCell(CurrentPos, false, Distance);
    if (grid->IsValidGridPos(freeCell)) candidates.push_back(CellCentre(freeCell));
    bool bValid = false;
    const Vector2Int here = grid->GetGridPosition(CurrentPos, bValid);
    if (bValid && Hooks.IsPickup) {
        VisitCross(here, Distance, [&](Vector2Int cell) {
            if (const GridObject* object = grid->GetGridObject(cell))
                if (Hooks.IsPickup(object->gameObject())) candidates.push_back(object->transform().position());
        });
    }

    // Compared with squared distances, so a candidate about 1000 units away or farther is never
    // chosen.
    float best = 999999.f;
    std::optional<Vector3> winner;
    for (const Vector3 candidate : candidates) {
        const float distance = (candidate - CurrentPos).sqrMagnitude();
        if (distance < best) {
            best = distance;
            winner = candidate;
        }
    }
    if (!winner) return Constants::GridRelated::NonValidPos;
    bool bWinnerValid = false;
    return grid->GetGridPosition(*winner, bWinnerValid);
}

// Only obstacles covering a cell of the cross are considered, so one that touches the surrounding
// square just diagonally is not found. Distance is measured to the nearest covered cell centre: an
// obstacle with centres 3 and 4 units away competes with 9.
Obstacle* Environment::GetNearestObstacle(Vector3 MyPos, int Distance) const {
    const Grid* grid = Grid2D();
    if (!grid) return nullptr;
    bool bValid = false;
    const Vector2Int cell = grid->GetGridPosition(MyPos, bValid);
    if (!bValid) return nullptr;
    const auto found = GetObjectsWithComponentInRange<Obstacle>(cell, Distance);
    if (!found) return nullptr;
    float best = 999999.f;
    Obstacle* nearest = nullptr;
    // An obstacle covering several cells of the cross appears here several times, which costs time
    // but cannot change the minimum.
    for (Obstacle* obstacle : *found) {
        if (!engine::IsAlive(obstacle) || !obstacle->isActiveAndEnabled()) continue;
        for (const Vector3 centre : grid->GetObjectOccupiedCellsWorldPos(obstacle->transform().position())) {
            const float distance = (centre - MyPos).sqrMagnitude();
            if (distance < best) {
                best = distance;
                nearest = obstacle;
            }
        }
    }
    return nearest;
}

// ObjectPos itself is the answer when there is no grid or no occupied cell is found at that
// position.
Vector3 Environment::GetNearesObjectPoint(Vector3 ObjectPos, Vector3 MyPos) const {
    const Grid* grid = Grid2D();
    if (!grid) return ObjectPos;
    float best = 9999999.f;
    Vector3 nearest = ObjectPos;
    for (const Vector3 centre : grid->GetObjectOccupiedCellsWorldPos(ObjectPos)) {
        const float distance = (centre - MyPos).sqrMagnitude();
        if (distance < best) {
            best = distance;
            nearest = centre;
        }
    }
    return nearest;
}

// Writes the lowest unpassed gateway row into GridLimits.w: rows 14, 8 and 20 give 8. With no such
// gateway left it becomes 999.
void Environment::UpdateYLimit() {
    Grid* grid = Grid2D();
    if (!grid || !Hooks.GetUnpassedGatewayRows) return;
    int lowest = 999;
    bool bAny = false;
    for (const int row : Hooks.GetUnpassedGatewayRows()) {
        // The first row is taken as it is, so the starting 999 never acts as a cap on real rows.
        lowest = bAny ? std::min(lowest, row) : row;
        bAny = true;
    }
    grid->GridLimits.w = static_cast<float>(bAny ? lowest : 999);
}

// With a cap of 7200, an absence of 90.4 seconds gives 90 and one of 10000 gives 7200. Without
// loaded general settings there is no cap to apply, and the result is 0.
int Environment::OfflineSeconds() const {
    if (!Configs::Exist() || !Configs::I().General) return 0;
    const double away = engine::Clock::Current().UtcNow().SecondsSince(LastSaveTime);
    const double capped = std::min(Configs::I().General->MaxOfflineSecondsProfit, away);
    // A clock set back before the last save has been away for no time at all.
    if (std::isnan(capped) || capped <= 0) return 0;
    return SafeNumbers::ClampToInt32(std::nearbyint(capped));
}

}  // namespace Tolvar
