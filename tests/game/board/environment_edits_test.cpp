#include "game/board/environment.h"

#include <gtest/gtest.h>

#include "game/board/environment_fixture.h"
#include "game/core/constants.h"
#include "support/math_print.h"

namespace {

using engine::Vector2Int;
using engine::Vector3;
using envtest::EnvironmentTest;
using Tolvar::GridObject;

constexpr Vector2Int NonValid = Tolvar::Constants::GridRelated::NonValidPos;

class EnvironmentEditsTest : public EnvironmentTest {
protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        env = MakeBoard({6, 6});
    }
    // Lifts an object off the grid and holds it over a cell, as a drag does.
    void Drag(GridObject* object, Vector2Int over) {
        ASSERT_TRUE(env->RemoveObjFromGrid(object));
        object->transform().SetPosition(Centre(env, over));
    }
    GridObject* At(Vector2Int cell) const { return env->Grid2D()->GetGridObject(cell); }

    Tolvar::Environment* env = nullptr;
};

TEST_F(EnvironmentEditsTest, PlacingRecordsTheCellAndItsCentre) {
    GridObject* big = Put(env, {1, 2}, {2, 2});
    EXPECT_EQ(big->CurrentGridPos, (Vector2Int{1, 2}));
    EXPECT_EQ(big->CurrentWorldPos, Centre(env, {1, 2}));
    EXPECT_EQ(big->transform().position(), Centre(env, {1, 2}));
    for (const Vector2Int cell : {Vector2Int{1, 2}, Vector2Int{2, 2}, Vector2Int{1, 3}, Vector2Int{2, 3}})
        EXPECT_EQ(At(cell), big);

    // Placing by scene object uses the cell under it.
    auto* free = engine::GameObject::Create("free")->AddComponent<GridObject>();
    free->transform().SetPosition(Centre(env, {4, 4}) + Vector3{0.3f, -0.2f, 0});
    EXPECT_TRUE(env->PlaceObjectOnGrid(&free->gameObject()));
    EXPECT_EQ(At({4, 4}), free);

    EXPECT_FALSE(env->PlaceObjOnGrid(static_cast<engine::GameObject*>(nullptr)));
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Unable to place Object on the map!"), 1);
    EXPECT_FALSE(env->PlaceObjOnGrid(free, {6, 0}));  // invalid cell: no message
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1);
}

// Left to the game: it kept the refused cell in the object's record, so the object stood
// where the grid did not have it.
TEST_F(EnvironmentEditsTest, ARefusedPlacementLeavesTheObjectOnTheCellItHad) {
    GridObject* big = Put(env, {1, 1}, {2, 2});
    EXPECT_FALSE(env->PlaceObjOnGrid(big, {5, 1}));  // would leave the board
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Reset Pos!"), 1);
    EXPECT_EQ(big->CurrentGridPos, (Vector2Int{1, 1}));
    EXPECT_EQ(big->CurrentWorldPos, Centre(env, {1, 1}));
    EXPECT_EQ(big->transform().position(), Centre(env, {1, 1}));
    EXPECT_EQ(At({1, 1}), big);
    EXPECT_EQ(At({5, 1}), nullptr);
    // Still removable through its record, so nothing of it stays behind.
    EXPECT_TRUE(env->RemoveObjFromGrid(big));
    EXPECT_EQ(At({2, 2}), nullptr);
}

