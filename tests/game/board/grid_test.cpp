/*
 * Pins down how a board grid maps world points to cells, stores objects by footprint and finds the
 * nearest free cell. The helpers create a GridObject, give it an anchor and size, and hand it to
 * SetGridObject; the queries then read the cells back through GridLimits, which hides rows without
 * clearing them. Cells takes a snapshot past those limits, so tests can compare the whole array
 * before and after a call. The fast search is checked twice, by a table of small boards and
 * against a plain walk of the candidate list on random boards.
 */
#include "game/board/grid.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/debug_draw.h"
#include "game/board/grid_object.h"
#include "game/core/constants.h"
#include "support/engine_fixture.h"
#include "support/math_print.h"

namespace {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using Tolvar::Grid;
using Tolvar::GridObject;

constexpr Vector2Int NonValid = Tolvar::Constants::GridRelated::NonValidPos;
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

class GridTest : public testsupport::EngineTest {
protected:
    static GridObject* Make(Vector2Int size = {1, 1}) {
        auto* object = engine::GameObject::Create("board object")->AddComponent<GridObject>();
        object->SizeInCells = size;
        return object;
    }

    // SetGridObject reads anchor and size from the object, so both are set before the call. A
    // refused placement marks the test as failed without stopping it, and the object is still
    // returned.
    static GridObject* Place(Grid& grid, Vector2Int anchor, Vector2Int size = {1, 1}) {
        GridObject* object = Make(size);
        object->CurrentGridPos = anchor;
        EXPECT_TRUE(grid.SetGridObject(object)) << "anchor " << anchor.x << "," << anchor.y;
        return object;
    }

    static Vector3 Centre(const Grid& grid, Vector2Int cell) {
        bool bValid = false;
        return grid.GetWorldPosition(cell, bValid);
    }

