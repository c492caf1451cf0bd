#include "game/board/environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/board/big_num_generator.h"
#include "game/board/environment_fixture.h"
#include "game/board/obstacle.h"
#include "game/core/constants.h"
#include "support/math_print.h"

namespace {

using engine::Vector2Int;
using engine::Vector3;
using envtest::EnvironmentTest;
using envtest::TestBomb;
using envtest::TestPickup;
using envtest::TestUnit;
using Tolvar::GridObject;
using Tolvar::Obstacle;

constexpr Vector2Int NonValid = Tolvar::Constants::GridRelated::NonValidPos;

struct Marker : engine::Component {};

template <class T>
long Count(const std::vector<T*>& list, const T* item) {
    return std::count(list.begin(), list.end(), item);
}

class EnvironmentQueriesTest : public EnvironmentTest {
protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        env = MakeBoard({9, 9});
        UseTestKinds(env);
    }
    Obstacle* PutObstacle(Vector2Int cell, Vector2Int size = {1, 1}) {
        GridObject* object = Put(env, cell, size, true, "obstacle");
        object->gameObject().AddComponent<Tolvar::BigNumGenerator>();
        return object->gameObject().AddComponent<Obstacle>();
    }

    Tolvar::Environment* env = nullptr;
};

TEST_F(EnvironmentQueriesTest, RangeQueriesListAnObjectOncePerVisitOfItsCells) {
    Marker* centre = PutKind<Marker>(env, {4, 4});
    Marker* left = PutKind<Marker>(env, {2, 4});
    Marker* diagonal = PutKind<Marker>(env, {5, 5});
    Marker* big = PutKind<Marker>(env, {4, 1}, {2, 2});  // (4,1) (5,1) (4,2) (5,2)
    Put(env, {3, 4});                                      // no marker: not listed

    const auto cross = env->GetObjectsWithComponentInRange<Marker>({4, 4}, 2);
    ASSERT_TRUE(cross);
    EXPECT_EQ(Count(*cross, centre), 3);  // first, then on the row and on the column
    EXPECT_EQ(Count(*cross, left), 1);
    EXPECT_EQ(Count(*cross, diagonal), 0);
    EXPECT_EQ(Count(*cross, big), 1);  // only (4,2) lies on the cross
    EXPECT_EQ(cross->size(), 5u);
    // Centre first, then left to right along the row, then bottom to top up the column.
    EXPECT_EQ(*cross, (std::vector<Marker*>{centre, left, centre, big, centre}));

    const auto square = env->GetObjectsWithComponentInRange_Diagonal<Marker>({4, 4}, 2);
    ASSERT_TRUE(square);
    EXPECT_EQ(Count(*square, centre), 2);
    EXPECT_EQ(Count(*square, diagonal), 1);
    EXPECT_EQ(Count(*square, big), 2);  // (4,2) and (5,2)

    const auto wide = env->GetObjectsWithComponentInRange_Diagonal<Marker>({4, 4}, 3);
    EXPECT_EQ(Count(*wide, big), 4);

    const std::pair<int, long> centreOnly[] = {{0, 1}, {-3, 1}};
    for (const auto& [distance, times] : centreOnly) {
        EXPECT_EQ(Count(*env->GetObjectsWithComponentInRange<Marker>({4, 4}, distance), centre), times) << distance;
        EXPECT_EQ(env->GetObjectsWithComponentInRange_Diagonal<Marker>({4, 4}, distance)->size(), 1u) << distance;
    }
    // Absent, not empty, off the board; empty over an empty corner.
    EXPECT_FALSE(env->GetObjectsWithComponentInRange<Marker>({9, 0}, 2));
    EXPECT_FALSE(env->GetObjectsWithComponentInRange_Diagonal<Marker>({-1, 4}, 2));
    EXPECT_TRUE(env->GetObjectsWithComponentInRange<Marker>({8, 8}, 1)->empty());
    // A huge radius is the whole board, not an overflow.
    EXPECT_EQ(Count(*env->GetObjectsWithComponentInRange_Diagonal<Marker>({4, 4}, 2147483647), big), 4);
}

