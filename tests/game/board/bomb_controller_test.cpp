/*
 * Bombs are placed on a grid board, dragged and dropped, and the cells, the registered list, the
 * pool and the error log are compared afterwards. A lift takes the bomb out of its cell; what lies
 * under the drop decides whether it blasts an obstacle, merges with an equal bomb, swaps places or
 * has to look for a free cell. Used-up bombs return to the pool and leave the list, and their
 * level is reset. Spawning uses the same list and a similar search for a free cell. Most tests end
 * by checking the number of logged errors, so a right result reached through an error path still
 * fails.
 */
#include "game/board/bomb_controller.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "framework/pool/pool_object.h"
#include "engine/ui/text.h"
#include "game/board/big_num_generator.h"
#include "game/board/big_num_pickup.h"
#include "game/board/bomb.h"
#include "game/board/pickup_fixture.h"
#include "game/interface/grid_cell_indication.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Vector2Int;
using pickuptest::PickupBoardTest;
using Tolvar::Bomb;
using Tolvar::Obstacle;
using Tolvar::Unit;

class BombTest : public PickupBoardTest {
protected:
    // The list can be null, which counts as no bombs.
    int Registered() const { return bombs->Bombs() ? static_cast<int>(bombs->Bombs()->size()) : 0; }
    // Reads -1 for an obstacle with no process, and 0 or more for one that is paused or running.
    float Progress(const Obstacle* O) const { return O->BNGen->ProgressPercent; }
    // Pooled objects of a tag out in the level now.
    static int Shown(const std::string& name) {
        int count = 0;
        // Goes by the object's name, so the argument has to match the name of the pooled object
        // exactly. Objects lying in the pool must not be counted.
        for (const auto* pooled : engine::FindObjectsOfType<ZarnPlugin::PoolObject>())
            count += pooled->gameObject().name == name ? 1 : 0;
        return count;
    }
    // Also used on a bomb that has already gone back to the pool. The bomb must have a Text child,
    // since the result is used directly.
    static std::string Label(const Bomb* B) {
        return B->GetComponentInChildren<engine::Text>(true)->text;
    }
};

// ---- Seconds blasted ----

TEST_F(BombTest, SecondsBlastedFollowTheLevelRatioToItsPowerTimesTheDuration) {
    MakeLevel({7, 7});
    struct FCase {
        int BombLvl, ObstacleLvl;
        float Pow, Duration;
        int Seconds;
    };
    // The result is (bomb level / obstacle level)^Pow * Duration, rounded and capped at INT_MAX.
    // For the first row (2/4)^2 * 100 = 25. Halves: 1.5 * 61 = 91.5 goes to 92, while 2.5 goes to
    // 2 and 36.5 to 36. The level-1000 row reaches 10^11, and 5^14 exceeds INT_MAX even at equal
    // levels.
    const FCase cases[] = {
        {2, 4, 2, 100, 25},   {3, 2, 1, 61, 92},        {5, 2, 1, 1, 2},      // halves go to even
        {4, 4, 7, 37.5f, 38}, {4, 4, 0.3f, 36.5f, 36},  {9, 9, 3, 100, 100},  // equal levels: the duration
        {1000, 1, 3, 100, INT_MAX},  // far past the 32-bit range
        {14, 14, 3, 6103515625.f, INT_MAX},  // a level-14 obstacle lasts 5^14 s
    };
    Tolvar::Obstacle* O = PutObstacle({3, 3});
    Bomb* B = PutRealBomb({0, 0}, 1);
    for (const FCase& c : cases) {
        // The power sits in the shared configuration, not on the bomb, so it has to be written
        // before the call that reads it.
        configs->UOInteraction->BombPowCoef = c.Pow;
        B->Lvl = c.BombLvl;
        O->Lvl = c.ObstacleLvl;
        O->BNGen->Duration = c.Duration;
        EXPECT_EQ(bombs->GetSkipTimeAmountInSeconds(B, O), c.Seconds) << c.BombLvl << "/" << c.ObstacleLvl;
    }
    // Checked before the null calls, which log one error each and return 1.
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
    EXPECT_EQ(bombs->GetSkipTimeAmountInSeconds(nullptr, O), 1);
    EXPECT_EQ(bombs->GetSkipTimeAmountInSeconds(B, nullptr), 1);
    EXPECT_EQ(log->Count(LogLevel::Error, "Something went wrong here!"), 2);
}