    // Every cell's object, read with the limits opened so that hidden rows show too.
    static std::vector<const GridObject*> Cells(Grid grid) {
        grid.GridLimits = {-999, 999, -999, 999};
        std::vector<const GridObject*> cells;
        for (int x = 0; x < grid.Width(); ++x)
            for (int y = 0; y < grid.Height(); ++y) cells.push_back(grid.GetGridObject(x, y));
        return cells;
    }
};

// The candidate list exactly as the game builds it, walked by GetNearestFromList.
std::vector<Vector2Int> CandidateList(Vector2Int cell, bool bIncludeDiagonalCells, int SearchDepth) {
    // The order settles ties. With depth 1 around (2,2) the own cell comes first, then (2,3) and
    // (2,1) from i = 0, then (1,2) and (3,2) from i = 1, and last the diagonals (1,3), (3,3),
    // (1,1), (3,1). Entries repeat, which does no harm because an equal distance does not replace
    // the best so far. Depth 99 with diagonals makes 100 x 100 x 8 = 80000 entries; a negative
    // depth makes none.
    std::vector<Vector2Int> list;
    for (int i = 0; i <= SearchDepth; ++i) {
        for (int j = 0; j <= SearchDepth; ++j) {
            list.push_back({cell.x - i, cell.y});
            list.push_back({cell.x + i, cell.y});
            list.push_back({cell.x, cell.y + j});
            list.push_back({cell.x, cell.y - j});
            if (bIncludeDiagonalCells) {
                list.push_back({cell.x - i, cell.y + j});
                list.push_back({cell.x + i, cell.y + j});
                list.push_back({cell.x - i, cell.y - j});
                list.push_back({cell.x + i, cell.y - j});
            }
        }
    }
    return list;
}

// Shares GetGridPosition and GetNearestFromList with the code under test, so it can reveal a
// difference in the candidates or their order but not an error in those two; they have their own
// tests.
Vector2Int ReferenceNearestFreeCell(const Grid& grid, Vector3 point, bool bIncludeDiagonalCells, int SearchDepth) {
    bool bValid = false;
    const Vector2Int cell = grid.GetGridPosition(point, bValid);
    if (!bValid) return NonValid;
    return grid.GetNearestFromList(point, CandidateList(cell, bIncludeDiagonalCells, SearchDepth));
}

// ---- Conversions and validity ----

TEST_F(GridTest, WorldToCellRoundsHalvesToEvenAndRefusesPointsOffTheValidArea) {
    struct Case {
        Vector3 point;
        float topRow;
        Vector2Int cell;
    };
    // With origin (-3,-3) and cell size 1, u is x + 3 and v is y + 3. Both 1.5 and 2.5 go to the
    // even number 2, so which neighbour gets a point on a cell border depends on the column.
    const Case cases[] = {
        {{-3, -3}, 999, {0, 0}},
        {{-2.5f, -3}, 999, {0, 0}},   // u = 0.5
        {{-1.5f, -3}, 999, {2, 0}},   // u = 1.5
        {{-0.5f, -3}, 999, {2, 0}},   // u = 2.5
        {{-3.5f, -3}, 999, {0, 0}},   // u = -0.5 rounds to 0, still on the board
        {{-3.6f, -3}, 999, NonValid}, // more than half a cell left of the first column
        {{2.4f, 2.4f}, 999, {5, 5}},
        {{2.6f, -3}, 999, NonValid},  // column 6
        {{-3, -3, 7}, 999, {0, 0}},   // z plays no part
        {{-3, 0}, 3, {0, 3}},         // the limit row itself is valid
        {{-3, 0.5f}, 3, NonValid},    // v = 3.5 goes to row 4, above the limit
        {{-3, 1}, 3, NonValid},
    };
    for (const Case& c : cases) {
        Grid grid(6, 6, 1);
        grid.GridLimits.w = c.topRow;
        bool bValid = c.cell == NonValid;  // the opposite of the answer, so a missed write shows
        const Vector2Int got = grid.GetGridPosition(c.point, bValid);
        EXPECT_EQ(got, c.cell) << c.point.x << "," << c.point.y << " top " << c.topRow;
        EXPECT_EQ(bValid, !(c.cell == NonValid)) << c.point.x << "," << c.point.y;
    }
}

TEST_F(GridTest, WorldToCellOfUnrepresentablePointsIsInvalid) {
    // Each pair is a cell size and a point whose cell index is not a number or does not fit an
    // int: 3e9 is past INT_MAX, and size 0 gives 0 / 0 or 1 / 0. Converting such a float to int is
    // undefined in C++, so it must be refused before the conversion.
    const std::pair<float, Vector3> cases[] = {
        {1, {NaN, 0}}, {1, {0, NaN}}, {1, {Inf, 0}}, {1, {-Inf, 0}}, {1, {3e9f, 0}}, {1, {0, -1e30f}},
        {0, {0, 0}},   {0, {1, 1}},   {NaN, {0, 0}}, {1e-30f, {1, 1}},
    };
    for (auto [cellSize, point] : cases) {
        Grid grid(6, 6, cellSize);
        bool bValid = true;
        EXPECT_EQ(grid.GetGridPosition(point, bValid), NonValid) << cellSize << " " << point.x << "," << point.y;
        EXPECT_FALSE(bValid);
        EXPECT_EQ(grid.GetNearestFreeCell(point, true, 99), NonValid);
        EXPECT_TRUE(grid.GetObjectOccupiedCellsWorldPos(point).empty());
    }
}

TEST_F(GridTest, CellToWorldIsTheCentreAndIsComputedForInvalidCellsToo) {
    Grid grid(6, 6, 1);
    struct Case {
        Vector2Int cell;
        Vector2 world;
        bool valid;
    };
    // The centre is the cell minus 3 on each axis, so (-1,0) gives (-4,-3); only the flag tells
    // that no such cell exists.
    const Case cases[] = {
        {{0, 0}, {-3, -3}, true}, {{1, 2}, {-2, -1}, true}, {{5, 5}, {2, 2}, true},
        {{-1, 0}, {-4, -3}, false}, {{6, 0}, {3, -3}, false}, {{0, 6}, {-3, 3}, false},
    };
    for (const Case& c : cases) {
        bool bValid = !c.valid;
        EXPECT_EQ(grid.GetWorldPosition(c.cell, bValid), c.world) << c.cell.x << "," << c.cell.y;
        EXPECT_EQ(bValid, c.valid);
        EXPECT_EQ(grid.GetWorldPosition(c.cell.x, c.cell.y, bValid), c.world);
    }

    // Half of 7 is 3.5, and times cell size 2 that gives 7; halving in integers would give 6.
    const Grid odd(7, 4, 2);
    EXPECT_EQ(odd.OriginOffset, (Vector2{-7, -4}));
    EXPECT_EQ(odd.CalculateOriginOffset(), odd.OriginOffset);
}

TEST_F(GridTest, EveryCellCentreConvertsBackToItsCell) {
    // Sizes such as 1.3 and 0.1 have no exact float, so a centre may come back as slightly less
    // than its index. Rounding to the nearest absorbs that, where cutting off the fraction would
    // land one cell too low.
    for (const float cellSize : {1.f, 0.5f, 1.3f, 2.75f, 0.1f}) {
        const Grid grid(9, 31, cellSize);
        for (int x = 0; x < grid.Width(); ++x) {
            for (int y = 0; y < grid.Height(); ++y) {
                bool bValid = false;
                EXPECT_EQ(grid.GetGridPosition(Centre(grid, {x, y}), bValid), (Vector2Int{x, y})) << cellSize;
                EXPECT_TRUE(bValid);
            }
        }
    }
}

TEST_F(GridTest, LimitsAreInclusiveAndComparedAsFloats) {
    Grid grid(6, 6, 1);
    // The order is lowest x, highest x, lowest y, highest y. Column 1 is out because 1 < 1.5,
    // which a limit cut to an integer would miss; row -1 is out despite the -999, because the
    // array bounds hold as well.
    grid.GridLimits = {1.5f, 3, -999, 2};
    const std::pair<Vector2Int, bool> cases[] = {
        {{1, 0}, false}, {{2, 0}, true}, {{3, 2}, true}, {{4, 0}, false}, {{2, 3}, false}, {{2, -1}, false},
    };
    for (auto [cell, valid] : cases) {
        EXPECT_EQ(grid.IsValidGridPos(cell), valid) << cell.x << "," << cell.y;
        EXPECT_EQ(grid.IsValidGridPos(cell.x, cell.y), valid);
        EXPECT_EQ(grid.IsCellFree(cell), valid);
    }
}

TEST_F(GridTest, BoardsWithoutCellsAnswerEveryQueryAsForInvalidCells) {
    // A board has no cells if a side is zero or negative, even where the product of two negative
    // sides would be positive, and also if it is too large: 100000 x 100000 is 10000000000, past
    // the int range. The product of 1 and INT_MAX does fit an int and still counts as too large.
    const std::pair<int, int> sizes[] = {
        {0, 5}, {5, 0}, {-3, 4}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {100000, 100000}, {1, INT_MAX}, {INT_MIN, 7},
    };
    for (auto [w, h] : sizes) {
        Grid grid(w, h, 1);
        // The sides are reported as given, so a positive width and height do not prove that a cell
        // exists.
        EXPECT_EQ(grid.Width(), w);
        EXPECT_EQ(grid.Height(), h);
        GridObject* object = Make();
        object->CurrentGridPos = {0, 0};
        const Vector3 firstCell = Centre(grid, {0, 0});
        const Vector2Int list[] = {{0, 0}};
        bool bValid = true;
        grid.GetWorldPosition(0, 0, bValid);
        EXPECT_FALSE(bValid) << w << "x" << h;
        EXPECT_FALSE(grid.IsValidGridPos(0, 0));
        EXPECT_FALSE(grid.SetGridObject(object));
        EXPECT_EQ(grid.GetGridObject(0, 0), nullptr);
        EXPECT_FALSE(grid.IsCellFree({0, 0}));
        EXPECT_FALSE(grid.AreCellsFree({0, 0}, {1, 1}));
        EXPECT_TRUE(grid.AreCellsFree({0, 0}, {0, 0}));
        EXPECT_EQ(grid.RemoveObjectFromGrid({0, 0}), nullptr);
        EXPECT_EQ(grid.GetNearestFreeCell(firstCell, true, 99), NonValid);
        EXPECT_EQ(grid.GetNearestFromList(firstCell, list), NonValid);
        EXPECT_TRUE(grid.GetObjectOccupiedCells({0, 0}).empty());
        EXPECT_TRUE(grid.GetObjectOccupiedCellsWorldPos(firstCell).empty());
    }
}

// ---- Writing and clearing footprints ----

TEST_F(GridTest, RefusedFootprintLeavesTheGridUnchanged) {
    struct Case {
        Vector2Int anchor;
        Vector2Int size;
        float topRow;
    };
    // Refusal has to be decided for the whole footprint before the first write. (5,0) with size 2
    // x 2 covers (5,0) and (5,1) on the board and column 6 off it; writing cell by cell until one
    // fails would leave changed cells behind. A far corner such as 2 + INT_MAX must be judged
    // without overflowing an int.
    const Case cases[] = {
        {{5, 0}, {2, 2}, 999},            // anchor in the last column
        {{4, 5}, {2, 2}, 999},            // anchor in the top row
        {{0, 1}, {2, 2}, 1},              // second row above the gateway row
        {{-1, 0}, {1, 1}, 999},           // invalid anchor
        {{-1, 0}, {0, 0}, 999},           // invalid anchor, even with nothing to write
        {{0, 4}, {1, 1}, 3},              // anchor above the limit
        {{2, 2}, {1, INT_MAX}, 999},      // far corner overflows
        {{0, 0}, {INT_MAX, INT_MAX}, 999},
    };
    for (const Case& c : cases) {
        Grid grid(6, 6, 1);
        grid.GridLimits.w = c.topRow;
        // This object lies inside the first footprint, so a partial write would show as an
        // overwritten neighbour.
        Place(grid, {5, 1});
        Place(grid, {0, 0});
        const auto before = Cells(grid);
        GridObject* object = Make(c.size);
        object->CurrentGridPos = c.anchor;
        EXPECT_FALSE(grid.SetGridObject(object)) << c.anchor.x << "," << c.anchor.y;
        EXPECT_EQ(Cells(grid), before) << c.anchor.x << "," << c.anchor.y;
    }
    Grid grid(6, 6, 1);
    EXPECT_FALSE(grid.SetGridObject(nullptr));
}

TEST_F(GridTest, AcceptedFootprintOverwritesEveryCoveredCell) {
    Grid grid(6, 6, 1);
    GridObject* earlier = Place(grid, {5, 5});
    // SetGridObject checks the bounds and not the occupants: (5,5) passes from the earlier object
    // to this one. A caller who must not overwrite asks AreCellsFree first.
    GridObject* big = Place(grid, {4, 4}, {2, 2});
    for (const Vector2Int cell : {Vector2Int{4, 4}, {4, 5}, {5, 4}, {5, 5}}) EXPECT_EQ(grid.GetGridObject(cell), big);
    EXPECT_NE(grid.GetGridObject(5, 5), earlier);
    EXPECT_EQ(grid.GetGridObject(3, 4), nullptr);

    const auto before = Cells(grid);
    GridObject* flat = Make({0, 3});
    flat->CurrentGridPos = {0, 0};
    EXPECT_TRUE(grid.SetGridObject(flat));  // an empty footprint writes nothing and succeeds
    EXPECT_EQ(Cells(grid), before);
}

TEST_F(GridTest, RemovalThroughAnyCoveredCellClearsAllFour) {
    const Vector2Int covered[] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}};
    for (const Vector2Int through : covered) {
        Grid grid(6, 6, 1);
        GridObject* big = Place(grid, {1, 1}, {2, 2});
        GridObject* neighbour = Place(grid, {3, 1});
        // The object found in the cell leads to its whole footprint, so the caller need not know
        // the anchor.
        EXPECT_EQ(grid.RemoveObjectFromGrid(through), big) << through.x << "," << through.y;
        for (const Vector2Int cell : covered) EXPECT_TRUE(grid.IsCellFree(cell)) << cell.x << "," << cell.y;
        EXPECT_EQ(grid.GetGridObject(3, 1), neighbour);
        EXPECT_EQ(big->CurrentGridPos, (Vector2Int{1, 1}));  // the object keeps its record
    }
}

