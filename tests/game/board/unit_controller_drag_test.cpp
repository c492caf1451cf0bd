/*
 * Drives the unit controller through drags on a 7 by 7 board and checks where units land, how they
 * merge or swap, and which obstacle they work on afterwards. Most tests use the fixture's drag
 * helpers, while the marker tests raise START and END themselves so they can look at the state in
 * between. A drag lifts the unit off the grid and its obstacle at START, and END settles it in a
 * cell and looks for work. Results are read from the grid, the controller's unit list, obstacle
 * speed and the error log, since a unit can be right in one and stale in another.
 */
#include "game/board/unit_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/board/unit_fixture.h"
#include "game/board/unit_visual.h"
#include "game/interface/board_effect.h"
#include "game/interface/pulse_effect.h"
#include "game/interface/grid_cell_indication.h"
#include "support/math_print.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Vector2Int;
using engine::Vector3;
using Tolvar::GridCellIndication;
using Tolvar::Obstacle;
using Tolvar::Unit;
using Tolvar::UnitPickup;
using unittest::UnitBoardTest;
using EState = Unit::EState;

class UnitDragTest : public UnitBoardTest {
protected:
    void SetUp() override {
        UnitBoardTest::SetUp();
        MakeBoard({7, 7});
    }
    // Each working unit adds 4^(level - 1) to this speed: a level-1 unit gives 1, level 2 gives 4,
    // level 3 gives 16, and three level-1 units together give 3.
    float Speed(const Obstacle* O) const { return O->BNGen->SpeedUpCoef; }
    // A unit counts as pooled when its own object is switched off, so this reads activeSelf and
    // ignores the state of its parents.
    bool InPool(const Unit* U) const { return !U->gameObject().activeSelf(); }
    // The controller may have no unit list at all, which counts as zero here.
    int Registered() const { return controller->Units() ? static_cast<int>(controller->Units()->size()) : 0; }
    // Active objects carrying a component of kind T whose object has the name.
    template <class T>
    int Shown(const std::string& name) const {
        int count = 0;
        for (T* c : engine::FindObjectsOfType<T>())
            if (c->gameObject().name == name) ++count;
        return count;
    }
};

// ---- Where a dropped unit goes ----