TEST_F(EnvironmentQueriesTest, ObstaclesAreReachableFromAFreeNeighbourOrAMovableOneNextToThem) {
    // A 2 x 2 obstacle in the corner with every neighbour taken by something a unit cannot use.
    Obstacle* big = PutObstacle({0, 0}, {2, 2});
    for (const Vector2Int cell : {Vector2Int{2, 0}, Vector2Int{2, 1}, Vector2Int{0, 2}, Vector2Int{1, 2}})
        Put(env, cell, {1, 1}, true);
    std::vector<Obstacle*> reached;
    env->GetNearestObstaclesWithComponentInRange<Obstacle>({0, 0}, 0, reached);
    EXPECT_TRUE(reached.empty());

    // The one free neighbour touches its last cell in footprint order (columns outer, rows
    // inner: (0,0) (0,1) (1,0) (1,1)): reachable from there on, so listed once.
    GridObject* gate = env->Grid2D()->GetGridObject({2, 1});
    ASSERT_TRUE(env->RemoveObjFromGrid(gate));
    env->GetNearestObstaclesWithComponentInRange<Obstacle>({0, 0}, 0, reached);
    EXPECT_EQ(reached, (std::vector<Obstacle*>{big}));

    // Every visit of one of its cells is an entry of its own: the centre, then the four cells.
    reached.clear();
    env->GetNearestObstaclesWithComponentInRange<Obstacle>({0, 0}, 1, reached);
    EXPECT_EQ(Count(reached, big), 5);

    // A unit next to a walled cell makes it reachable too (it can be swapped away), as do a
    // pickup or a bomb; a static neighbour does not.
    Obstacle* lone = PutObstacle({6, 6});
    for (const Vector2Int cell : {Vector2Int{5, 6}, Vector2Int{7, 6}, Vector2Int{6, 7}}) Put(env, cell, {1, 1}, true);
    GridObject* below = Put(env, {6, 5});
    std::vector<Obstacle*> walled;
    env->GetNearestObstaclesWithComponentInRange<Obstacle>({6, 6}, 0, walled);
    EXPECT_TRUE(walled.empty());
    for (int kind = 0; kind < 3; ++kind) {
        engine::Component* mark = nullptr;
        if (kind == 0) mark = below->gameObject().AddComponent<TestUnit>();
        if (kind == 1) mark = below->gameObject().AddComponent<TestPickup>();
        if (kind == 2) mark = below->gameObject().AddComponent<TestBomb>();
        walled.clear();
        env->GetNearestObstaclesWithComponentInRange<Obstacle>({6, 6}, 0, walled);
        EXPECT_EQ(walled, (std::vector<Obstacle*>{lone})) << kind;
        engine::DestroyImmediate(mark);
    }
    // The list is appended to, never cleared.
    std::vector<Obstacle*> kept{big};
    env->GetNearestObstaclesWithComponentInRange<Obstacle>({8, 8}, 0, kept);
    EXPECT_EQ(kept.size(), 1u);
}

TEST_F(EnvironmentQueriesTest, PlacingCellPrefersANearerPickupAndTheFreeCellOnATie) {
    // From (4,4), with the cells above and below taken, the nearest free cell is (3,4).
    for (const Vector2Int cell : {Vector2Int{4, 4}, Vector2Int{4, 5}, Vector2Int{4, 3}}) Put(env, cell);
    const Vector3 from = Centre(env, {4, 4});
    EXPECT_EQ(env->GetNearestCellObjectForPlacing(from, 2), (Vector2Int{3, 4}));

    // A pickup on the right, lying closer than one cell: it wins.
    TestPickup* pickup = PutKind<TestPickup>(env, {5, 4});
    pickup->transform().SetPosition(from + Vector3{0.6f, 0, 0});
    EXPECT_EQ(env->GetNearestCellObjectForPlacing(from, 2), (Vector2Int{5, 4}));

    // At exactly the free cell's distance, the free cell (listed first) wins.
    pickup->transform().SetPosition(Centre(env, {5, 4}));
    EXPECT_EQ(env->GetNearestCellObjectForPlacing(from, 2), (Vector2Int{3, 4}));

    // Off the board nothing is near; without pickups known to the board, only free cells count.
    EXPECT_EQ(env->GetNearestCellObjectForPlacing({40, 40, 0}, 3), NonValid);
    pickup->transform().SetPosition(from + Vector3{0.6f, 0, 0});
    env->Hooks.IsPickup = nullptr;
    EXPECT_EQ(env->GetNearestCellObjectForPlacing(from, 2), (Vector2Int{3, 4}));
}