TEST_F(GridTest, RemovalClearsTheFootprintWhateverItHoldsAndNothingWhenTheCellIsEmpty) {
    Grid grid(6, 6, 1);
    GridObject* big = Place(grid, {1, 1}, {2, 2});
    Place(grid, {2, 2});  // written over one of big's cells
    const auto before = Cells(grid);
    EXPECT_EQ(grid.RemoveObjectFromGrid({4, 4}), nullptr);
    EXPECT_EQ(grid.RemoveObjectFromGrid({-1, 7}), nullptr);
    EXPECT_EQ(Cells(grid), before);

    // (2,2) belongs to the later object and is cleared all the same, because removal goes by the
    // footprint of big. ClearCellsOf is the call that spares such cells.
    EXPECT_EQ(grid.RemoveObjectFromGrid({1, 1}), big);
    EXPECT_EQ(grid.GetGridObject(2, 2), nullptr);
}

TEST_F(GridTest, ClearingAnObjectsCellsSparesCellsTakenOverAndReachesHiddenRows) {
    Grid grid(6, 6, 1);
    GridObject* big = Place(grid, {1, 1}, {2, 2});
    GridObject* over = Place(grid, {2, 2});  // written over one of big's cells
    grid.GridLimits.w = 1;                   // row 2 is hidden
    // Counts the cells that still held the object: (1,1), (2,1) and (1,2), the last on a hidden
    // row. (2,2) has changed hands and is skipped.
    EXPECT_EQ(grid.ClearCellsOf(big), 3);
    grid.GridLimits.w = 999;
    EXPECT_EQ(grid.GetGridObject(2, 2), over);
    for (const Vector2Int cell : {Vector2Int{1, 1}, Vector2Int{2, 1}, Vector2Int{1, 2}}) EXPECT_TRUE(grid.IsCellFree(cell));
    EXPECT_EQ(grid.ClearCellsOf(big), 0);
    EXPECT_EQ(grid.ClearCellsOf(nullptr), 0);
}