TEST_F(UnitDragTest, OntoAWorkingUnitOfItsLevelMergesAndTheObstacleSpeedsUp) {
    Obstacle* O = PutObstacle({3, 3});
    BeginPlay();
    Unit* worker = PutUnit({3, 2}, 2);
    // The worker is attached by hand, because putting a unit beside an obstacle through the
    // fixture does not by itself show that it works there.
    O->OnNewUnit(worker, 0);
    Unit* moving = PutUnit({0, 0}, 2);
    ASSERT_FLOAT_EQ(Speed(O), 4);

    Drag(moving, {3, 2});
    EXPECT_EQ(worker->Lvl, 3);
    // The dragged unit is the one given up, and the unit already in the cell survives. That way
    // the worker keeps its place on the obstacle, and only its share of the speed changes, from 4
    // to 16.
    EXPECT_TRUE(InPool(moving));
    // A pooled unit is handed out again later, so its level has to be back at 1 by now.
    EXPECT_EQ(moving->Lvl, 1);
    EXPECT_EQ(worker->WorkingOnIt(), O);
    EXPECT_EQ(worker->CurrentState, EState::ACTION);
    EXPECT_FLOAT_EQ(Speed(O), 16);
    EXPECT_EQ(UnitAt({3, 2}), worker);
    EXPECT_EQ(At({0, 0}), nullptr);
    EXPECT_EQ(Registered(), 1);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(UnitDragTest, OntoAUnitOfAnotherLevelSwapsAndBothLookForWork) {
    Obstacle* O = PutObstacle({3, 3});
    // This obstacle touches (0, 0), the dragged unit's old cell, so the unit that is swapped out
    // has work waiting where it arrives.
    Obstacle* nearHome = PutObstacle({1, 0});
    BeginPlay();
    Unit* worker = PutUnit({3, 2}, 3);
    O->OnNewUnit(worker, 0);
    Unit* moving = PutUnit({0, 0}, 1);

    Drag(moving, {3, 2});
    EXPECT_EQ(UnitAt({3, 2}), moving);
    EXPECT_EQ(UnitAt({0, 0}), worker);
    EXPECT_EQ(moving->WorkingOnIt(), O);
    EXPECT_EQ(worker->WorkingOnIt(), nearHome);
    // Exactly one unit must remain on the obstacle: the old worker has to leave its list when the
    // newcomer joins, or its speed would be counted as 1 + 16 = 17.
    EXPECT_EQ(O->UnitsHere.size(), 1u);
    EXPECT_FLOAT_EQ(Speed(O), 1);           // a level-1 unit now
    EXPECT_FLOAT_EQ(Speed(nearHome), 16);  // the level-3 one
    EXPECT_EQ(moving->Lvl, 1);
    EXPECT_EQ(worker->Lvl, 3);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(UnitDragTest, OntoABombSwapsAndOnlyTheUnitLooksForWork) {
    Obstacle* O = PutObstacle({3, 3});
    BeginPlay();
    Tolvar::GridObject* bomb = PutBomb({3, 2});
    Unit* moving = PutUnit({0, 0}, 1);

    Drag(moving, {3, 2});
    EXPECT_EQ(UnitAt({3, 2}), moving);
    EXPECT_EQ(At({0, 0}), &bomb->gameObject());
    EXPECT_EQ(moving->WorkingOnIt(), O);
    // The grid entry and the visible position are separate state, so the swap has to move both for
    // the bomb.
    EXPECT_EQ(bomb->transform().position(), Centre({0, 0}));
}

TEST_F(UnitDragTest, OntoAnEggOfItsLevelHatchesItAndMergesWithTheNewUnit) {
    BeginPlay();
    Tolvar::UnitPickup* egg = PutEgg({4, 4}, 2);
    Unit* moving = PutUnit({0, 0}, 2);
    std::vector<Unit*> added;
    // Subscribed only after the dragged unit was put down, so the list holds just the unit that
    // hatches during the drop.
    controller->EventOnUnitAdd.Add([&](Unit* U) { added.push_back(U); });

    Drag(moving, {4, 4});
    Unit* hatched = UnitAt({4, 4});
    ASSERT_NE(hatched, nullptr);
    EXPECT_NE(hatched, moving);
    // The egg hatches first as a level-2 unit, and the dragged level-2 unit then merges into it,
    // giving 3. The hatched unit is the survivor, just as a unit already standing in the cell
    // would be.
    EXPECT_EQ(hatched->Lvl, 3);
    EXPECT_TRUE(InPool(moving));
    EXPECT_FALSE(egg->gameObject().activeSelf());
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0], hatched);
    // Hatching adds one unit and merging removes one, so the count ends where it began.
    EXPECT_EQ(Registered(), 1);
    EXPECT_EQ(At({0, 0}), nullptr);
}

TEST_F(UnitDragTest, OntoAnEmptyCellWithNothingNearItIsPlacedThereIdle) {
    BeginPlay();
    Unit* moving = PutUnit({0, 0}, 1);
    const EState before = moving->CurrentState;

    Drag(moving, {4, 4});
    EXPECT_EQ(UnitAt({4, 4}), moving);
    EXPECT_EQ(At({0, 0}), nullptr);
    EXPECT_EQ(moving->transform().position(), Centre({4, 4}));
    EXPECT_EQ(CellOf(moving), Vector2Int(4, 4));
    EXPECT_EQ(moving->WorkingOnIt(), nullptr);
    // With no obstacle in reach the drop must leave the unit's state as it was before the drag.
    EXPECT_EQ(moving->CurrentState, before);
}