TEST_F(EnvironmentQueriesTest, NearestObstacleIsTheNearestActiveOneOnTheCross) {
    Obstacle* far = PutObstacle({4, 7});
    Obstacle* big = PutObstacle({0, 4}, {2, 2});  // its (1,4) is three cells from (4,4)
    Obstacle* off = PutObstacle({5, 5});           // diagonal: not on the cross
    const Vector3 from = Centre(env, {4, 4});
    EXPECT_EQ(env->GetNearestObstacle(from, 4), big);
    EXPECT_EQ(env->GetNearestObstacle(from, 2), nullptr);

    big->gameObject().SetActive(false);
    EXPECT_EQ(env->GetNearestObstacle(from, 4), far);
    far->SetEnabled(false);
    EXPECT_EQ(env->GetNearestObstacle(from, 4), nullptr);
    EXPECT_EQ(env->GetNearestObstacle({-30, 0, 0}, 4), nullptr);
    (void)off;
}

TEST_F(EnvironmentQueriesTest, NearestObjectPointIsTheNearestCentreOfItsCells) {
    Put(env, {2, 2}, {2, 2});
    EXPECT_EQ(env->GetNearesObjectPoint(Centre(env, {2, 2}), Centre(env, {6, 6})), Centre(env, {3, 3}));
    EXPECT_EQ(env->GetNearesObjectPoint(Centre(env, {3, 3}), Centre(env, {0, 2})), Centre(env, {2, 2}));
    // Nothing there: the point itself.
    EXPECT_EQ(env->GetNearesObjectPoint(Centre(env, {7, 7}), Centre(env, {0, 0})), Centre(env, {7, 7}));
}

TEST_F(EnvironmentTest, TopRowFollowsTheLowestGatewayNotYetPassed) {
    auto* tall = MakeBoard({7, 30});
    std::vector<int> unpassed;
    tall->UpdateYLimit();  // no game mode: nothing changes
    EXPECT_EQ(tall->Grid2D()->GridLimits.w, 999);
    tall->Hooks.GetUnpassedGatewayRows = [&unpassed] { return unpassed; };

    const std::pair<std::vector<int>, float> cases[] = {{{20, 12}, 12}, {{20}, 20}, {{}, 999}};
    for (const auto& [rows, top] : cases) {
        unpassed = rows;
        tall->UpdateYLimit();
        EXPECT_EQ(tall->Grid2D()->GridLimits.w, top);
    }
    unpassed = {12, 20};
    tall->UpdateYLimit();
    EXPECT_TRUE(tall->Grid2D()->IsValidGridPos(0, 12));
    EXPECT_FALSE(tall->Grid2D()->IsValidGridPos(0, 13));
}

TEST_F(EnvironmentQueriesTest, OfflineSecondsAreCappedRoundedAndNeverNegative) {
    env->LastSaveTime = clock->UtcNow();
    const std::pair<double, int> cases[] = {
        {0, 0}, {2.5, 2}, {3.5, 4}, {29.4, 29}, {3 * 86400.0, 86400},
    };
    Tolvar::Configs::I().General->MaxOfflineSecondsProfit = 86400;
    for (const auto& [away, seconds] : cases) {
        clock->SetUtcNow(env->LastSaveTime.AddSeconds(away));
        EXPECT_EQ(env->OfflineSeconds(), seconds) << away;
    }
    // A clock set back before the last save.
    clock->SetUtcNow(env->LastSaveTime.AddSeconds(-3600));
    EXPECT_EQ(env->OfflineSeconds(), 0);
    // Years away under a huge cap stay within an int.
    Tolvar::Configs::I().General->MaxOfflineSecondsProfit = 1e300;
    clock->SetUtcNow(env->LastSaveTime.AddDays(365.0 * 200));
    EXPECT_EQ(env->OfflineSeconds(), 2147483647);
    // No settings, no offline time.
    Tolvar::Configs::I().General.reset();
    EXPECT_EQ(env->OfflineSeconds(), 0);
}

}  // namespace