TEST_F(GridTest, AreCellsFreeTestsTheWholeFootprintAndIsTrueForAnEmptyOne) {
    Grid grid(6, 6, 1);
    Place(grid, {3, 3});
    struct Case {
        Vector2Int at;
        Vector2Int size;
        bool free;
    };
    // A side of zero or less makes the footprint empty, and then neither occupants nor the board
    // edge count. (1,1) with size 3 x 3 reaches (3,3), which is taken; (4,4) with 3 x 3 reaches
    // column 6, which does not exist. With INT_MAX as anchor and size the far corner overflows an
    // int and must still read as not free.
    const Case cases[] = {
        {{0, 0}, {0, 0}, true},   {{3, 3}, {0, 0}, true},   {{0, 0}, {0, 5}, true},
        {{0, 0}, {5, 0}, true},   {{-1, -1}, {0, 0}, true}, {{-9, 2}, {-1, -1}, true},
        {{0, 0}, {3, 3}, true},   {{4, 4}, {2, 2}, true},   {{1, 1}, {3, 3}, false},
        {{3, 3}, {1, 1}, false},  {{4, 4}, {3, 3}, false},  {{-1, 0}, {2, 1}, false},
        {{0, 0}, {INT_MAX, INT_MAX}, false}, {{INT_MAX, INT_MAX}, {INT_MAX, INT_MAX}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.AreCellsFree(c.at, c.size), c.free)
            << c.at.x << "," << c.at.y << " size " << c.size.x << "," << c.size.y;
}

// ---- Reads under the top row limit and after destruction ----

TEST_F(GridTest, TopRowLimitHidesObjectsAboveIt) {
    Grid grid(6, 6, 1);
    GridObject* above = Place(grid, {1, 4});
    GridObject* onLimit = Place(grid, {2, 3});
    grid.GridLimits.w = 3;

    EXPECT_EQ(grid.GetGridObject(1, 4), nullptr);
    // Not free does not mean occupied here: cells above the limit are refused whatever they hold.
    EXPECT_FALSE(grid.IsCellFree({1, 4}));
    EXPECT_TRUE(grid.IsCellFree({1, 3}));
    EXPECT_EQ(grid.GetGridObject(2, 3), onLimit);
    EXPECT_TRUE(grid.GetObjectOccupiedCells({1, 4}).empty());
    EXPECT_EQ(grid.RemoveObjectFromGrid({1, 4}), nullptr);
    EXPECT_EQ(grid.GetNearestFreeCell(Centre(grid, {1, 4}), true, 99), NonValid);
    // From the limit row the search never goes up into the hidden rows.
    EXPECT_EQ(grid.GetNearestFreeCell(Centre(grid, {2, 3}) + Vector3{0, 0.45f, 0}, true, 99), (Vector2Int{1, 3}));

    grid.GridLimits.w = 999;  // the gateway is passed: the object was never cleared
    EXPECT_EQ(grid.GetGridObject(1, 4), above);
}

TEST_F(GridTest, DestroyedObjectsCellsReadEmptyAtOnce) {
    Grid grid(6, 6, 1);
    GridObject* big = Place(grid, {1, 1}, {2, 2});
    GridObject* other = Place(grid, {3, 3});
    engine::Destroy(&big->gameObject());

    // Read in the same frame, before the memory is released: a cell must give up a destroyed
    // object at once, or its place would stay blocked until the frame ends.
    for (const Vector2Int cell : {Vector2Int{1, 1}, {1, 2}, {2, 1}, {2, 2}}) {
        EXPECT_EQ(grid.GetGridObject(cell), nullptr);
        EXPECT_TRUE(grid.IsCellFree(cell));
    }
    EXPECT_TRUE(grid.AreCellsFree({1, 1}, {2, 2}));
    EXPECT_TRUE(grid.GetObjectOccupiedCells({1, 1}).empty());
    EXPECT_EQ(grid.RemoveObjectFromGrid({2, 2}), nullptr);
    EXPECT_EQ(grid.GetNearestFreeCell(Centre(grid, {2, 2}), false, 1), (Vector2Int{2, 2}));

    Frame();  // the memory is gone now; the handles must not reach it
    EXPECT_EQ(grid.GetGridObject(1, 1), nullptr);
    EXPECT_EQ(grid.GetGridObject(3, 3), other);
    Place(grid, {1, 1}, {2, 2});
}

// ---- Searches ----

TEST_F(GridTest, NearestFromListKeepsTheFirstOfStrictlyNearerFreeCells) {
    Grid grid(6, 6, 1);
    Place(grid, {1, 0});
    const Vector3 between{-2, -3};  // equally far from the centres of (0,0) and (2,0)
    struct Case {
        std::vector<Vector2Int> list;
        Vector2Int nearest;
    };
    const Case cases[] = {
        {{{0, 0}, {2, 0}}, {0, 0}},
        {{{2, 0}, {0, 0}}, {2, 0}},
        {{{1, 0}, {-1, 0}, {6, 0}, {0, 7}, {3, 0}}, {3, 0}},  // occupied and invalid cells skipped
        {{{5, 5}, {2, 0}, {5, 5}, {2, 0}}, {2, 0}},
        {{}, NonValid},
        {{{1, 0}, {-1, -1}}, NonValid},
    };
    for (const Case& c : cases) EXPECT_EQ(grid.GetNearestFromList(between, c.list), c.nearest) << c.list.size();

    // The best distance starts at 999999: a cell that far is never chosen.
    const Grid wide(2, 1, 1000);  // centres (-1000, -500) and (0, -500)
    const Vector2Int first[] = {{0, 0}};
    // Distances are compared squared: 1000 x 1000 is over the starting value, while 999.4 x 999.4
    // is under it.
    EXPECT_EQ(wide.GetNearestFromList({0, -500}, first), NonValid);              // 1000000
    EXPECT_EQ(wide.GetNearestFromList({-0.6f, -500}, first), (Vector2Int{0, 0}));  // 998800.4
}

TEST_F(GridTest, NearestFreeCellFollowsTheCandidateOrder) {
    // 5 x 5, cell 1; points are given from the centre of the middle cell (2,2).
    struct Case {
        const char* what;
        std::vector<Vector2Int> occupied;
        Vector3 offset;
        bool diagonal;
        int depth;
        Vector2Int nearest;
    };
    // Vertical neighbours are listed before horizontal ones, and left before right. With depth 2
    // and no diagonals, the point at offset (0.45,0.45) is equally far from (2,4) and (4,2), 0.45
    // squared plus 1.55 squared = 2.605, and (2,4) wins by being listed first. Offset 3.1 puts the
    // point in column 5, off the board, so no depth helps.
    const Case cases[] = {
        {"ties go left", {{2, 2}, {2, 3}, {2, 1}}, {0, 0}, false, 1, {1, 2}},
        {"up is listed before left", {{2, 2}}, {0, 0}, false, 1, {2, 3}},
        {"nearer right wins", {{2, 2}, {2, 3}, {2, 1}}, {0.2f, 0}, false, 1, {3, 2}},
        {"own cell when free", {{2, 3}}, {0.3f, -0.3f}, false, 1, {2, 2}},
        {"depth 0 tests the cell only", {{2, 2}}, {0, 0}, true, 0, NonValid},
        {"negative depth", {}, {0, 0}, true, -1, NonValid},
        {"off the board", {}, {3.1f, 0}, true, 99, NonValid},
        {"diagonal when asked", {{2, 2}, {1, 2}, {3, 2}, {2, 1}, {2, 3}}, {0.45f, 0.45f}, true, 1, {3, 3}},
        {"no diagonal, depth 1", {{2, 2}, {1, 2}, {3, 2}, {2, 1}, {2, 3}}, {0.45f, 0.45f}, false, 1, NonValid},
        {"no diagonal, depth 2", {{2, 2}, {1, 2}, {3, 2}, {2, 1}, {2, 3}}, {0.45f, 0.45f}, false, 2, {2, 4}},
        {"upper left first", {{2, 2}, {1, 2}, {3, 2}, {2, 1}, {2, 3}}, {0, 0}, true, 1, {1, 3}},
        {"then upper right", {{2, 2}, {1, 2}, {3, 2}, {2, 1}, {2, 3}, {1, 3}}, {0, 0}, true, 1, {3, 3}},
        {"then lower left", {{2, 2}, {1, 2}, {3, 2}, {2, 1}, {2, 3}, {1, 3}, {3, 3}}, {0, 0}, true, 1, {1, 1}},
    };
    for (const Case& c : cases) {
        Grid grid(5, 5, 1);
        for (const Vector2Int cell : c.occupied) Place(grid, cell);
        EXPECT_EQ(grid.GetNearestFreeCell(Centre(grid, {2, 2}) + c.offset, c.diagonal, c.depth), c.nearest) << c.what;
    }
}

TEST_F(GridTest, FastSearchEqualsTheCandidateListWalkOnRandomBoards) {
    std::vector<GridObject*> pool;
    // The pool is reused from board to board, which works because each board is a new Grid and
    // size and anchor are rewritten before placement. Once the 400 objects are used up, the
    // remaining columns of a large board stay empty.
    for (int k = 0; k < 400; ++k) pool.push_back(Make());
    // The fixed seed makes a failure repeatable with the same standard library; the distributions
    // may give other numbers in another one.
    std::mt19937 rng(20240611);
    const auto roll = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
    const float cellSizes[] = {1.f, 0.5f, 1.3f, 2.75f};
    const int depths[] = {-1, 0, 1, 2, 3, 7, 99};

    int found = 0, moved = 0, diagonal = 0, searches = 0;
    for (int board = 0; board < 160; ++board) {
        const bool large = chance(0.1);
        Grid grid(roll(1, large ? 130 : 12), roll(1, large ? 110 : 45), cellSizes[roll(0, 3)]);
        const float density = std::sqrt(std::uniform_real_distribution<float>(0, 1)(rng));  // mostly crowded
        std::size_t next = 0;
        for (int x = 0; x < grid.Width() && next < pool.size(); ++x) {
            for (int y = 0; y < grid.Height() && next < pool.size(); ++y) {
                if (!grid.IsCellFree({x, y}) || !chance(density)) continue;
                GridObject* object = pool[next++];
                // AreCellsFree keeps a 2 x 2 object from overwriting others or crossing the edge,
                // so the SetGridObject below is not refused.
                object->SizeInCells = chance(0.2) && grid.AreCellsFree({x, y}, {2, 2}) ? Vector2Int{2, 2} : Vector2Int{1, 1};
                object->CurrentGridPos = {x, y};
                grid.SetGridObject(object);
            }
        }
        // Lowered after the filling, so that hidden rows can hold objects too.
        if (chance(0.3)) grid.GridLimits.w = static_cast<float>(roll(0, grid.Height() - 1));

        for (int p = 0; p < 4; ++p) {
            const Vector2Int cell = chance(0.1) ? Vector2Int{roll(-2, grid.Width() + 1), roll(-2, grid.Height() + 1)}
                                                : grid.GetRndPos();
            // Centres and half cells make exact ties, where only the order decides.
            const float offsets[] = {0.f, 0.f, 0.5f, -0.5f, std::uniform_real_distribution<float>(-0.6f, 0.6f)(rng)};
            const Vector3 point = Centre(grid, cell) + Vector3{offsets[roll(0, 4)], offsets[roll(0, 4)], 0} * grid.CellSize;
            bool bValid = false;
            // An offset of half a cell or more can round into a neighbour, so the start cell is
            // asked for again instead of reusing the one drawn.
            const Vector2Int start = grid.GetGridPosition(point, bValid);
            for (const int depth : depths) {
                for (const bool diag : {false, true}) {
                    const Vector2Int fast = grid.GetNearestFreeCell(point, diag, depth);
                    // 160 boards x 4 points x 7 depths x 2 modes make 8960 searches; the first
                    // difference ends the test.
                    ASSERT_EQ(fast, ReferenceNearestFreeCell(grid, point, diag, depth))
                        << "board " << board << " point " << point.x << "," << point.y << " depth " << depth
                        << (diag ? " diagonal" : "");
                    ++searches;
                    if (fast == NonValid) continue;
                    ++found;
                    ASSERT_TRUE(grid.IsCellFree(fast));
                    if (!(fast == start)) ++moved;
                    const bool onCross = fast.x == start.x || fast.y == start.y;
                    if (!diag) ASSERT_TRUE(onCross) << "board " << board;
                    else if (!onCross) ++diagonal;
                }
            }
        }
    }
    // The boards must exercise every road: no cell, the start cell, a moved cell, a diagonal one.
    EXPECT_GT(searches - found, searches / 20);
    // With 8960 searches this asks for more than 896 moved answers and, below, for more than 179
    // off the start cell's row and column, so agreement on easy cases alone cannot pass.
    EXPECT_GT(moved, searches / 10);
    EXPECT_GT(diagonal, searches / 50);
}

// ---- Footprint lists, random cells, debug lines ----

TEST_F(GridTest, OccupiedCellsListColumnsOuterRowsInnerFromAnyCoveredCell) {
    Grid grid(6, 6, 1);
    Place(grid, {1, 1}, {2, 3});
    const std::vector<Vector2Int> cells{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}};
    std::vector<Vector3> centres;
    for (const Vector2Int cell : cells) centres.push_back(Centre(grid, cell));

    for (const Vector2Int through : cells) {
        EXPECT_EQ(grid.GetObjectOccupiedCells(through), cells) << through.x << "," << through.y;
        EXPECT_EQ(grid.GetObjectOccupiedCellsWorldPos(Centre(grid, through) + Vector3{0.3f, -0.4f, 5}), centres);
    }
    EXPECT_TRUE(grid.GetObjectOccupiedCells({0, 0}).empty());
    EXPECT_TRUE(grid.GetObjectOccupiedCells({-1, 2}).empty());
    EXPECT_TRUE(grid.GetObjectOccupiedCellsWorldPos({-3.6f, -1}).empty());
    for (const Vector3& centre : centres) EXPECT_EQ(centre.z, 0.f);
}

