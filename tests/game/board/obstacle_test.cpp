/*
 * Drives obstacles through unit calls, bomb blasts and a manual clock, then reads the work
 * gathered in the obstacle's number generator. Each test makes a rock with the fixture, sets any
 * saved progress before BeginPlay, and then joins or removes workers whose clearing factors add up
 * to SpeedUpCoef. ElapsedTime is in seconds of work rather than clock seconds, so expected values
 * are clock seconds times speed. Level 1 needs 5 s of work and level 2 needs 25 s, which bounds
 * the numbers used in the cases.
 */
#include "game/board/obstacle.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/board/obstacle_fixture.h"

namespace {

using engine::LogLevel;
using obstacletest::Worker;
using Tolvar::Obstacle;

// Absolute tolerance, used both for seconds of work and for saved fractions, because these pass
// through float arithmetic and a double clock.
constexpr float kEps = 1e-3f;

class ObstacleUnits : public obstacletest::ObstacleTest {};

TEST_F(ObstacleUnits, ClearingSpeedFollowsTheUnitsOnIt) {
    Obstacle* rock = MakeObstacle(2);  // 25 s of work
    rock->BeginPlay();
    EXPECT_FLOAT_EQ(Gen(rock).Duration, 25);
    EXPECT_EQ(rock->MyType(), Tolvar::GridObject::EType::OBSTACLE);
    Worker* a = MakeWorker(1, "A");
    Worker* b = MakeWorker(1, "B");

    // The steps share one rock, so each row starts from the state the previous row left, and the
    // order matters: a can join again in the fifth row only because it left in the third.
    enum Op { Join, Leave, LevelUp };
    const struct {
        Op op;
        Worker* unit;
        float speed;
        bool running;
        std::size_t units;
    } steps[] = {
        {Join, a, 1, true, 1},    {Join, b, 2, true, 2},  {Leave, a, 1, true, 1},
        {Leave, b, 1, false, 0},  // paused, speed back to exactly 1
        {Join, a, 1, true, 1},    {LevelUp, a, 4, true, 1},
    };
    int step = 0;
    for (const auto& s : steps) {
        if (s.op == Join) rock->OnNewUnit(s.unit, 0);
        if (s.op == Leave) rock->OnUnitRemove(s.unit);
        if (s.op == LevelUp) {
            // The level changes before the call, so the obstacle reads the new factor, 4^(2-1) =
            // 4. The unit's old share of 1 must be replaced, not added to, which would give 5.
            s.unit->Lvl = 2;
            rock->OnUnitUpdate(s.unit);
        }
        EXPECT_FLOAT_EQ(Gen(rock).SpeedUpCoef, s.speed) << step;
        EXPECT_EQ(rock->bProcessRunning, s.running) << step;
        EXPECT_EQ(Gen(rock).bActive, s.running) << step;
        EXPECT_EQ(rock->UnitsHere.size(), s.units) << step;
        // The link is checked from the worker's side too: joining sets it, leaving clears it, and
        // a level-up keeps it.
        EXPECT_EQ(s.unit->WorkingOnIt(), s.op == Leave ? nullptr : rock) << step;
        ++step;
    }
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(ObstacleUnits, WorkStaysWithAPausedObstacleAndALaterUnitAddsSpeedNotSeconds) {
    Obstacle* rock = MakeObstacle(2);
    rock->BeginPlay();
    Worker* a = MakeWorker();
    Worker* b = MakeWorker();
    rock->OnNewUnit(a, 0);
    AdvanceTo(2.0);
    rock->OnUnitRemove(a);
    // Eight seconds pass with nobody on the rock and add nothing to the 2 s already done.
    AdvanceTo(10.0);
    EXPECT_NEAR(Gen(rock).ElapsedTime, 2, kEps);

    rock->OnNewUnit(a, 0);  // resumes from the kept work
    rock->OnNewUnit(b, 30);  // already running: the seconds are ignored
    EXPECT_NEAR(Gen(rock).ElapsedTime, 2, kEps);
    // One clock second with two level 1 units is 2 s of work, so 2 becomes 4. Had the 30 s been
    // counted, the 25 s rock would already be finished.
    AdvanceTo(11.0);
    EXPECT_NEAR(Gen(rock).ElapsedTime, 4, kEps);
}

TEST_F(ObstacleUnits, RefusalsNameTheirObjectAndChangeNothing) {
    Obstacle* rock = MakeObstacle(2);
    rock->BeginPlay();
    Worker* a = MakeWorker(1, "A");
    Worker* stranger = MakeWorker(1, "Stranger");
    rock->OnNewUnit(a, 0);

    rock->OnNewUnit(a, 0);
    // An assertion rather than an expectation, because back() on an empty log would be undefined.
    ASSERT_EQ(log->Count(LogLevel::Error, "UNit is already here!"), 1);
    EXPECT_EQ(log->Entries().back().context, "A");
    rock->OnUnitRemove(stranger);
    ASSERT_EQ(log->Count(LogLevel::Error, "There is no unit here!"), 1);
    EXPECT_EQ(log->Entries().back().context, "Stranger");
    rock->OnUnitUpdate(stranger);
    ASSERT_EQ(log->Count(LogLevel::Error, "Why we call update if this unit not tracked by this obstalce? Hm...."), 1);
    // Here the context is the rock, whereas the two refusals above carry the unit's name.
    EXPECT_EQ(log->Entries().back().context, "Rock");

    // Null units are ignored silently: the error count stays at the three refusals above.
    rock->OnNewUnit(nullptr, 5);
    rock->OnUnitRemove(nullptr);
    rock->OnUnitUpdate(nullptr);
    EXPECT_EQ(log->Count(LogLevel::Error), 3);
    EXPECT_EQ(rock->UnitsHere.size(), 1u);
    EXPECT_FLOAT_EQ(Gen(rock).SpeedUpCoef, 1);
    EXPECT_EQ(stranger->WorkingOnIt(), nullptr);
}

// The saved fraction comes back exactly, whatever the speed of the first unit put back, and
// the offline seconds count at that unit's speed.
TEST_F(ObstacleUnits, SavedProgressIsRestoredAtTheFirstStartWithTheExtraSeconds) {
    const struct {
        int unitLvl;
        float offline;
        // For a level 2 unit with 2.5 s offline this is 12.5 + 4 × 2.5 = 22.5. All the rows stay
        // under 25, so no clearing finishes during the test.
        float work;  // 0.5 × 25 + speed × offline
    } cases[] = {{1, 0, 12.5f}, {1, 3, 15.5f}, {2, 1, 16.5f}, {2, 2.5f, 22.5f}};
    for (const auto& c : cases) {
        Obstacle* rock = MakeObstacle(2);
        rock->SavedProgressPercent = 0.5f;
        rock->BeginPlay();
        EXPECT_FLOAT_EQ(rock->GetProgressForSave(), 0.5f);  // not yet run: the saved fraction
        rock->OnNewUnit(MakeWorker(c.unitLvl), c.offline);
        EXPECT_NEAR(Gen(rock).ElapsedTime, c.work, kEps) << c.unitLvl << " " << c.offline;
        // The first start uses up the saved fraction. From then on the value to save comes from
        // the work itself, for example 15.5 / 25 = 0.62.
        EXPECT_FLOAT_EQ(rock->SavedProgressPercent, 0);
        EXPECT_NEAR(rock->GetProgressForSave(), c.work / 25, kEps);
    }
}

TEST_F(ObstacleUnits, AnIdleObstacleSavesNothingAndARunningOneItsProgress) {
    Obstacle* rock = MakeObstacle(1);
    rock->BeginPlay();
    // Accepts zero or a negative value as nothing to save.
    EXPECT_LE(rock->GetProgressForSave(), 0);
    rock->OnNewUnit(MakeWorker(), 0);
    AdvanceTo(2.0);
    EXPECT_NEAR(rock->GetProgressForSave(), 0.4f, kEps);
}

class ObstacleBombs : public obstacletest::ObstacleTest {};

// A bomb's seconds of work are turned into real seconds at the current speed, halves to even.
TEST_F(ObstacleBombs, ExplodeAddsTheBombsWorkInEveryState) {
    enum State { Idle, Paused, Running };
    const struct {
        State state;
        int unitLvl;  // the speed while running
        int seconds;
        float work;  // after the blast (and the bomb controller's pause when it was not running)
        bool running;
    } cases[] = {
        {Idle, 1, 10, 10, false},   {Paused, 1, 10, 13, false},  {Running, 1, 10, 13, true},
        {Running, 2, 10, 11, true},  // 10 / 4 = 2.5 -> 2 real seconds at speed 4: 8 s of work
        {Running, 2, 14, 19, true},  // 3.5 -> 4: 16 s of work
    };
    for (const auto& c : cases) {
        Obstacle* rock = MakeObstacle(2);
        rock->BeginPlay();
        Worker* unit = MakeWorker(c.unitLvl);
        if (c.state != Idle) {
            // The work is given as extra seconds, so the clock never moves and the sums stay
            // exact.
            rock->OnNewUnit(MakeWorker(), 3);  // 3 s of work at speed 1
            if (c.state == Paused) {
                rock->OnUnitRemove(rock->UnitsHere.front().Get());
            } else if (c.unitLvl > 1) {
                // The level 1 worker leaves before the stronger one joins, so the speed is 4 and
                // not 5. The 3 s already done stay with the rock: a 10 s bomb then gives 3 + 2 × 4
                // = 11.
                rock->OnUnitRemove(rock->UnitsHere.front().Get());
                rock->OnNewUnit(unit, 0);
            }
        }
        // Read before the blast, since the pause below depends on the state the bomb found, not
        // the one it left.
        const bool wasRunning = rock->bProcessRunning;
        rock->Explode(c.seconds);
        if (!wasRunning) rock->PauseProcess();
        EXPECT_NEAR(Gen(rock).ElapsedTime, c.work, kEps) << c.state << " " << c.seconds;
        EXPECT_EQ(rock->bProcessRunning, c.running) << c.state << " " << c.seconds;
    }
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(ObstacleBombs, ABlastBeyondTheRemainderClearsAtOnce) {
    Obstacle* rock = MakeObstacle(1);  // 5 s
    rock->BeginPlay();
    int finished = 0;
    // Subscribed before the blast, because the clearing ends inside Explode, with no clock step in
    // between.
    rock->EventOnProcessFinished.Add([&](Tolvar::NonUnit*, std::shared_ptr<ZarnPlugin::BigNum> num) {
        ++finished;
        EXPECT_EQ(num, nullptr);  // an obstacle's reward is its pickup
    });
    rock->Explode(6);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Gen(rock).bActive);
}

TEST_F(ObstacleBombs, SkipTimeMovesOnlyARunningClearing) {
    Obstacle* rock = MakeObstacle(2);
    rock->SavedProgressPercent = 0.2f;
    rock->BeginPlay();
    rock->SkipTime(10);  // idle
    EXPECT_FLOAT_EQ(Gen(rock).ElapsedTime, 0);
    EXPECT_FLOAT_EQ(rock->SavedProgressPercent, 0.2f);

    Worker* unit = MakeWorker(2);
    // The saved 0.2 of 25 s becomes work only at this start. The skip below then adds 2 × 4 = 8,
    // giving 13, whereas Explode takes its seconds as work and divides them by the speed.
    rock->OnNewUnit(unit, 0);  // 5 s of saved work
    rock->SkipTime(2);         // real seconds at speed 4
    EXPECT_NEAR(Gen(rock).ElapsedTime, 13, kEps);
    rock->OnUnitRemove(unit);
    rock->SkipTime(2);  // paused
    EXPECT_NEAR(Gen(rock).ElapsedTime, 13, kEps);
}

}  // namespace