TEST_F(UnitDragTest, ThatCannotLandGoesBackToItsCell) {
    BeginPlay();
    // The building covers (2, 2) to (4, 4), so all eight cells around its middle (3, 3) are taken
    // as well.
    PutStatic({2, 2}, {3, 3});  // a building whose middle has no free cell within one
    Unit* moving = PutUnit({0, 0}, 1);
    struct Case {
        const char* what;
        Vector3 to;
    };
    const Case cases[] = {
        {"the middle of a building", Centre({3, 3})},
        {"far off the board", {-40, -40, 0}},
        {"just past the top edge", Centre({3, 6}) + Vector3{0, 3, 0}},
    };
    // The same unit is reused for every case, which works because each failed drop must put it
    // back in (0, 0) before the next one begins.
    for (const Case& c : cases) {
        DragTo(moving, c.to);
        EXPECT_EQ(UnitAt({0, 0}), moving) << c.what;
        EXPECT_EQ(moving->transform().position(), Centre({0, 0})) << c.what;
        EXPECT_EQ(Registered(), 1) << c.what;
    }
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(UnitDragTest, ThatCannotLandWritesOverNothingTakenFromItsCellMeanwhile) {
    BeginPlay();
    PutStatic({2, 2}, {3, 3});  // a building whose middle has no free cell within one
    struct Case {
        const char* what;
        Vector2Int home;
        std::function<GameObject*(Vector2Int)> take;
    };
    // Each case starts from a different corner, since the units and takers of earlier cases stay
    // on the board and would otherwise block the cells around the next home.
    const Case cases[] = {
        {"an egg bought meanwhile", {0, 0}, [this](Vector2Int c) { return &PutEgg(c, 1)->gameObject(); }},
        {"a free unit hatched there", {6, 6}, [this](Vector2Int c) { return &PutUnit(c, 3)->gameObject(); }},
        {"a bomb won there", {0, 6}, [this](Vector2Int c) { return &PutBomb(c)->gameObject(); }},
    };
    for (const Case& c : cases) {
        Unit* moving = PutUnit(c.home, 2);
        GameObject* taker = nullptr;
        // The callback runs while the unit is being carried, when its home cell is empty on the
        // grid and can be filled by something else.
        DragTo(moving, Centre({3, 3}), [&] { taker = c.take(c.home); });
        EXPECT_EQ(At(c.home), taker) << c.what;
        const Vector2Int landed = CellOf(moving);
        EXPECT_EQ(UnitAt(landed), moving) << c.what;
        // The larger of the two axis distances must be 1, so the unit lands in one of the cells
        // around its old home, diagonals included. From (0, 0) those are (1, 0), (0, 1) and (1,
        // 1).
        EXPECT_EQ(std::max(std::abs(landed.x - c.home.x), std::abs(landed.y - c.home.y)), 1) << c.what;
        EXPECT_EQ(moving->transform().position(), Centre(landed)) << c.what;
    }
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(UnitDragTest, ThatCannotLandOnAFullBoardStaysOffItWithOneError) {
    BeginPlay();
    Unit* moving = PutUnit({0, 0}, 2);
    // Fills all 48 cells other than (0, 0), so the unit's home is the only place it could ever
    // return to.
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y)
            if (x + y > 0) PutStatic({x, y});
    UnitPickup* egg = nullptr;
    Drag(moving, {3, 3});  // nothing taken meanwhile: home again
    EXPECT_EQ(UnitAt({0, 0}), moving);

    DragTo(moving, Centre({3, 3}), [&] { egg = PutEgg({0, 0}, 1); });
    EXPECT_EQ(At({0, 0}), &egg->gameObject());
    // Every cell is searched because the unit must not have replaced a static object or the egg
    // anywhere.
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y) EXPECT_NE(UnitAt({x, y}), moving) << x << "," << y;
    // The unit has no cell but is still in the controller's list, so losing its place does not
    // remove it from the game.
    EXPECT_EQ(Registered(), 1);
    EXPECT_EQ(log->Count(LogLevel::Error), 1);
    EXPECT_EQ(log->Count(LogLevel::Error, "Unable to reset the pos for obj!"), 1);
}

TEST_F(UnitDragTest, NextToAnObstacleItIsPlacedBesideItAndStartsWork) {
    Obstacle* O = PutObstacle({3, 3});
    BeginPlay();
    Unit* moving = PutUnit({0, 0}, 1);

    Drag(moving, {3, 4});
    EXPECT_EQ(UnitAt({3, 4}), moving);
    EXPECT_EQ(moving->WorkingOnIt(), O);
    EXPECT_TRUE(O->bProcessRunning);
    EXPECT_EQ(moving->CurrentState, EState::ACTION);

    // Dropped onto the obstacle itself, it takes the nearest free cell next to it.
    Drag(moving, {3, 3});
    EXPECT_EQ(moving->WorkingOnIt(), O);
    const Vector2Int cell = CellOf(moving);
    // The axis distances add up to 1 only for the four cells that share a side with the obstacle,
    // so a diagonal cell such as (4, 4), with a sum of 2, would fail.
    EXPECT_EQ(std::abs(cell.x - 3) + std::abs(cell.y - 3), 1) << cell.x << "," << cell.y;
}