// Left to the game: removal cleared whatever it found at the recorded cell, so an object that
// had taken a lifted object's cell vanished from the grid while it stood there.
TEST_F(EnvironmentEditsTest, RemovalClearsOnlyTheGivenObjectsCells) {
    GridObject* lifted = Put(env, {2, 2}, {1, 1}, false, "lifted");
    Drag(lifted, {4, 4});
    GridObject* newcomer = Put(env, {2, 2}, {1, 1}, false, "newcomer");
    EXPECT_FALSE(env->RemoveObjFromGrid(lifted));
    EXPECT_EQ(At({2, 2}), newcomer);

    // A big object whose cell was written over keeps that cell's new owner when it leaves.
    GridObject* big = Put(env, {0, 0}, {2, 2}, false, "big");
    GridObject* over = Put(env, {1, 1}, {1, 1}, false, "over");
    EXPECT_TRUE(env->RemoveObjFromGrid(&big->gameObject()));
    EXPECT_EQ(At({0, 0}), nullptr);
    EXPECT_EQ(At({1, 0}), nullptr);
    EXPECT_EQ(At({1, 1}), over);
    EXPECT_FALSE(env->RemoveObjFromGrid(static_cast<GridObject*>(nullptr)));
}

TEST_F(EnvironmentEditsTest, ADroppedUnitSwapsWithTheUnitItLandsOn) {
    GridObject* dragged = Put(env, {1, 1}, {1, 1}, false, "dragged");
    GridObject* other = Put(env, {3, 2}, {1, 1}, false, "other");
    Drag(dragged, {3, 2});
    engine::GameObject* swapped = nullptr;
    EXPECT_TRUE(env->SwapObjects(&dragged->gameObject(), swapped));
    EXPECT_EQ(swapped, &other->gameObject());
    EXPECT_EQ(At({3, 2}), dragged);
    EXPECT_EQ(At({1, 1}), other);
    EXPECT_EQ(dragged->CurrentGridPos, (Vector2Int{3, 2}));
    EXPECT_EQ(other->transform().position(), Centre(env, {1, 1}));

    // Nothing under the drop, or off the board: no swap.
    Drag(dragged, {5, 5});
    EXPECT_FALSE(env->SwapObjects(&dragged->gameObject(), swapped));
    EXPECT_EQ(swapped, nullptr);
    dragged->transform().SetPosition({50, 50, 0});
    EXPECT_FALSE(env->SwapObjects(&dragged->gameObject(), swapped));
}

