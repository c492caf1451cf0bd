/*
 * Maps world points to cells and keeps which object holds each cell. Reads, placements and
 * searches go through IsValid, which combines the array's bounds with the movable GridLimits,
 * while clearing and listing a footprint use the array's bounds alone, so rows closed by the
 * limits can still be emptied. The grid does not store where an object stands: it relies on the
 * object's own CurrentGridPos and SizeInCells, which must be set before placing and left unchanged
 * until removal. Cell arithmetic is done in 64 bits, so extreme anchors and sizes cannot overflow.
 */
#include "game/board/grid.h"

#include <algorithm>
#include <cmath>

#include "engine/debug_draw.h"
#include "engine/random.h"
#include "game/board/grid_object.h"
#include "game/core/constants.h"

namespace Tolvar {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

namespace {

// Levels are a few dozen cells a side; anything past this cannot be a level and is not held.
constexpr std::int64_t MaxCells = std::int64_t{1} << 22;

// Searches keep the first best and start from this distance, so nothing this far is ever chosen.
constexpr float BestDistanceStart = 999999.f;

// The upper bound is strict because 2147483648 is the nearest float to INT_MAX and is itself one
// too large for an int.
bool FitsInt(float value) { return value >= -2147483648.f && value < 2147483648.f; }  // false for NaN

// The part of a footprint that lies in the array; empty when first > last on either axis.
struct CellRange {
    std::int64_t firstX, lastX, firstY, lastY;
};

// Both ends are inclusive. On a board of 10 columns, anchor -1 with size 3 covers -1 to 1 and is
// clipped to 0 to 1; size 0 at anchor 4 gives first 4, last 3, which the loops skip.
CellRange FootprintInArray(Vector2Int anchor, Vector2Int size, std::int64_t columns, std::int64_t rows) {
    return {std::max<std::int64_t>(anchor.x, 0), std::min<std::int64_t>(std::int64_t{anchor.x} + size.x, columns) - 1,
            std::max<std::int64_t>(anchor.y, 0), std::min<std::int64_t>(std::int64_t{anchor.y} + size.y, rows) - 1};
}

}  // namespace

Grid::Grid(int WidthToSet, int HeightToSet, float CellSizeToSet)
    : CellSize(CellSizeToSet), width(WidthToSet), height(HeightToSet) {
    OriginOffset = CalculateOriginOffset();
    // The product is taken in 64 bits, so huge sides cannot wrap past the limit. A refused board
    // keeps columns and rows at 0, which makes InArray false everywhere and protects the empty
    // array from being indexed.
    if (width > 0 && height > 0 && std::int64_t{width} * height <= MaxCells) {
        columns = width;
        rows = height;
        GridArray.resize(static_cast<std::size_t>(columns * rows));
    }
}

// Ten columns of size 1 give -5, which puts the centre of column 0 at -5 and that of column 9 at
// 4.
Vector2 Grid::CalculateOriginOffset() const {
    return {-CellSize * 0.5f * static_cast<float>(width), -CellSize * 0.5f * static_cast<float>(height)};
}

bool Grid::InArray(std::int64_t x, std::int64_t y) const { return x >= 0 && y >= 0 && x < columns && y < rows; }

// The conversion to float is exact, since a held board has at most 2^22 columns or rows, so a
// limit equal to a cell's index includes that cell.
bool Grid::IsValid(std::int64_t x, std::int64_t y) const {
    if (!InArray(x, y)) return false;
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    return GridLimits.x <= fx && fx <= GridLimits.y && GridLimits.z <= fy && fy <= GridLimits.w;
}

bool Grid::IsValidGridPos(Vector2Int GridPos) const { return IsValid(GridPos.x, GridPos.y); }
bool Grid::IsValidGridPos(int X, int Y) const { return IsValid(X, Y); }

Vector2 Grid::GetWorldPosition(Vector2Int GridPos, bool& bValid) const {
    return GetWorldPosition(GridPos.x, GridPos.y, bValid);
}

Vector2 Grid::GetWorldPosition(int X, int Y, bool& bValid) const {
    bValid = IsValid(X, Y);
    return OriginOffset + Vector2{static_cast<float>(X), static_cast<float>(Y)} * CellSize;
}

// With an origin of -5 and cells of size 1, x = -2.5 gives 2.5 and column 2, while x = -1.5 gives
// 3.5 and column 4.
Vector2Int Grid::GetGridPosition(Vector3 WorldPosition, bool& bValid) const {
    bValid = false;
    // A zero cell size puts every point at an infinite or undefined cell: none is valid.
    if (CellSize == 0) return Constants::GridRelated::NonValidPos;
    // Ties go to the even cell under the default rounding mode.
    const float u = std::nearbyint((WorldPosition.x - OriginOffset.x) / CellSize);
    const float v = std::nearbyint((WorldPosition.y - OriginOffset.y) / CellSize);
    // This must precede the casts: converting a NaN or an out-of-range float to int is undefined
    // behaviour.
    if (!FitsInt(u) || !FitsInt(v)) return Constants::GridRelated::NonValidPos;
    const Vector2Int cell{static_cast<int>(u), static_cast<int>(v)};
    if (!IsValidGridPos(cell)) return Constants::GridRelated::NonValidPos;
    bValid = true;
    return cell;
}

// Null means either an invalid cell or an empty one; callers that need the difference must test
// validity themselves. Columns are stored one after another, so with 8 rows cell (2, 3) is at
// index 2 * 8 + 3 = 19.
GridObject* Grid::Read(std::int64_t x, std::int64_t y) const {
    if (!IsValid(x, y)) return nullptr;
    return GridArray[static_cast<std::size_t>(x * rows + y)].Get();
}

GridObject* Grid::GetGridObject(Vector2Int GridPos) const { return Read(GridPos.x, GridPos.y); }
GridObject* Grid::GetGridObject(int X, int Y) const { return Read(X, Y); }

bool Grid::SetGridObject(GridObject* ObjectToPlace) {
    if (!ObjectToPlace) return false;
    const Vector2Int anchor = ObjectToPlace->CurrentGridPos;
    const Vector2Int size = ObjectToPlace->SizeInCells;
    if (!IsValidGridPos(anchor)) return false;
    // An object without area succeeds and writes nothing, provided its anchor is valid.
    if (size.x <= 0 || size.y <= 0) return true;
    // The valid cells form a rectangle, so a valid anchor and far corner settle the footprint.
    const std::int64_t lastX = std::int64_t{anchor.x} + size.x - 1;
    const std::int64_t lastY = std::int64_t{anchor.y} + size.y - 1;
    // The check is complete before the first write, so a refused object leaves the grid untouched.
    // Cells held from an earlier position are not cleared here.
    if (!IsValid(lastX, lastY)) return false;
    const engine::Ref<GridObject> handle(ObjectToPlace);
    for (std::int64_t x = anchor.x; x <= lastX; ++x)
        for (std::int64_t y = anchor.y; y <= lastY; ++y) GridArray[static_cast<std::size_t>(x * rows + y)] = handle;
    return true;
}

// The lookup obeys the limits, so an object is not found through a cell in a closed row, but once
// found it is cleared in closed rows too. Cells are reset without comparing their holder, unlike
// in ClearCellsOf.
GridObject* Grid::RemoveObjectFromGrid(Vector2Int GridPos) {
    GridObject* found = GetGridObject(GridPos);
    if (!found) return nullptr;
    // The footprint as the object now records it; cells off the array hold nothing to clear.
    const CellRange range = FootprintInArray(found->CurrentGridPos, found->SizeInCells, columns, rows);
    for (std::int64_t x = range.firstX; x <= range.lastX; ++x)
        for (std::int64_t y = range.firstY; y <= range.lastY; ++y)
            GridArray[static_cast<std::size_t>(x * rows + y)].Reset();
    return found;
}

// Returns the number of cells emptied: a 2 by 2 object that has lost one cell to another gives 3,
// and a null object gives 0.
int Grid::ClearCellsOf(const GridObject* Object) {
    if (!Object) return 0;
    int cleared = 0;
    const CellRange range = FootprintInArray(Object->CurrentGridPos, Object->SizeInCells, columns, rows);
    for (std::int64_t x = range.firstX; x <= range.lastX; ++x) {
        for (std::int64_t y = range.firstY; y <= range.lastY; ++y) {
            engine::Ref<GridObject>& cell = GridArray[static_cast<std::size_t>(x * rows + y)];
            if (cell.Get() != Object) continue;
            cell.Reset();
            ++cleared;
        }
    }
    return cleared;
}

bool Grid::IsCellFree(Vector2Int GridPos) const {
    // The validity test is needed because GetGridObject also returns null for cells outside the
    // board or its limits.
    return IsValidGridPos(GridPos) && GetGridObject(GridPos) == nullptr;
}

bool Grid::AreCellsFree(Vector2Int GridPos, Vector2Int Size) const {
    // An empty footprint fits anywhere, even off the board, since it needs no cell.
    if (Size.x <= 0 || Size.y <= 0) return true;
    const std::int64_t lastX = std::int64_t{GridPos.x} + Size.x - 1;
    const std::int64_t lastY = std::int64_t{GridPos.y} + Size.y - 1;
    if (!IsValidGridPos(GridPos) || !IsValid(lastX, lastY)) return false;
    for (std::int64_t x = GridPos.x; x <= lastX; ++x)
        for (std::int64_t y = GridPos.y; y <= lastY; ++y)
            if (Read(x, y)) return false;
    return true;
}

// Squared distances rank cells in the same order as true ones and save the square root. Validity
// is ignored because ConsiderCandidate has already checked the cell.
float Grid::SqrDistanceToCentre(Vector3 point, std::int64_t x, std::int64_t y) const {
    bool bValid = false;
    const Vector2 centre = GetWorldPosition(static_cast<int>(x), static_cast<int>(y), bValid);
    const Vector2 delta = Vector2{point.x, point.y} - centre;
    return delta.x * delta.x + delta.y * delta.y;
}

void Grid::ConsiderCandidate(Vector3 point, std::int64_t x, std::int64_t y, float& bestDistance,
                             Vector2Int& bestCell) const {
    if (!IsValid(x, y) || GridArray[static_cast<std::size_t>(x * rows + y)]) return;
    const float distance = SqrDistanceToCentre(point, x, y);
    // Strictly less, so among equally near cells the one considered first stays.
    if (distance < bestDistance) {
        bestDistance = distance;
        bestCell = {static_cast<int>(x), static_cast<int>(y)};
    }
}

// Invalid and occupied entries are passed over; an empty list, or one without a usable cell, gives
// NonValidPos.
Vector2Int Grid::GetNearestFromList(Vector3 WorldPos, std::span<const Vector2Int> GridPositions) const {
    float bestDistance = BestDistanceStart;
    Vector2Int bestCell = Constants::GridRelated::NonValidPos;
    for (const Vector2Int cell : GridPositions) ConsiderCandidate(WorldPos, cell.x, cell.y, bestDistance, bestCell);
    return bestCell;
}

// The point itself must lie on a valid cell, or the search gives up even if free cells are near.
// At depth 1 the walk covers the 3 by 3 block around the start with diagonals, and a cross of five
// cells without them.
Vector2Int Grid::GetNearestFreeCell(Vector3 WorldPos, bool bIncludeDiagonalCells, int SearchDepth) const {
    bool bValid = false;
    const Vector2Int start = GetGridPosition(WorldPos, bValid);
    if (!bValid || SearchDepth < 0) return Constants::GridRelated::NonValidPos;

    // The candidate walk in its own order, without building the list. Past i = Width - 1 or
    // j = Height - 1 every candidate is off the board or a repeat of an earlier one, and
    // neither can replace the best (only a strictly nearer free cell does), so the walk stops
    // there: a depth-99 search over a small board visits a few thousand cells, not 80000.
    const std::int64_t x = start.x;
    const std::int64_t y = start.y;
    const std::int64_t lastI = std::min<std::int64_t>(SearchDepth, columns - 1);
    const std::int64_t lastJ = std::min<std::int64_t>(SearchDepth, rows - 1);
    float best = BestDistanceStart;
    Vector2Int bestCell = Constants::GridRelated::NonValidPos;
    // The order settles ties. With cells of size 1, a point at the centre of a taken cell and its
    // four side neighbours free, all four are at distance 1 and the upper one wins, because i = 0,
    // j = 1 comes before i = 1 and tries y + j first.
    for (std::int64_t i = 0; i <= lastI; ++i) {
        for (std::int64_t j = 0; j <= lastJ; ++j) {
            ConsiderCandidate(WorldPos, x - i, y, best, bestCell);
            ConsiderCandidate(WorldPos, x + i, y, best, bestCell);
            ConsiderCandidate(WorldPos, x, y + j, best, bestCell);
            ConsiderCandidate(WorldPos, x, y - j, best, bestCell);
            if (!bIncludeDiagonalCells) continue;
            ConsiderCandidate(WorldPos, x - i, y + j, best, bestCell);
            ConsiderCandidate(WorldPos, x + i, y + j, best, bestCell);
            ConsiderCandidate(WorldPos, x - i, y - j, best, bestCell);
            ConsiderCandidate(WorldPos, x + i, y - j, best, bestCell);
        }
    }
    return bestCell;
}

std::vector<Vector2Int> Grid::GetObjectOccupiedCells(Vector2Int ObjPos) const {
    std::vector<Vector2Int> cells;
    const GridObject* found = GetGridObject(ObjPos);
    if (!found) return cells;
    // Clipped to the array but not to the limits, so the list can include cells for which
    // IsValidGridPos is false.
    const CellRange range = FootprintInArray(found->CurrentGridPos, found->SizeInCells, columns, rows);
    for (std::int64_t x = range.firstX; x <= range.lastX; ++x)
        for (std::int64_t y = range.firstY; y <= range.lastY; ++y)
            cells.emplace_back(static_cast<int>(x), static_cast<int>(y));
    return cells;
}

std::vector<Vector3> Grid::GetObjectOccupiedCellsWorldPos(Vector3 ObjPos) const {
    std::vector<Vector3> centres;
    bool bValid = false;
    const Vector2Int cell = GetGridPosition(ObjPos, bValid);
    if (!bValid) return centres;
    for (const Vector2Int covered : GetObjectOccupiedCells(cell)) {
        bool bCellValid = false;
        // The flag is not consulted, since a centre is computed for cells in closed rows as well.
        centres.emplace_back(GetWorldPosition(covered, bCellValid));
    }
    return centres;
}

// The cell may be occupied or in a closed row, so callers that need a free one must test it.
Vector2Int Grid::GetRndPos() const {
    const int x = engine::Random::Range(0, width);
    const int y = engine::Random::Range(0, height);
    return {x, y};
}

// The lower left corner of a cell. Indices one past the last column or row work too, which lets
// the outer border be drawn from width and height.
Vector3 Grid::Corner(int x, int y) const {
    bool bValid = false;
    const Vector2 centre = GetWorldPosition(x, y, bValid);
    const float half = CellSize * 0.5f;
    return {centre.x - half, centre.y - half, 0};
}

void Grid::DrawDebugGrid() const {
    if (!engine::DebugDraw::IsEnabled()) return;
    for (std::int64_t c = 0; c < columns; ++c) {
        for (std::int64_t r = 0; r < rows; ++r) {
            const int x = static_cast<int>(c);
            const int y = static_cast<int>(r);
            // A cell draws at most its left and bottom edges, so an edge shared by two cells is
            // not drawn twice.
            if (IsValid(c, r + 1)) engine::DebugDraw::Line(Corner(x, y), Corner(x, y + 1));
            if (IsValid(c + 1, r)) engine::DebugDraw::Line(Corner(x, y), Corner(x + 1, y));
        }
    }
    // The top and right borders belong to no cell's left or bottom edge, so they are added here.
    engine::DebugDraw::Line(Corner(0, height), Corner(width, height));
    engine::DebugDraw::Line(Corner(width, 0), Corner(width, height));
}

}  // namespace Tolvar
