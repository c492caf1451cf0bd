/*
 * Follows a new unit from purchase or grant to hatching. The controller works out a price and
 * level, finds a free cell near the forge, puts an egg there and flies it in from the button;
 * picking the egg up replaces it with a unit on the same cell. Eggs wait in the controller's list
 * of future units and count toward the total just as units do. The tests compare money, purchase
 * counters, that list, the grid and the log, because a refused or failed step must leave all of
 * them untouched.
 */
#include "game/board/unit_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/extension_methods.h"
#include "framework/locale/locale.h"
#include "framework/ui/click_listener.h"
#include "game/board/unit_fixture.h"
#include "support/math_print.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Vector2Int;
using engine::Vector3;
using Tolvar::Unit;
using Tolvar::UnitPickup;
using unittest::UnitBoardTest;

class UnitSpawnTest : public UnitBoardTest {
protected:
    void Make(Vector2Int size, Vector2Int forge = {2, 0}) {
        MakeBoard(size);
        // The default forge at (2, 0) makes the egg scan begin in row 2, which is why so many
        // tests expect the first egg at (1, 2).
        controller->GetForgeGridPos = [forge] { return forge; };
        controller->EventOnUnitAdd.Add([this](Unit* U) { added.push_back(U); });
        BeginPlay();
    }
    // Reads the raw list size, so an entry left behind by an egg that is gone would show up here.
    [[nodiscard]] int Eggs() const { return controller->FutureUnits ? static_cast<int>(controller->FutureUnits->size()) : 0; }
    [[nodiscard]] UnitPickup* LastEgg() const { return controller->FutureUnits->back().Get(); }
    [[nodiscard]] Vector2Int Bought() const { return state->TotalSpawnedUnitsAndLvl; }

    std::vector<Unit*> added;
};

// ---- Buying ----

