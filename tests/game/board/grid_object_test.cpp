/*
 * Checks that a GridObject keeps its cell and world position by itself, without telling the grid
 * that holds it.
 */
#include "game/board/grid_object.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/board/grid.h"
#include "support/engine_fixture.h"
#include "support/math_print.h"

namespace {

using engine::Vector2Int;
using engine::Vector3;
using Tolvar::GridObject;

class GridObjectTest : public testsupport::EngineTest {};

TEST_F(GridObjectTest, SetPosRecordsAndMovesWithoutTouchingTheGrid) {
    Tolvar::Grid grid(6, 6, 1);
    auto* object = engine::GameObject::Create("unit")->AddComponent<GridObject>();
    object->CurrentGridPos = {1, 1};
    ASSERT_TRUE(grid.SetGridObject(object));

    // (1,1,0) is the centre of cell (4,4), since 4 - 6 / 2 = 1. The grid still answers from (1,1),
    // so a caller who moves a placed object must also clear and rewrite its cells.
    object->SetPos({1, 1, 0}, {4, 4});
    EXPECT_EQ(object->CurrentGridPos, (Vector2Int{4, 4}));
    EXPECT_EQ(object->CurrentWorldPos, (Vector3{1, 1, 0}));
    EXPECT_EQ(object->transform().position(), (Vector3{1, 1, 0}));
    EXPECT_EQ(grid.GetGridObject(1, 1), object);
    EXPECT_EQ(grid.GetGridObject(4, 4), nullptr);
}

TEST_F(GridObjectTest, ResetPosReturnsToTheLastPlacementAfterADrag) {
    auto* object = engine::GameObject::Create("unit")->AddComponent<GridObject>();
    object->SetPos({-2, 0.5f, 0}, {1, 3});
    object->transform().SetPosition({7, 8, -1});  // dragged away
    object->ResetPos();
    // The drag changed just the transform; ResetPos brings it back to the place SetPos recorded.
    EXPECT_EQ(object->transform().position(), (Vector3{-2, 0.5f, 0}));
    EXPECT_EQ(object->CurrentGridPos, (Vector2Int{1, 3}));
}

}  // namespace