TEST_F(EnvironmentEditsTest, AStaticObjectIsNeverSwappedAndTheGridIsLeftAlone) {
    GridObject* unit = Put(env, {0, 0}, {1, 1}, false, "unit");
    GridObject* building = Put(env, {2, 2}, {2, 2}, true, "building");
    engine::GameObject* swapped = nullptr;
    unit->transform().SetPosition(Centre(env, {3, 3}));
    EXPECT_FALSE(env->SwapObjects(&unit->gameObject(), swapped));
    EXPECT_FALSE(env->SwapObjects(building, unit));
    EXPECT_EQ(At({0, 0}), unit);
    for (const Vector2Int cell : {Vector2Int{2, 2}, Vector2Int{3, 2}, Vector2Int{2, 3}, Vector2Int{3, 3}})
        EXPECT_EQ(At(cell), building);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

// Left to the game: an egg laid on the cell a dragged unit was lifted from was cleared by the
// swap's removal and written over by the swapped unit, so it lay there unseen.
TEST_F(EnvironmentEditsTest, ASwapNeverHidesAnObjectThatTookTheLiftedCell) {
    GridObject* dragged = Put(env, {1, 1}, {1, 1}, false, "dragged");
    GridObject* other = Put(env, {3, 3}, {1, 1}, false, "other");
    Drag(dragged, {3, 3});
    GridObject* egg = Put(env, {1, 1}, {1, 1}, false, "egg");

    engine::GameObject* swapped = nullptr;
    EXPECT_FALSE(env->SwapObjects(&dragged->gameObject(), swapped));
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Unable to reset pos for objects:("), 1);
    EXPECT_EQ(At({1, 1}), egg);
    EXPECT_EQ(At({3, 3}), other);
    EXPECT_EQ(other->CurrentGridPos, (Vector2Int{3, 3}));
    // The dragged unit is off the grid, still naming its old cell, for its controller to place.
    EXPECT_EQ(dragged->CurrentGridPos, (Vector2Int{1, 1}));
    EXPECT_TRUE(env->PlaceNearThePos(dragged, 1, false));
    EXPECT_EQ(At({1, 1}), egg);
}

TEST_F(EnvironmentEditsTest, ASwapThatCannotFitPutsBothBack) {
    // A 2 x 2 object cannot take a single cell in the last column: both return where they were.
    GridObject* big = Put(env, {0, 0}, {2, 2}, false, "big");
    GridObject* small = Put(env, {5, 5}, {1, 1}, false, "small");
    EXPECT_FALSE(env->SwapObjects(big, small));
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Unable to swap objects:("), 1);
    EXPECT_EQ(At({1, 1}), big);
    EXPECT_EQ(At({5, 5}), small);
    EXPECT_EQ(big->CurrentGridPos, (Vector2Int{0, 0}));
    EXPECT_EQ(small->CurrentGridPos, (Vector2Int{5, 5}));
}

TEST_F(EnvironmentEditsTest, HasPlaceForObjectTestsTheFootprintUnderIt) {
    Put(env, {3, 3});
    auto* probe = engine::GameObject::Create("probe")->AddComponent<GridObject>();
    probe->SizeInCells = {2, 2};
    const std::pair<Vector2Int, bool> cases[] = {
        {{0, 0}, true}, {{2, 2}, false}, {{3, 2}, false}, {{4, 4}, true}, {{5, 0}, false},
    };
    for (const auto& [cell, expected] : cases) {
        probe->transform().SetPosition(Centre(env, cell));
        EXPECT_EQ(env->HasPlaceForObject(&probe->gameObject()), expected) << cell.x << "," << cell.y;
    }
    probe->SizeInCells = {0, 0};
    probe->transform().SetPosition(Centre(env, {3, 3}));
    EXPECT_TRUE(env->HasPlaceForObject(probe));
    EXPECT_FALSE(env->HasPlaceForObject(static_cast<engine::GameObject*>(nullptr)));
}

TEST_F(EnvironmentEditsTest, PlaceNearThePosFindsDiagonalCellsOnlyWhenAsked) {
    // The centre cell and its four neighbours are taken; the diagonals are free.
    for (const Vector2Int cell : {Vector2Int{2, 2}, Vector2Int{1, 2}, Vector2Int{3, 2}, Vector2Int{2, 1}, Vector2Int{2, 3}})
        Put(env, cell);
    auto* unit = engine::GameObject::Create("unit")->AddComponent<GridObject>();
    unit->transform().SetPosition(Centre(env, {2, 2}));
    EXPECT_FALSE(env->PlaceNearThePos(unit, 1, false));
    EXPECT_TRUE(env->PlaceNearThePos(unit, 1, true));
    EXPECT_EQ(unit->CurrentGridPos, (Vector2Int{1, 3}));  // the first diagonal listed
    EXPECT_EQ(At({1, 3}), unit);

    // Over a free cell it stays on that very cell.
    auto* other = engine::GameObject::Create("other")->AddComponent<GridObject>();
    other->transform().SetPosition(Centre(env, {5, 5}) + Vector3{0.2f, 0.2f, 0});
    EXPECT_TRUE(env->PlaceNearThePos(other, 1, false));
    EXPECT_EQ(other->CurrentGridPos, (Vector2Int{5, 5}));
    EXPECT_FALSE(env->PlaceNearThePos(nullptr, 1, false));
}

TEST_F(EnvironmentEditsTest, AReleasedObjectLeavesTheGridAtOnce) {
    GridObject* rock = Put(env, {2, 2}, {2, 1}, true, "rock");
    GridObject* reward = Put(env, {2, 2}, {1, 1}, false, "reward");  // takes the anchor over
    env->ReleaseObject(&rock->gameObject());
    EXPECT_EQ(At({2, 2}), reward);
    EXPECT_EQ(At({3, 2}), nullptr);
    EXPECT_TRUE(env->Grid2D()->IsCellFree({3, 2}));
}

}  // namespace