TEST_F(GridTest, RandomCellsCoverTheWholeArrayWhateverTheLimits) {
    Grid grid(3, 4, 1);
    // Only the bottom row is valid now, yet GetRndPos draws from all twelve cells, so a caller who
    // needs a valid cell must check the result. The chance that 2000 even draws miss a given cell
    // is (11/12)^2000, practically zero.
    grid.GridLimits.w = 0;
    std::set<std::pair<int, int>> seen;
    for (int k = 0; k < 2000; ++k) {
        const Vector2Int cell = grid.GetRndPos();
        ASSERT_TRUE(cell.x >= 0 && cell.x < 3 && cell.y >= 0 && cell.y < 4) << cell.x << "," << cell.y;
        seen.insert({cell.x, cell.y});
    }
    EXPECT_EQ(seen.size(), 12u);
}

TEST_F(GridTest, DebugGridDrawsNothingWhileDebugDrawingIsOff) {
    Grid grid(4, 4, 1);
    grid.DrawDebugGrid();
    EXPECT_TRUE(engine::DebugDraw::Lines().empty());
}

TEST_F(GridTest, DebugGridDrawsTheEdgesOfValidNeighboursForOneFrame) {
    engine::DebugDraw::SetEnabled(true);
    Grid grid(2, 2, 1);  // corners lie at -1.5, -0.5 and 0.5
    GridObject* object = Place(grid, {1, 1});
    const auto before = Cells(grid);
    grid.DrawDebugGrid();

    // A cell draws its left edge if the cell above is valid and its bottom edge if the one to the
    // right is. That gives two lines for (0,0), one each for (0,1) and (1,0) and none for (1,1);
    // the two outline lines come last. The order matters, as the lines are compared by position.
    const std::pair<Vector3, Vector3> expected[] = {
        {{-1.5f, -1.5f}, {-1.5f, -0.5f}},  // (0,0) left
        {{-1.5f, -1.5f}, {-0.5f, -1.5f}},  // (0,0) bottom
        {{-1.5f, -0.5f}, {-0.5f, -0.5f}},  // (0,1) bottom; its left edge has no valid cell above
        {{-0.5f, -1.5f}, {-0.5f, -0.5f}},  // (1,0) left; its bottom edge has no valid cell right
        {{-1.5f, 0.5f}, {0.5f, 0.5f}},     // top of the board
        {{0.5f, -1.5f}, {0.5f, 0.5f}},     // right side
    };
    const auto& lines = engine::DebugDraw::Lines();
    // ASSERT is needed here: with a longer list the loop would read past the end of expected.
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t k = 0; k < lines.size(); ++k) {
        EXPECT_EQ(lines[k].a, expected[k].first) << k;
        EXPECT_EQ(lines[k].b, expected[k].second) << k;
    }
    EXPECT_EQ(Cells(grid), before);
    EXPECT_EQ(grid.GetGridObject(1, 1), object);

    // The end of the frame empties the line list, so the count below starts from zero.
    Frame();
    EXPECT_TRUE(engine::DebugDraw::Lines().empty());

    grid.GridLimits.w = 0;  // only the bottom row is valid: its one inner edge and the outline
    grid.DrawDebugGrid();
    EXPECT_EQ(engine::DebugDraw::Lines().size(), 3u);
}

}  // namespace