TEST_F(UnitSpawnTest, BuyingChargesTheNextPriceAndMakesAnEggUntilTheLimit) {
    Make({7, 9});
    GiveSoft("1000");

    controller->SpawnUnitSpawner();
    EXPECT_EQ(Soft(), "992");  // 8 × 4^0
    ASSERT_EQ(Eggs(), 1);
    EXPECT_EQ(CellOf(LastEgg()), Vector2Int(1, 2));  // two rows above the forge, from the left
    EXPECT_EQ(LastEgg()->UnitLevel, 1);
    EXPECT_EQ(LastEgg()->transform().parent(), env->PickupsContainer.Get());
    EXPECT_EQ(Bought(), Vector2Int(1, 1));
    EXPECT_EQ(state->UnitsInGame.x, 1);
    // A new egg is announced with a null unit, so listeners of this event must cope with null.
    EXPECT_EQ(added, std::vector<Unit*>{nullptr});

    controller->SpawnUnitSpawner();
    EXPECT_EQ(Soft(), "960");  // 8 × 4^1
    EXPECT_EQ(CellOf(LastEgg()), Vector2Int(2, 2));
    EXPECT_EQ(controller->UnitsCount(), 2);

    // At the limit: the toast, nothing taken, no egg.
    state->UnitsInGame.x = 10;
    controller->SpawnUnitSpawner();
    EXPECT_EQ(toasts, std::vector<std::string>{ZarnPlugin::Locale::GetText("SID_FULL_UNITS")});
    EXPECT_EQ(Soft(), "960");
    EXPECT_EQ(Eggs(), 2);

    // Too little money: silently nothing (the price is now 8 × 4^2 = 128).
    state->UnitsInGame.x = 2;
    // One below the price of 128, so this pins the edge of the affordability check.
    state->BNums->Get("SOFT")->Amount = 127;
    controller->SpawnUnitSpawner();
    EXPECT_EQ(Soft(), "127");
    EXPECT_EQ(Eggs(), 2);
    EXPECT_EQ(toasts.size(), 1u);
    EXPECT_EQ(Bought(), Vector2Int(2, 1));
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(UnitSpawnTest, TheEighthPurchaseRaisesTheLevelOfTheNextOne) {
    Make({7, 9});
    GiveSoft("1000000");
    for (int i = 0; i < 8; ++i) controller->SpawnUnitSpawner();
    ASSERT_EQ(Eggs(), 8);
    // The pair holds the number of purchases and the level the next one will have; the eighth
    // purchase moves the second value from 1 to 2.
    EXPECT_EQ(Bought(), Vector2Int(8, 2));
    for (const auto& egg : *controller->FutureUnits) EXPECT_EQ(egg->UnitLevel, 1);  // made before the rise
    // 8 × (4^0 + ... + 4^7) = 174760
    EXPECT_EQ(Soft(), std::to_string(1000000 - 174760));
    controller->SpawnUnitSpawner();
    EXPECT_EQ(LastEgg()->UnitLevel, 2);
}

TEST_F(UnitSpawnTest, APurchaseWithNoCellForTheEggIsNotCharged) {
    Make({5, 5});
    PutStatic({0, 0}, {5, 5});  // nothing free anywhere
    GiveSoft("100");
    controller->SpawnUnitSpawner();
    // Money, purchase count, units in game and the add event must all stay as they were, so the
    // cell has to be found before anything is charged or announced.
    EXPECT_EQ(Soft(), "100");
    EXPECT_EQ(Eggs(), 0);
    EXPECT_EQ(Bought(), Vector2Int(0, 1));
    EXPECT_EQ(state->UnitsInGame.x, 0);
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(log->Count(LogLevel::Error, "Destroy object!"), 1);
    EXPECT_EQ(log->Count(LogLevel::Error, "Unable to find spawn pos for unit!"), 1);
    // The egg went back: the next purchase finds one.
    EXPECT_EQ(ZarnPlugin::TheObjectPool::I().PoolDict.at("UnitPickup").ObjectsInUse.size(), 8u);
    int inUse = 0;
    // The list keeps its slots when objects go back, so its size says nothing about use and the
    // filled slots have to be counted.
    for (const auto& used : ZarnPlugin::TheObjectPool::I().PoolDict.at("UnitPickup").ObjectsInUse)
        if (used) ++inUse;
    EXPECT_EQ(inUse, 0);
}

TEST_F(UnitSpawnTest, FreeEggsIgnoreTheLimitOnlyWhenGrantedOneAtATime) {
    Make({7, 9});
    state->UnitsInGame.x = 10;
    EXPECT_TRUE(controller->SpawnFreeUnitSpawner(4));
    ASSERT_EQ(Eggs(), 1);
    EXPECT_EQ(LastEgg()->UnitLevel, 4);
    EXPECT_EQ(state->UnitsInGame.x, 11);
    EXPECT_EQ(Bought(), Vector2Int(0, 1));  // not a purchase
    // Level 0 is raised to 1, the lowest level an egg can have.
    EXPECT_TRUE(controller->SpawnFreeUnitSpawner(0));
    EXPECT_EQ(LastEgg()->UnitLevel, 1);

    // With 12 units in game the batch grant is refused outright with one toast, unlike the single
    // grants above, which went past 10.
    controller->SpawnFreeUnitSpawnerWithAmount(3);
    EXPECT_EQ(Eggs(), 2);
    EXPECT_EQ(toasts.size(), 1u);

    state->UnitsInGame.x = 8;  // room for two of three
    controller->SpawnFreeUnitSpawnerWithAmount(3);
    // Starting from 8, two eggs bring the count to 10; the third is refused and adds the second
    // toast.
    EXPECT_EQ(Eggs(), 4);
    EXPECT_EQ(toasts.size(), 2u);
}

// ---- The free egg's level ----

TEST_F(UnitSpawnTest, AFreeEggCompletesTheFirstPairLeftOpen) {
    Make({16, 16});
    struct Case {
        int nextBought;
        std::vector<int> units;
        std::vector<int> eggs;
        int level;
    };
    // Expected levels follow from merging equal pairs upwards from level 1 and taking the lowest
    // level left with an odd one out. With a next bought level of 5, finding none up to level 3
    // gives 3. For example {2, 2, 3, 4} merges the 2s into a 3, that with the 3 into a 4 and so
    // on, leaving nothing open, so the answer is 3.
    const Case cases[] = {
        {5, {2, 3, 3}, {}, 2},
        {5, {2, 2, 3, 4}, {}, 3},
        {5, {3, 4}, {}, 3},
        {5, {4, 4, 5}, {}, 3},
        {5, {6}, {}, 3},
        {5, {}, {}, 3},
        {5, {}, {1}, 1},
        {3, {2, 3, 3}, {}, 1},  // the next bought level is 3: every free egg is level 1
        {1, {5, 5}, {}, 1},
        {5, {1, 1, 3}, {}, 2},      // the two 1s make a 2 that has no partner
        {5, {2, 3}, {2}, 3},        // an egg counts like a unit
        {5, {1, 3}, {7}, 1},
        {9, {2, 2, 2, 2, 6, 6}, {}, 4},  // four 2s: a 3, then a 4 with nothing to pair it
    };
    int row = 0;
    for (const Case& c : cases) {
        state->TotalSpawnedUnitsAndLvl.y = c.nextBought;
        int column = 0;
        std::vector<Unit*> units;
        for (int level : c.units) units.push_back(PutUnit({column++, row}, level));
        // Eggs of the previous case leave the list here but stay on the grid, which is why every
        // case uses a row of its own.
        controller->FutureUnits->clear();
        for (int level : c.eggs) controller->FutureUnits->emplace_back(PutEgg({column++, row}, level));
        EXPECT_EQ(controller->GetUnitLvl(), c.level) << "case on row " << row;
        for (Unit* U : units) {
            // Units must leave the controller as well as the grid, or they would be counted in the
            // next case's pairs.
            env->RemoveObjFromGrid(&U->gameObject());
            controller->RemoveUnit(U);
        }
        ++row;
    }
}

TEST_F(UnitSpawnTest, FreeEggsMadeTogetherEachCountTheOnesBefore) {
    Make({7, 9});
    state->TotalSpawnedUnitsAndLvl.y = 5;
    PutUnit({0, 8}, 2);
    PutUnit({1, 8}, 3);
    PutUnit({2, 8}, 3);
    controller->SpawnFreeUnitSpawnerWithAmount(3);
    ASSERT_EQ(Eggs(), 3);
    std::vector<int> levels;
    for (const auto& egg : *controller->FutureUnits) levels.push_back(egg->UnitLevel);
    // The single 2 gives a first egg of 2. That pair makes a third 3, so one 3 is left over and
    // the second egg is 3. Now four 3s merge all the way up with nothing open, and the third egg
    // falls back to 3.
    EXPECT_EQ(levels, (std::vector<int>{2, 3, 3}));
}

TEST_F(UnitSpawnTest, LevelRangeOnTheMapCountsUnitsOnly) {
    Make({7, 9});
    // With no units at all both ends of the range are 1.
    EXPECT_EQ(controller->GetMinMaxUnitLevelOnTheMap(), Vector2Int(1, 1));
    controller->FutureUnits->emplace_back(PutEgg({0, 0}, 9));
    PutUnit({1, 0}, 4);
    PutUnit({2, 0}, 7);
    PutUnit({3, 0}, 2);
    EXPECT_EQ(controller->GetMinMaxUnitLevelOnTheMap(), Vector2Int(2, 7));
}

// ---- The egg's cell ----

TEST_F(UnitSpawnTest, TheEggCellIsScannedUpFromTwoRowsAboveTheForgeThenDown) {
    struct Case {
        const char* what;
        Vector2Int size;
        Vector2Int forge;
        std::vector<Vector2Int> taken;
        Vector2Int cell;  // (-1, -1): none
    };
    // On a 5 by 5 board only columns 1 to 3 are used. From a forge in row 0 the scan tries rows 2
    // and 3, then goes down to row 1. A forge in row 3 would start at row 5, outside the board, so
    // the scan begins in the top row, 4, and works down.
    const Case cases[] = {
        {"first free of row 2", {5, 5}, {0, 0}, {}, {1, 2}},
        {"left to right", {5, 5}, {0, 0}, {{1, 2}, {2, 2}}, {3, 2}},
        {"row full: up", {5, 5}, {0, 0}, {{1, 2}, {2, 2}, {3, 2}}, {1, 3}},
        {"never the top row going up: down", {5, 5}, {0, 0}, {{1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}, {1, 1}},
        {"never the edge columns or row 0", {5, 5}, {0, 0},
         {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}, {-1, -1}},
        {"a high forge starts down from the top row", {5, 5}, {1, 3}, {}, {1, 4}},
        {"a forge far above the board", {5, 5}, {1, 900}, {{1, 4}}, {2, 4}},
        {"a board too narrow", {2, 6}, {0, 0}, {}, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeBoard(c.size);
        controller->GetForgeGridPos = [forge = c.forge] { return forge; };
        for (Vector2Int cell : c.taken) PutStatic(cell);
        // Drops whatever the setup logged, so the counts below belong to the search alone.
        log->Clear();
        const Vector3 at = controller->GetNewUnitSpawnPos();
        if (c.cell == Vector2Int(-1, -1)) {
            // A failed search returns the zero vector, which could also be a real position, so the
            // logged error is what tells the two apart.
            EXPECT_EQ(at, Vector3(0, 0, 0));
            EXPECT_EQ(log->Count(LogLevel::Error, "Unable to find spawn pos for unit!"), 1);
        } else {
            EXPECT_EQ(at, Centre(c.cell));
            EXPECT_EQ(log->Count(LogLevel::Error), 0);
        }
        // Each case builds a board of its own, so the world, the pool and the configs are torn
        // down to keep objects and cached state out of the next one.
        engine::World::DestroyAll();
        ZarnPlugin::TheObjectPool::Destroy(true);
        Tolvar::Configs::Destroy(true);
    }
}

TEST_F(UnitSpawnTest, WithoutAForgeTheScanStartsAtRowTwo) {
    Make({6, 6});
    controller->GetForgeGridPos = nullptr;
    EXPECT_EQ(controller->GetNewUnitSpawnPos(), Centre({1, 2}));
}

// ---- Flight and hatching ----

TEST_F(UnitSpawnTest, TheEggFliesFromTheButtonToItsCellAndHatchesWhereItLies) {
    Make({7, 9});
    GiveSoft("100");
    controller->SpawnUnitSpawner();
    UnitPickup* egg = LastEgg();
    const Vector3 cell = Centre({1, 2});
    // The grid entry is made at once, although the visible egg is still at the button, so no other
    // egg can be given the same cell during the flight.
    EXPECT_EQ(At({1, 2}), &egg->gameObject());  // on its cell while it flies
    EXPECT_EQ(egg->transform().position(), controller->UnitSpawnerPickupInitialLocation->position());

    Advance(0.2);
    const Vector3 midFlight = egg->transform().position();
    // Being well away from both ends proves that the egg is really travelling and has not jumped
    // straight to its cell.
    EXPECT_GT((midFlight - cell).magnitude(), 0.5f);
    EXPECT_GT((midFlight - controller->UnitSpawnerPickupInitialLocation->position()).magnitude(), 0.5f);

    // Tapped in the air: the unit hatches on the egg's cell, and the flight stops.
    added.clear();
    egg->PickMeUp();
    Unit* hatched = UnitAt({1, 2});
    ASSERT_NE(hatched, nullptr);
    EXPECT_EQ(hatched->transform().position(), cell);
    EXPECT_EQ(hatched->Lvl, 1);
    EXPECT_EQ(hatched->transform().parent(), env->UnitsContainer.Get());
    EXPECT_EQ(added, std::vector<Unit*>{hatched});
    EXPECT_EQ(Eggs(), 0);
    EXPECT_EQ(controller->UnitsCount(), 1);
    EXPECT_FALSE(egg->gameObject().activeSelf());
    const Vector3 pooledAt = egg->transform().position();
    // Long enough for the flight to have ended; a movement still running would drag the pooled egg
    // away from where it was returned.
    Advance(1);
    EXPECT_EQ(egg->transform().position(), pooledAt);
    EXPECT_EQ(hatched->transform().position(), cell);
    EXPECT_EQ(hatched->WorkingOnIt(), nullptr);
    ASSERT_TRUE(hatched->CurrentVisual);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(UnitSpawnTest, ALandedEggRestsOnItsCellAndATapHatchesIt) {
    Make({7, 9});
    controller->SpawnFreeUnitSpawner(3);
    UnitPickup* egg = LastEgg();
    Advance(1);
    EXPECT_EQ(egg->transform().position(), Centre(CellOf(egg)));
    engine::PointerEventData tap;
    // Goes through the click listener, so this also covers the link from a tap to the pickup.
    egg->GetComponent<ZarnPlugin::ClickListener>()->OnPointerClick(tap);
    Unit* hatched = UnitAt({1, 2});
    ASSERT_NE(hatched, nullptr);
    EXPECT_EQ(hatched->Lvl, 3);
}

TEST_F(UnitSpawnTest, AnEggFromAnObstacleHatchesThoughItWasNeverListed) {
    Make({7, 9});
    // This egg is placed directly on the board and is not in the list of future units, so hatching
    // must not depend on finding it there.
    UnitPickup* egg = PutEgg({4, 4}, 2);
    egg->PickMeUp();
    Unit* hatched = UnitAt({4, 4});
    ASSERT_NE(hatched, nullptr);
    EXPECT_EQ(hatched->Lvl, 2);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(UnitSpawnTest, RegistrationIsOncePerUnit) {
    Make({7, 9});
    Unit* U = PutUnit({3, 3}, 1);
    // The fixture has already registered this unit. Registering again still reports success, but
    // must add neither a second list entry nor a second drag handler, which would handle each drop
    // twice.
    EXPECT_TRUE(controller->OnNewUnit(U));
    EXPECT_FALSE(controller->OnNewUnit(nullptr));
    EXPECT_EQ(controller->Units()->size(), 1u);
    EXPECT_EQ(U->GetComponent<Tolvar::DragAndDrop>()->EventOnDragNDrop.Count(), 1u);
    EXPECT_EQ(U->Env.Get(), env);
}

}  // namespace

namespace {

TEST_F(UnitSpawnTest, AnEggLeftByAnObstacleTakesHalfItsLevelRoundedToEven) {
    Make({7, 9});
    // Halves round to the even neighbour: 5 gives 2.5 and so 2, while 7 gives 3.5 and so 4. Level
    // 1 gives 0.5, which rounds to 0 and is raised to 1, as are zero and negative levels.
    const std::pair<int, int> cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 3}, {7, 4}, {0, 1}, {-4, 1}};
    for (const auto& [obstacleLevel, eggLevel] : cases) {
        UnitPickup* egg = PutEgg({3, 6}, 9);
        Tolvar::Obstacle* O = PutObstacle({5, 6}, obstacleLevel);
        egg->BeginPlay(&O->gameObject());
        EXPECT_EQ(egg->UnitLevel, eggLevel) << obstacleLevel;
        auto* plain = GameObject::Create("not an obstacle");
        egg->BeginPlay(plain);
        // Neither a source without an obstacle nor a missing one may change the level that was
        // already set.
        egg->BeginPlay(nullptr);
        EXPECT_EQ(egg->UnitLevel, eggLevel) << "kept";
        env->RemoveObjFromGrid(&egg->gameObject());
        env->RemoveObjFromGrid(&O->gameObject());
        engine::Destroy(&O->gameObject());
        // Egg and obstacle use the same cells in every round, so both have to leave the grid and
        // the world before the next pair is placed.
        ZarnPlugin::ExtensionMethods::CustomDestroy(&egg->gameObject());
    }
}

}  // namespace

namespace {

TEST_F(UnitSpawnTest, AnEggThatLeftWithoutHatchingIsNoLongerPending) {
    Make({7, 9});
    controller->SpawnFreeUnitSpawner(1);
    UnitPickup* egg = LastEgg();
    env->RemoveObjFromGrid(&egg->gameObject());
    ZarnPlugin::ExtensionMethods::CustomDestroy(&egg->gameObject());  // gone some other way
    // The egg left without hatching, so the count must not rely on hatching alone to take entries
    // off the list.
    EXPECT_EQ(controller->UnitsCount(), 0);
    for (int i = 0; i < 9; ++i) controller->SpawnFreeUnitSpawner(1);  // the pool hands it out again
    EXPECT_EQ(controller->UnitsCount(), 9);
    // The reused egg object must appear once only; a stale entry for its earlier life would make
    // this 10.
    EXPECT_EQ(Eggs(), 9);
}

}  // namespace