TEST_F(UnitDragTest, ADropCollectsThePickupInTheDropCell) {
    BeginPlay();
    Tolvar::UnitPickup* egg = PutEgg({2, 5}, 1);
    Unit* moving = PutUnit({0, 0}, 3);

    // The egg hatches a level-1 unit: no partner, so the two swap.
    Drag(moving, {2, 5});
    EXPECT_FALSE(egg->gameObject().activeSelf());
    EXPECT_EQ(UnitAt({2, 5}), moving);
    Unit* hatched = UnitAt({0, 0});
    ASSERT_NE(hatched, nullptr);
    EXPECT_EQ(hatched->Lvl, 1);
    // Nothing merged, so both the hatched unit and the dragged one stay registered.
    EXPECT_EQ(Registered(), 2);
}

TEST_F(UnitDragTest, ADropOntoABuildingTakesAPickupBesideItWhenThatIsTheNearestPlace) {
    BeginPlay();
    PutStatic({3, 3});
    Tolvar::UnitPickup* egg = PutEgg({3, 4}, 1);  // just above, where the carried unit leans
    Unit* moving = PutUnit({0, 0}, 3);

    Drag(moving, {3, 3});
    EXPECT_FALSE(egg->gameObject().activeSelf());
    Unit* hatched = UnitAt({3, 4});
    ASSERT_NE(hatched, nullptr);
    EXPECT_EQ(hatched->Lvl, 1);
    const Vector2Int cell = CellOf(moving);
    // The hatched unit keeps (3, 4), so the dragged one has to settle on another side of the
    // building. Its level of 3 rules out a merge with the level-1 unit.
    EXPECT_EQ(std::abs(cell.x - 3) + std::abs(cell.y - 3), 1) << cell.x << "," << cell.y;
    EXPECT_EQ(UnitAt(cell), moving);
}

// ---- Merging ----