// ---- Blasts ----

TEST_F(BombTest, ABlastOnAnIdleObstacleAddsItsWorkAndLeavesItPaused) {
    MakeLevel({7, 7});
    Obstacle* O = PutObstacle({3, 3}, 2);  // 25 s of work
    BeginPlay();
    Bomb* B = PutRealBomb({0, 0}, 1);      // (1/2)^3 of 25 s: 3 s
    DragBomb(B, {3, 3});
    // No unit works here, so the blast must add its seconds without leaving the process running.
    EXPECT_FALSE(O->bProcessRunning);
    // (1/2)^3 * 25 is 3.125, rounded to 3 whole seconds before it is added; the unrounded value
    // would give 0.125 instead of 0.12.
    EXPECT_NEAR(Progress(O), 3.f / 25.f, 1e-4f);
    EXPECT_EQ(Shown("VFX_Explosion"), 1);
    Advance(2);
    EXPECT_NEAR(Progress(O), 3.f / 25.f, 1e-4f);  // stays paused
    EXPECT_TRUE(InPool(B));
    EXPECT_EQ(B->Lvl, 1);
    // The used bomb leaves the list as well as the board, while the obstacle keeps its cell.
    EXPECT_EQ(Registered(), 0);
    EXPECT_EQ(At({0, 0}), nullptr);
    EXPECT_EQ(At({3, 3}), &O->gameObject());
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(BombTest, ABlastOnARunningObstacleAddsItsWorkAndItKeepsRunning) {
    MakeLevel({7, 7});
    Obstacle* O = PutObstacle({3, 3}, 2);
    BeginPlay();
    Unit* worker = PutUnit({3, 2}, 1);
    // Puts the unit to work, which sets the process running before the bomb arrives.
    O->OnNewUnit(worker, 0);
    Bomb* B = PutRealBomb({0, 0}, 1);
    DragBomb(B, {3, 3});
    EXPECT_TRUE(O->bProcessRunning);
    EXPECT_NEAR(Progress(O), 3.f / 25.f, 1e-3f);
    // One more second of the unit's own work brings 3 to 4 of 25: the blast added to the running
    // process without pausing it.
    Advance(1);
    EXPECT_NEAR(Progress(O), 4.f / 25.f, 2e-3f);
    EXPECT_EQ(worker->WorkingOnIt(), O);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(BombTest, ABlastThatFinishesTheObstacleRemovesItCleanlyAndReturnsTheBomb) {
    MakeLevel({7, 7});
    Obstacle* O = PutObstacle({3, 3}, 2);
    O->SpawnOnDestroy = "BigNumPickup";
    BeginPlay();
    std::vector<Obstacle*> removed;
    // Recorded as a list so that a second removal of the same obstacle would show; exactly one is
    // expected.
    obstacles->EventOnObstacleRemove.Add([&](Obstacle* gone) { removed.push_back(gone); });
    Bomb* B = PutRealBomb({0, 0}, 2);  // the whole 25 s
    DragBomb(B, {3, 3});
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0], O);
    // Accepts a null list as well as an empty one.
    EXPECT_FALSE(obstacles->AllObstacles && !obstacles->AllObstacles->empty());
    // The reward stands in the obstacle's former cell, so clearing that cell must not come after
    // the reward is placed.
    GameObject* reward = At({3, 3});
    ASSERT_NE(reward, nullptr);
    EXPECT_NE(reward->GetComponent<Tolvar::BigNumPickup>(), nullptr);
    EXPECT_TRUE(InPool(B));
    EXPECT_EQ(Registered(), 0);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(BombTest, AnObstacleOutOfReachWhenTheDragBeganIsNotBlasted) {
    // Far: 21 rows up from the bomb. Enclosed: walled in on all four sides.
    MakeLevel({7, 25});
    Obstacle* far = PutObstacle({0, 21}, 1);
    Obstacle* shut = PutObstacle({4, 4}, 1);
    for (Vector2Int wall : {Vector2Int{3, 4}, Vector2Int{5, 4}, Vector2Int{4, 3}, Vector2Int{4, 5}}) PutStatic(wall);
    BeginPlay();

    Bomb* B = PutRealBomb({0, 0}, 5);
    DragBomb(B, {0, 21});
    EXPECT_EQ(Progress(far), -1.f);
    // A finished process reads -1 too, and a level-5 bomb would finish a level-1 obstacle. The
    // bomb staying out of the pool is what tells that no blast happened.
    EXPECT_FALSE(InPool(B));
    const Vector2Int landed = CellOf(B);
    EXPECT_EQ(At(landed), &B->gameObject());
    EXPECT_LE(std::abs(landed.x - 0) + std::abs(landed.y - 21), 1);  // a free cell next to the drop

    DragBomb(B, {4, 4});
    EXPECT_EQ(Progress(shut), -1.f);
    EXPECT_EQ(CellOf(B), landed);  // no free cell beside the walls: back where it was
    EXPECT_EQ(At(landed), &B->gameObject());
    EXPECT_EQ(Registered(), 1);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(BombTest, ABombThatCannotLandWritesOverNothingTakenFromItsCellMeanwhile) {
    MakeLevel({7, 7});
    PutStatic({2, 2}, {3, 3});  // a building whose middle has no free cell within one
    BeginPlay();
    struct Case {
        const char* what;
        Vector2Int home;
        // Run by DragBomb while the bomb is in the air, when its home cell is empty; returns the
        // object that now holds that cell.
        std::function<GameObject*(Vector2Int)> take;
    };
    // The homes are three different corners because bombs and takers from earlier rows stay on the
    // board.
    const Case cases[] = {
        {"an egg bought meanwhile", {0, 0}, [this](Vector2Int c) { return &PutEgg(c, 1)->gameObject(); }},
        {"a gift dropped there", {6, 6},
         [this](Vector2Int c) { return &PutPickup<Tolvar::Pickup>("GiftPickup", c)->gameObject(); }},
        {"a unit bought there", {0, 6}, [this](Vector2Int c) { return &PutUnit(c, 1)->gameObject(); }},
    };
    for (const Case& c : cases) {
        Bomb* B = PutRealBomb(c.home, 2);
        GameObject* taker = nullptr;
        DragBomb(B, {3, 3}, [&] { taker = c.take(c.home); });
        EXPECT_EQ(At(c.home), taker) << c.what;
        const Vector2Int landed = CellOf(B);
        EXPECT_EQ(At(landed), &B->gameObject()) << c.what;
        // Exactly 1 and not merely at most 1: the home cell is taken, so the bomb has to stand in
        // one of the cells around it, diagonals included.
        EXPECT_EQ(std::max(std::abs(landed.x - c.home.x), std::abs(landed.y - c.home.y)), 1) << c.what;
    }
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(BombTest, ABombThatCannotLandOnAFullBoardStaysOffItWithOneError) {
    MakeLevel({3, 3});
    Bomb* B = PutRealBomb({0, 0}, 2);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            if (x + y > 0) PutStatic({x, y});
    BeginPlay();
    Tolvar::UnitPickup* egg = nullptr;
    // The egg takes the ninth and last cell during the drag, so neither the drop point, the home
    // nor a neighbour is free.
    DragBomb(B, {1, 1}, [&] { egg = PutEgg({0, 0}, 1); });
    EXPECT_EQ(At({0, 0}), &egg->gameObject());
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) EXPECT_NE(At({x, y}), &B->gameObject()) << x << "," << y;
    // The bomb is in no cell, yet it stays registered and is not handed back to the pool.
    EXPECT_EQ(Registered(), 1);
    // One error in total, so the search for a cell must not report its failed attempts separately.
    EXPECT_EQ(log->Count(LogLevel::Error), 1);
    EXPECT_EQ(log->Count(LogLevel::Error, "Unable to reset the pos for obj!"), 1);
}

// ---- Merges, swaps, markers ----

TEST_F(BombTest, TwoBombsOfALevelMergeIntoOneOfTheNext) {
    MakeLevel({7, 7});
    Bomb* target = PutRealBomb({4, 4}, 2);
    Bomb* moving = PutRealBomb({0, 0}, 2);
    // Level 4 matches neither the two bombs before the merge nor the level 3 that comes out of it,
    // so it can serve for the swap afterwards.
    Bomb* other = PutRealBomb({1, 0}, 4);
    std::vector<Bomb*> updated, removed;
    bombs->EventOnUnitUpdate.Add([&](Bomb* B) { updated.push_back(B); });
    bombs->EventOnUnitRemove.Add([&](Bomb* B) { removed.push_back(B); });

    DragBomb(moving, {4, 4});
    EXPECT_EQ(target->Lvl, 3);
    EXPECT_EQ(Label(target), "3");
    EXPECT_TRUE(InPool(moving));
    // The pooled bomb is set back to level 1 and its label redrawn, so its next use doesn't start
    // with the old level.
    EXPECT_EQ(moving->Lvl, 1);
    EXPECT_EQ(Label(moving), "1");
    // The merge raises one update for the bomb that stays and one removal for the one that goes;
    // the untouched third bomb appears in neither list.
    EXPECT_EQ(updated, std::vector<Bomb*>{target});
    EXPECT_EQ(removed, std::vector<Bomb*>{moving});
    EXPECT_EQ(Registered(), 2);
    EXPECT_EQ(At({0, 0}), nullptr);
    EXPECT_EQ(Shown("VFX_UnitMerge"), 1);

    // Of another level: they swap.
    DragBomb(other, {4, 4});
    EXPECT_EQ(At({4, 4}), &other->gameObject());
    EXPECT_EQ(At({1, 0}), &target->gameObject());
    EXPECT_EQ(target->Lvl, 3);
    EXPECT_EQ(other->Lvl, 4);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(BombTest, ABombSwapsWithUnitsAndLeavesTheirWorkAlone) {
    MakeLevel({7, 7});
    Obstacle* O = PutObstacle({3, 3}, 3);
    // Borders the bomb's home {0, 0}, where the swap will put the idle unit. A swap that sent
    // units to work would start this obstacle.
    Obstacle* nearHome = PutObstacle({1, 0}, 3);
    BeginPlay();
    Unit* idle = PutUnit({3, 2}, 1);  // next to an obstacle, idle
    Unit* worker = PutUnit({4, 3}, 1);
    O->OnNewUnit(worker, 0);

    Bomb* B = PutRealBomb({0, 0}, 1);
    DragBomb(B, {3, 2});
    EXPECT_EQ(At({3, 2}), &B->gameObject());
    EXPECT_EQ(UnitAt({0, 0}), idle);
    EXPECT_EQ(idle->WorkingOnIt(), nullptr);  // not sent to work, though next to one
    EXPECT_EQ(Progress(nearHome), -1.f);

    DragBomb(B, {4, 3});
    EXPECT_EQ(At({4, 3}), &B->gameObject());
    EXPECT_EQ(UnitAt({3, 2}), worker);
    // The bomb came from {3, 2}, which also borders the obstacle at {3, 3}, so the worker still
    // has its work within reach after the swap.
    EXPECT_EQ(worker->WorkingOnIt(), O);  // works on from the bomb's old cell
    EXPECT_TRUE(O->bProcessRunning);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(BombTest, ALiftedBombMarksItsPartnersAndTheObstaclesInReachUntilItIsDropped) {
    MakeLevel({7, 7});
    PutObstacle({3, 3}, 1);
    PutObstacle({5, 5}, 1, {2, 2});
    BeginPlay();
    PutRealBomb({6, 0}, 2);
    PutRealBomb({0, 6}, 1);
    Bomb* B = PutRealBomb({0, 0}, 2);
    auto* drag = B->GetComponent<Tolvar::DragAndDrop>();
    // The drag event is raised by hand, because DragBomb would go on to the drop and the markers
    // could not be looked at in between.
    drag->EventOnDragNDrop.Raise(&B->gameObject(), Tolvar::DragAndDrop::EDragEvent::START);
    ASSERT_TRUE(bombs->MergeIndications);
    std::vector<std::pair<Tolvar::GridCellIndication::EState, int>> shown;
    for (const auto& marker : *bombs->MergeIndications) shown.emplace_back(marker->CurrentState, 0);
    // One bomb of level 2; the big obstacle once per cell it can be reached from.
    ASSERT_TRUE(bombs->ObstacleToDestroy);
    // One marker for the other level-2 bomb, none for the level-1 bomb, and one for each entry in
    // ObstacleToDestroy. The merge marker comes first in the list.
    EXPECT_EQ(bombs->MergeIndications->size(), 1 + bombs->ObstacleToDestroy->size());
    EXPECT_EQ(shown.front().first, Tolvar::GridCellIndication::EState::MERGE);
    EXPECT_GE(bombs->ObstacleToDestroy->size(), 2u);
    EXPECT_EQ(At({0, 0}), nullptr);  // lifted

    // The position has to be set before END is raised, as the drop cell is taken from where the
    // bomb then is.
    B->transform().SetPosition(Centre({2, 0}));
    drag->EventOnDragNDrop.Raise(&B->gameObject(), Tolvar::DragAndDrop::EDragEvent::END);
    EXPECT_TRUE(bombs->MergeIndications->empty());
    // Emptying the list isn't enough: the marker objects themselves must be gone from the level.
    EXPECT_EQ(Shown("GridCellIndication"), 0);
    EXPECT_EQ(At({2, 0}), &B->gameObject());
}

// ---- Spawning ----

TEST_F(BombTest, ASpawnedBombStandsNearThePointAtItsLevel) {
    MakeLevel({7, 7});
    std::vector<Bomb*> added;
    bombs->EventOnUnitAdd.Add([&](Bomb* B) { added.push_back(B); });
    // Blocks the very cell asked for, so the spawn has to choose one of the eight around it.
    PutStatic({2, 2});
    bombs->SpawnNewBombInternal(4, Centre({2, 2}));
    ASSERT_EQ(added.size(), 1u);
    Bomb* B = added[0];
    EXPECT_EQ(B->Lvl, 4);
    EXPECT_EQ(Label(B), "4");
    const Vector2Int cell = CellOf(B);
    EXPECT_LE(std::max(std::abs(cell.x - 2), std::abs(cell.y - 2)), 1);
    EXPECT_EQ(At(cell), &B->gameObject());
    EXPECT_EQ(B->transform().parent(), env->UnitsContainer.Get());
    EXPECT_EQ(Registered(), 1);
}

TEST_F(BombTest, ABombSpawnedOnAFullBoardIsLostToThePool) {
    MakeLevel({2, 2});
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y) PutStatic({x, y});
    bombs->SpawnNewBombInternal(2, Centre({0, 0}));
    EXPECT_EQ(log->Count(LogLevel::Error, "Destroy object!"), 1);
    // The bomb that found no cell is neither registered nor left out in the level; the logged
    // error is its only trace.
    EXPECT_EQ(Registered(), 0);
    EXPECT_EQ(Shown("Bomb"), 0);
}

}  // namespace
