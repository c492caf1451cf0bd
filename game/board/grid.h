#pragma once
// Grid: the level's board, a rectangle of square cells in the world's XY plane. Cells are
// (column, row), columns growing right and rows growing up; cell (0, 0)'s centre is OriginOffset.
// The array holds weak handles, so a destroyed object's cells read empty at once.
//
// World points are taken as Vector3 for the callers' convenience; only x and y count.
// A board with a non-positive side, or too many cells to hold, has no valid cell at all.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Tolvar {

class GridObject;

class Grid {
public:
    Grid(int WidthToSet, int HeightToSet, float CellSizeToSet);

    [[nodiscard]] int Width() const noexcept { return width; }
    [[nodiscard]] int Height() const noexcept { return height; }

    float CellSize = 0;
    engine::Vector2 OriginOffset;
    // Inclusive cell bounds: x lowest column, y highest column, z lowest row, w highest row.
    // The board manager lowers w to the row of the lowest gateway not yet passed.
    engine::Vector4 GridLimits{-999, 999, -999, 999};

    [[nodiscard]] engine::Vector2 CalculateOriginOffset() const;

    [[nodiscard]] bool IsValidGridPos(engine::Vector2Int GridPos) const;
    [[nodiscard]] bool IsValidGridPos(int X, int Y) const;

    // The cell's centre, computed for invalid cells too.
    engine::Vector2 GetWorldPosition(engine::Vector2Int GridPos, bool& bValid) const;
    engine::Vector2 GetWorldPosition(int X, int Y, bool& bValid) const;
    // Nearest cell, halves to even; NonValidPos and false when that cell is not valid.
    engine::Vector2Int GetGridPosition(engine::Vector3 WorldPosition, bool& bValid) const;

    [[nodiscard]] GridObject* GetGridObject(engine::Vector2Int GridPos) const;
    [[nodiscard]] GridObject* GetGridObject(int X, int Y) const;

    // Writes the footprint at the object's CurrentGridPos, overwriting whatever was there;
    // a footprint leaving the valid area is refused as a whole.
    bool SetGridObject(GridObject* ObjectToPlace);
    // Clears the whole footprint of the object found at any of its cells and returns it.
    GridObject* RemoveObjectFromGrid(engine::Vector2Int GridPos);
    // Clears only the cells of the object's recorded footprint that still refer to it, above
    // the top row limit too; a cell another object has taken over keeps that object.
    int ClearCellsOf(const GridObject* Object);

    [[nodiscard]] bool IsCellFree(engine::Vector2Int GridPos) const;
    [[nodiscard]] bool AreCellsFree(engine::Vector2Int GridPos, engine::Vector2Int Size) const;

    [[nodiscard]] engine::Vector2Int GetNearestFreeCell(engine::Vector3 WorldPos, bool bIncludeDiagonalCells,
                                                        int SearchDepth) const;
    // First free cell of the list at the smallest squared distance below 999999.
    [[nodiscard]] engine::Vector2Int GetNearestFromList(engine::Vector3 WorldPos,
                                                        std::span<const engine::Vector2Int> GridPositions) const;

    [[nodiscard]] std::vector<engine::Vector2Int> GetObjectOccupiedCells(engine::Vector2Int ObjPos) const;
    [[nodiscard]] std::vector<engine::Vector3> GetObjectOccupiedCellsWorldPos(engine::Vector3 ObjPos) const;

    // Column in [0, Width), row in [0, Height); the limits are not consulted.
    [[nodiscard]] engine::Vector2Int GetRndPos() const;

    // Cell edges as one frame of debug lines; nothing while debug drawing is off.
    void DrawDebugGrid() const;

private:
    [[nodiscard]] bool IsValid(std::int64_t x, std::int64_t y) const;
    [[nodiscard]] bool InArray(std::int64_t x, std::int64_t y) const;
    [[nodiscard]] GridObject* Read(std::int64_t x, std::int64_t y) const;
    [[nodiscard]] float SqrDistanceToCentre(engine::Vector3 point, std::int64_t x, std::int64_t y) const;
    void ConsiderCandidate(engine::Vector3 point, std::int64_t x, std::int64_t y, float& bestDistance,
                           engine::Vector2Int& bestCell) const;
    [[nodiscard]] engine::Vector3 Corner(int x, int y) const;

    int width = 0;
    int height = 0;
    // The array's own sides: width and height, or 0 when the board cannot be held.
    std::int64_t columns = 0;
    std::int64_t rows = 0;
    std::vector<engine::Ref<GridObject>> GridArray;  // [column * rows + row]
};

}  // namespace Tolvar