TEST_F(UnitDragTest, MergeBookkeepingInItsOrder) {
    BeginPlay();
    Unit* target = PutUnit({2, 2}, 99);
    Unit* moving = PutUnit({5, 5}, 99);
    std::vector<std::string> calls;
    // Counts merge effects on demand, so each callback can record whether the effect existed at
    // the moment it ran.
    auto shown = [this] { return Shown<Tolvar::BoardEffect>("VFX_UnitMerge"); };
    target->EventOnUnitUpdate.Add([&](Unit* U) { calls.push_back("target update " + std::to_string(U->Lvl)); });
    moving->EventOnUnitUpdate.Add([&](Unit* U) {
        calls.push_back("moving update " + std::to_string(U->Lvl) + (InPool(U) ? " pooled" : " on board"));
    });
    controller->EventOnUnitRemove.Add([&](Unit* U) {
        calls.push_back(std::string("controller remove ") + (U == moving ? "moving" : "?") + " " + std::to_string(U->Lvl));
    });
    controller->EventOnUnitUpdate.Add([&](Unit* U) {
        calls.push_back(std::string("controller update ") + (U == target ? "target" : "?") + " " +
                        std::to_string(U->Lvl) + " effects " + std::to_string(shown()));
    });
    // The order matters to listeners: the target already has its new level when it reports, and
    // the remove event still sees the dragged unit at 99. Its level is reset while the object is
    // active, and the controller's own update comes last, before any merge effect has been
    // spawned.
    const std::vector<std::string> expected = {
        "target update 100",   "controller remove moving 99",
        "moving update 1 on board",  // reset before it goes back
        "controller update target 100 effects 0",
    };

    ASSERT_EQ(shown(), 0);
    Drag(moving, {2, 2});
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(target->Lvl, 100);
    EXPECT_TRUE(InPool(moving));
    EXPECT_EQ(moving->Lvl, 1);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(Registered(), 1);
    // The label is searched for with inactive children included, because the pooled unit's text
    // has to be reset too even though its object is switched off.
    EXPECT_EQ(target->gameObject().GetComponentInChildren<engine::Text>(true)->text, "100");
    EXPECT_EQ(moving->gameObject().GetComponentInChildren<engine::Text>(true)->text, "1");

    // The pooled unit's drag is no longer ours.
    calls.clear();
    Drag(moving, {3, 3});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(At({3, 3}), nullptr);

    // The merged unit's look is the last authored one; the effect goes back on its own.
    Advance(1);
    ASSERT_TRUE(target->CurrentVisual);
    EXPECT_EQ(target->CurrentVisual->gameObject().name,
              "UnitVisual_" + std::to_string(Tolvar::Content::UnitLookLevels));
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(UnitDragTest, RemovingAnUntrackedUnitIsRefused) {
    BeginPlay();
    Unit* tracked = PutUnit({1, 1}, 2);
    // Taken straight from the pool and never passed to the controller, so it is a live unit that
    // the list does not know.
    auto* loose = ZarnPlugin::TheObjectPool::Get("Unit", Centre({4, 4}), {}, true)->GetComponent<Unit>();
    loose->Lvl = 5;
    int removed = 0;
    controller->EventOnUnitRemove.Add([&](Unit*) { ++removed; });
    controller->RemoveUnit(loose);
    EXPECT_EQ(log->Count(LogLevel::Error, "Trying to remove untracked unit!"), 1);
    EXPECT_EQ(removed, 0);
    // The refusal must come before any side effect: no event, no level reset and no return to the
    // pool.
    EXPECT_EQ(loose->Lvl, 5);
    EXPECT_TRUE(loose->gameObject().activeSelf());
    controller->RemoveUnit(nullptr);
    EXPECT_EQ(Registered(), 1);
    (void)tracked;
}

// ---- Work ----

TEST_F(UnitDragTest, AClearedObstacleSendsEachOfItsUnitsOnFromItsOwnCell) {
    Obstacle* O = PutObstacle({3, 3});
    // The two outer obstacles sit one cell beyond the left and right units, so those two have a
    // next job in reach without moving, while the one below has none.
    Obstacle* west = PutObstacle({1, 3});
    Obstacle* east = PutObstacle({5, 3});
    BeginPlay();
    Unit* left = PutUnit({2, 3}, 1);
    Unit* right = PutUnit({4, 3}, 1);
    Unit* below = PutUnit({3, 2}, 1);
    for (Unit* U : {left, right, below}) O->OnNewUnit(U, 0);
    ASSERT_FLOAT_EQ(Speed(O), 3);
    // Watches the obstacle without relying on the raw pointer, which must not be used once the
    // object has been destroyed.
    const engine::Ref<Obstacle> cleared(O);

    Advance(3);  // five seconds of work at three times the speed
    ASSERT_FALSE(cleared);
    EXPECT_EQ(left->WorkingOnIt(), west);
    EXPECT_EQ(right->WorkingOnIt(), east);
    EXPECT_EQ(below->WorkingOnIt(), nullptr);  // nothing else next to it
    EXPECT_EQ(below->CurrentState, EState::IDLE);
    EXPECT_EQ(west->UnitsHere.size(), 1u);
    EXPECT_EQ(east->UnitsHere.size(), 1u);
    // Units go on to new work from the cell they stand in, so the grid and each unit's own record
    // of its cell must still agree.
    for (Unit* U : {left, right, below}) EXPECT_EQ(UnitAt(CellOf(U)), U);
    EXPECT_EQ(CellOf(left), Vector2Int(2, 3));
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(UnitDragTest, ACoveringObstacleLeftOnItsObjectIsNotRejoined) {
    // A building's covering obstacle stays on the object until the building removes it; the
    // units it had must not go straight back to it.
    Obstacle* O = PutObstacle({3, 3});
    BeginPlay();
    Unit* unit = PutUnit({3, 2}, 1);
    O->OnNewUnit(unit, 0);
    // The removal handler is called directly while the obstacle still stands on the grid, so the
    // search for new work can find it and has to leave it out.
    controller->I_EventOnObstacleRemove(O);
    EXPECT_EQ(unit->WorkingOnIt(), nullptr);
    EXPECT_EQ(unit->CurrentState, EState::IDLE);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(UnitDragTest, DragStartTakesTheUnitOffItsObstacleAndTheGrid) {
    Obstacle* O = PutObstacle({3, 3});
    BeginPlay();
    Unit* unit = PutUnit({3, 2}, 1);
    O->OnNewUnit(unit, 0);
    auto* drag = unit->GetComponent<Tolvar::DragAndDrop>();
    // Raising the event directly stops the drag halfway, which the helper that runs a whole drag
    // would not allow.
    drag->EventOnDragNDrop.Raise(&unit->gameObject(), Tolvar::DragAndDrop::EDragEvent::START);
    EXPECT_EQ(unit->WorkingOnIt(), nullptr);
    EXPECT_TRUE(O->UnitsHere.empty());
    EXPECT_FALSE(O->bProcessRunning);
    EXPECT_EQ(At({3, 2}), nullptr);
    EXPECT_EQ(CellOf(unit), Vector2Int(3, 2));  // remembered for the way back
    // The unit was never moved, so the drop happens over its old cell and it takes up the same
    // work again.
    drag->EventOnDragNDrop.Raise(&unit->gameObject(), Tolvar::DragAndDrop::EDragEvent::END);
    EXPECT_EQ(unit->WorkingOnIt(), O);
}

// ---- Markers ----

TEST_F(UnitDragTest, MergeMarkersStandOverEveryUnitOfTheDraggedLevelUntilTheDrop) {
    Obstacle* O = PutObstacle({6, 6});
    BeginPlay();
    Unit* moving = PutUnit({0, 0}, 2);
    Unit* a = PutUnit({2, 2}, 2);
    Unit* b = PutUnit({4, 4}, 2);
    PutUnit({5, 1}, 3);
    O->OnNewUnit(b, 0);  // working units are partners too
    auto* drag = moving->GetComponent<Tolvar::DragAndDrop>();
    drag->EventOnDragNDrop.Raise(&moving->gameObject(), Tolvar::DragAndDrop::EDragEvent::START);
    ASSERT_TRUE(controller->MergeIndications);
    // Two markers, not three: the level-3 unit at (5, 1) is no partner, and the dragged unit does
    // not mark itself.
    ASSERT_EQ(controller->MergeIndications->size(), 2u);
    EXPECT_EQ((*controller->MergeIndications)[0]->transform().position(), a->transform().position());
    EXPECT_EQ((*controller->MergeIndications)[1]->transform().position(), b->transform().position());
    EXPECT_EQ((*controller->MergeIndications)[0]->CurrentState, GridCellIndication::EState::MERGE);
    // Keeps hold of one marker, because the list is emptied on the drop and the object could not
    // be checked through it afterwards.
    const engine::Ref<GridCellIndication> first = (*controller->MergeIndications)[0];

    moving->transform().SetPosition(Centre({1, 5}));
    drag->EventOnDragNDrop.Raise(&moving->gameObject(), Tolvar::DragAndDrop::EDragEvent::END);
    EXPECT_TRUE(controller->MergeIndications->empty());
    EXPECT_FALSE(first->gameObject().activeSelf());
}

TEST_F(UnitDragTest, ThePlaceMarkerIsWorkedOutAtTheStartAndEveryFifthOfASecondUntilTheDrop) {
    Obstacle* O = PutObstacle({3, 3});
    BeginPlay();
    Unit* moving = PutUnit({0, 0}, 1);
    auto* drag = moving->GetComponent<Tolvar::DragAndDrop>();
    auto markerAt = [this]() -> std::string {
        GridCellIndication* marker = controller->PlaceIndication.Get();
        // A marker that exists but is switched off counts as none, since the object may be hidden
        // and not destroyed.
        if (!marker || !marker->gameObject().activeSelf()) return "none";
        bool bValid = false;
        const Vector2Int cell = grid->GetGridPosition(marker->transform().position(), bValid);
        return std::to_string(cell.x) + "," + std::to_string(cell.y) +
               (marker->CurrentState == GridCellIndication::EState::PLACE_OBSTACLE ? " obstacle" : " place");
    };

    // Lifted over a free cell next to the obstacle: the marker is there at once.
    moving->transform().SetPosition(Centre({3, 2}));
    drag->EventOnDragNDrop.Raise(&moving->gameObject(), Tolvar::DragAndDrop::EDragEvent::START);
    EXPECT_EQ(markerAt(), "3,2 obstacle");
    EXPECT_EQ(controller->PlaceIndication->ObjectOfInterest.Get(), &O->transform());

    // Moved on: nothing changes until the next run, a fifth of a second after the first.
    moving->transform().SetPosition(Centre({4, 3}));
    Advance(0.1);
    EXPECT_EQ(markerAt(), "3,2 obstacle");
    // This brings the total to 0.25 s, past the run due at 0.2 s. The later waits of 0.25 s are
    // each longer than one interval, so at least one run falls inside every one of them.
    Advance(0.15);
    EXPECT_EQ(markerAt(), "4,3 obstacle");

    // Over the obstacle itself: the nearest free cell it would take.
    moving->transform().SetPosition(Centre({3, 3}) + Vector3{0.1f, 0, 0});
    Advance(0.25);
    EXPECT_EQ(markerAt(), "4,3 obstacle");

    // Over a free cell with nothing near: no marker.
    moving->transform().SetPosition(Centre({0, 6}));
    Advance(0.25);
    EXPECT_EQ(markerAt(), "none");

    moving->transform().SetPosition(Centre({2, 3}));
    Advance(0.25);
    EXPECT_EQ(markerAt(), "2,3 obstacle");

    drag->EventOnDragNDrop.Raise(&moving->gameObject(), Tolvar::DragAndDrop::EDragEvent::END);
    EXPECT_EQ(markerAt(), "none");
    EXPECT_FALSE(controller->CellIndicationCoroutineHandle.IsRunning());
    EXPECT_FALSE(controller->bCellIndicationCoroutineActive);

    // The routine is gone: a later move shows nothing.
    moving->transform().SetPosition(Centre({3, 4}));
    // Three intervals pass, so a routine still alive would have shown a marker beside the obstacle
    // by now.
    Advance(0.6);
    EXPECT_EQ(markerAt(), "none");
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(UnitDragTest, ASecondDragFollowsTheRunningRoutineAndEitherDropStopsIt) {
    Obstacle* O = PutObstacle({3, 3});
    BeginPlay();
    Unit* first = PutUnit({0, 0}, 1);
    Unit* second = PutUnit({6, 0}, 1);
    (void)O;
    auto raise = [](Unit* U, Tolvar::DragAndDrop::EDragEvent E) {
        U->GetComponent<Tolvar::DragAndDrop>()->EventOnDragNDrop.Raise(&U->gameObject(), E);
    };
    raise(first, Tolvar::DragAndDrop::EDragEvent::START);
    // There is one routine for all drags, so the second start logs an error and starts nothing,
    // yet the unit being followed still changes to the second one.
    raise(second, Tolvar::DragAndDrop::EDragEvent::START);
    EXPECT_EQ(log->Count(LogLevel::Error, "Unable to start coroutine - coroutine is already runnning."), 1);
    EXPECT_EQ(controller->CurrentDraggableUnit.Get(), second);
    second->transform().SetPosition(Centre({3, 4}));
    Advance(0.25);
    ASSERT_TRUE(controller->PlaceIndication);
    // Ending the first drag stops the shared routine even though it now follows the second unit,
    // which is why the second END finds nothing to stop and logs the other error.
    raise(first, Tolvar::DragAndDrop::EDragEvent::END);
    EXPECT_FALSE(controller->CellIndicationCoroutineHandle.IsRunning());
    raise(second, Tolvar::DragAndDrop::EDragEvent::END);
    EXPECT_EQ(log->Count(LogLevel::Error, "Unable to stop coroutine - coroutine is not running."), 1);
}

TEST_F(UnitDragTest, TheMergeEffectStaysOnTheFirstPartnerHoveredAndGoesOnAFreeCell) {
    BeginPlay();
    Unit* moving = PutUnit({0, 0}, 2);
    Unit* a = PutUnit({2, 2}, 2);
    PutUnit({4, 4}, 2);
    auto* drag = moving->GetComponent<Tolvar::DragAndDrop>();
    drag->EventOnDragNDrop.Raise(&moving->gameObject(), Tolvar::DragAndDrop::EDragEvent::START);
    // Lifting the unit runs the check at once, but over its own emptied cell there is no partner
    // to highlight.
    EXPECT_FALSE(controller->UnitMergeAvailableVFX);

    moving->transform().SetPosition(Centre({2, 2}));
    Advance(0.25);
    ASSERT_TRUE(controller->UnitMergeAvailableVFX);
    EXPECT_EQ(controller->UnitMergeAvailableVFX->transform().position(), a->transform().position());
    moving->transform().SetPosition(Centre({4, 4}));
    Advance(0.25);
    // Hovering another partner neither moves the effect nor adds a second one; only a run over a
    // cell without a partner clears it.
    EXPECT_EQ(controller->UnitMergeAvailableVFX->transform().position(), a->transform().position());
    EXPECT_EQ(Shown<Tolvar::PulseEffect>("VFX_MergeAvailable"), 1);

    moving->transform().SetPosition(Centre({6, 6}));
    Advance(0.25);
    EXPECT_FALSE(controller->UnitMergeAvailableVFX);
    EXPECT_EQ(Shown<Tolvar::PulseEffect>("VFX_MergeAvailable"), 0);
    drag->EventOnDragNDrop.Raise(&moving->gameObject(), Tolvar::DragAndDrop::EDragEvent::END);
}

// ---- Queries ----

TEST_F(UnitDragTest, QueriesForTheSaveTheNotificationsAndTheHints) {
    // With no units yet, the queries must answer with an empty result, zero or null, so callers
    // need to check before using them.
    EXPECT_FALSE(controller->GetUnitsOnObstaclesForSaveFile());
    EXPECT_EQ(controller->GetLongestWorkTime(), 0.f);
    EXPECT_FALSE(controller->GetMergableUnits());
    EXPECT_EQ(controller->GetUnitForDragNDrop(), nullptr);
    EXPECT_FALSE(controller->HasWorkingUnits());

    Obstacle* near = PutObstacle({3, 3}, 1);
    Obstacle* far = PutObstacle({6, 6}, 2);
    BeginPlay();
    // The order in which units are put down matters, because the checks below expect pairs and
    // candidates in registration order.
    Unit* w1 = PutUnit({3, 2}, 2);
    Unit* idle1 = PutUnit({0, 0}, 1);
    Unit* w2 = PutUnit({6, 5}, 1);
    Unit* idle2 = PutUnit({0, 2}, 2);
    Unit* idle3 = PutUnit({0, 4}, 1);
    near->OnNewUnit(w1, 0);
    far->OnNewUnit(w2, 0);
    Advance(0.5);

    const auto pairs = controller->GetUnitsOnObstaclesForSaveFile();
    ASSERT_TRUE(pairs);
    ASSERT_EQ(pairs->size(), 2u);
    EXPECT_EQ((*pairs)[0].UnitCell, Vector2Int(3, 2));
    EXPECT_EQ((*pairs)[0].ObstacleCell, Vector2Int(3, 3));
    EXPECT_EQ((*pairs)[1].UnitCell, Vector2Int(6, 5));
    EXPECT_EQ((*pairs)[1].ObstacleCell, Vector2Int(6, 6));

    // 25 s for the level-2 one at speed 1, less what half a second took off.
    EXPECT_NEAR(controller->GetLongestWorkTime(), far->BNGen->RemainedTime, 1e-4f);
    EXPECT_GT(controller->GetLongestWorkTime(), 20.f);

    const auto mergable = controller->GetMergableUnits();
    ASSERT_TRUE(mergable);
    // Only idle units are paired. Level 2 has one idle unit, as its other one is working, so the
    // two idle level-1 units are the only match.
    EXPECT_EQ(mergable->first, idle1);
    EXPECT_EQ(mergable->second, idle3);  // w2 has idle1's level but works
    EXPECT_EQ(controller->GetUnitForDragNDrop(), idle1);
    EXPECT_TRUE(controller->HasWorkingUnits());
    (void)idle2;
}

}  // namespace
