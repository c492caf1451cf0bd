/*
 * Puts an ObstacleController in charge of obstacles on an 8 by 8 grid and checks what it does from
 * registration to removal. Register places an obstacle and hands it over, BeginPlay gives it its
 * clearing time, and a worker, a time skip or an explosion brings it to completion. The controller
 * then drops the reward, unlocks the covered building or releases the free-standing obstacle, and
 * announces the removal. The lambdas set in SetUp stand for the board around it and write these
 * steps into calls, so a test can compare their order.
 */
#include "game/board/obstacle_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "framework/pool/pool_object.h"
#include "framework/pool/the_object_pool.h"
#include "game/board/grid.h"
#include "game/board/obstacle_fixture.h"
#include "game/core/game_state.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Vector2Int;
using obstacletest::Worker;
using Tolvar::NonUnit;
using Tolvar::Obstacle;
using Tolvar::ObstacleController;

constexpr float kEps = 1e-3f;

// Stands in for a mine carrying a covering obstacle.
struct CoveredMine : NonUnit {
    // A plain NonUnit answers NONE; this answer marks the object as a building, so that an
    // obstacle on it counts as covering and not as free-standing.
    [[nodiscard]] Tolvar::GridObject::EType MyType() const override { return Tolvar::GridObject::EType::BUILDING; }

protected:
    [[nodiscard]] bool OwnsProcessCompletion() const override { return false; }  // locked throughout
};

class ObstacleControllerTest : public obstacletest::ObstacleTest {
protected:
    void SetUp() override {
        ObstacleTest::SetUp();
        // Several tests call TearDown and SetUp again for each case on the same fixture object, so
        // the record of the previous case has to go.
        calls.clear();
        MakeRewardPool();
        controller = GameObject::Create("ObstacleController")->AddComponent<ObstacleController>();
        // The board manager's part, as far as these tests need it.
        controller->PlaceRewardPickup = [this](GameObject& reward, Obstacle& from) {
            bool onCell = false;
            const Vector2Int cell = grid.GetGridPosition(reward.transform().position(), onCell);
            // The step is written down before the footprint check, so a refused reward shows up in
            // calls as well. The IsAlive test records whether the obstacle still existed when its
            // reward was placed.
            calls.push_back("reward " + reward.name + " at " + std::to_string(cell.x) + "," + std::to_string(cell.y) +
                            (engine::IsAlive(&from) ? " from a live obstacle" : " from a released obstacle"));
            auto* footprint = reward.GetComponent<Tolvar::GridObject>();
            // Returning false tells the controller that the reward is no pickup, which it reports
            // as an error.
            if (!footprint) return false;
            footprint->CurrentGridPos = cell;
            grid.SetGridObject(footprint);
            return true;
        };
        controller->UnlockBuilding = [this](NonUnit& building) { calls.push_back("unlock " + building.gameObject().name); };
        controller->EventOnObstacleRemove.Add([this](Obstacle* O) {
            calls.push_back(std::string("removed") + (engine::IsAlive(O) ? "" : ", released"));
        });
    }

    void MakeRewardPool() {
        auto* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<engine::Camera>();
        engine::BuildScope scope;
        auto* pool = GameObject::Create("TheObjectPool")->AddComponent<ZarnPlugin::TheObjectPool>();
        const auto pickup = engine::Prefab("BigNumPickup", [](GameObject& root) {
            root.AddComponent<ZarnPlugin::PoolObject>();
            root.AddComponent<Tolvar::GridObject>();
        });
        const auto notAPickup = engine::Prefab("Smoke", [](GameObject& root) { root.AddComponent<ZarnPlugin::PoolObject>(); });
        pool->Pools = {{"BigNumPickup", {pickup}, 4, ZarnPlugin::ResizePolicy::GROW},
                       {"VFX_Smoke", {notAPickup}, 1, ZarnPlugin::ResizePolicy::GROW}};
    }

    Obstacle* Register(int Lvl, Vector2Int cell, const std::string& name = "Rock") {
        Obstacle* O = MakeObstacle(Lvl, cell, name);
        auto* footprint = O->GetComponent<Tolvar::GridObject>();
        bool valid = false;
        const engine::Vector2 at = grid.GetWorldPosition(cell, valid);
        // The world position matters as much as the cell: the reward appears where the obstacle
        // stands, and its cell is worked out from that position.
        footprint->SetPos({at.x, at.y, 0}, cell);
        grid.SetGridObject(footprint);
        controller->OnNewObstacle(O);
        return O;
    }

    Tolvar::Grid grid{8, 8, 1};
    ObstacleController* controller = nullptr;
    std::vector<std::string> calls;
};

TEST_F(ObstacleControllerTest, RegistersEachObstacleOnce) {
    EXPECT_FALSE(controller->AllObstacles);
    controller->OnNewObstacle(nullptr);
    EXPECT_FALSE(controller->AllObstacles);
    Obstacle* rock = Register(2, {1, 1});
    controller->OnNewObstacle(rock);
    EXPECT_EQ(log->Count(LogLevel::Error, "Already contains the obstacle!"), 1);
    EXPECT_EQ(log->Entries().back().context, "Rock");
    ASSERT_EQ(controller->AllObstacles->size(), 1u);
    // A second subscription would handle each completion twice, so the refused registration must
    // leave the count at 1.
    EXPECT_EQ(rock->EventOnProcessFinished.Count(), 1u);
}

TEST_F(ObstacleControllerTest, BeginPlayStartsEveryObstacleAndTakesTheLevelRangeOfTheFreeStandingOnes) {
    // Only free-standing obstacles count: levels 3, 2 and 5 give 2 to 5, while a free 4 beside
    // covering ones of 1 and 9 gives 4 to 4. Without a free one the range falls back to 1 to 1.
    const struct {
        std::vector<int> free;
        std::vector<int> covering;
        Vector2Int range;
    } cases[] = {
        {{3, 2, 5}, {}, {2, 5}},
        {{4}, {1, 9}, {4, 4}},
        {{}, {7}, {1, 1}},
        {{}, {}, {1, 1}},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        std::vector<Obstacle*> all;
        int x = 0;
        for (int lvl : c.free) all.push_back(Register(lvl, {x++, 0}));
        for (int lvl : c.covering) {
            Obstacle* O = Register(lvl, {x++, 0}, "Mine");
            // The building is added after registration, so covering obstacles can be told from the
            // others only at BeginPlay.
            O->gameObject().AddComponent<CoveredMine>();
            all.push_back(O);
        }
        controller->BeginPlay();
        EXPECT_EQ(controller->MinMaxObstacleLevel, c.range) << c.free.size() << " " << c.covering.size();
        // Covering obstacles get their clearing time too, 5 to the power of the level: 5 s for
        // level 1, 25 s for level 2.
        for (Obstacle* O : all) EXPECT_FLOAT_EQ(Gen(O).Duration, std::pow(5.f, static_cast<float>(O->Lvl)));
    }
}

// A skip longer than every remainder ends each running clearing inside the pass, which takes
// them out of the registry while it walks.
TEST_F(ObstacleControllerTest, ASkipBeyondEveryRemainderClearsEveryRunningObstacleInOnePass) {
    std::vector<Obstacle*> running = {Register(1, {0, 0}, "A"), Register(2, {2, 0}, "B"), Register(2, {4, 0}, "C")};
    Obstacle* idle = Register(1, {6, 0}, "Idle");
    Obstacle* paused = Register(1, {6, 2}, "Paused");
    controller->BeginPlay();
    for (Obstacle* O : running) O->OnNewUnit(MakeWorker(), 0);
    Worker* leaver = MakeWorker();
    // Starts with one second of work done and stops when its only worker leaves; the skip must not
    // touch that second.
    paused->OnNewUnit(leaver, 1);
    paused->OnUnitRemove(leaver);

    std::vector<std::string> removed;
    controller->EventOnObstacleRemove.Add([&](Obstacle* O) { removed.push_back(O->gameObject().name); });
    controller->SkipTime(100);

    EXPECT_EQ(removed, (std::vector<std::string>{"A", "B", "C"}));
    ASSERT_EQ(controller->AllObstacles->size(), 2u);
    EXPECT_EQ((*controller->AllObstacles)[0].Get(), idle);
    EXPECT_EQ((*controller->AllObstacles)[1].Get(), paused);
    EXPECT_NEAR(Gen(paused).ElapsedTime, 1, kEps);
    EXPECT_FLOAT_EQ(Gen(idle).ProgressPercent, -1);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(ObstacleControllerTest, ACompletedObstacleDropsItsRewardThenIsReleasedThenAnnounced) {
    Obstacle* rock = Register(1, {3, 2});
    rock->SpawnOnDestroy = "BigNumPickup";
    engine::Ref<Obstacle> handle(rock);
    controller->BeginPlay();
    rock->OnNewUnit(MakeWorker(), 0);
    AdvanceTo(5.0);

    EXPECT_EQ(calls, (std::vector<std::string>{"reward BigNumPickup at 3,2 from a live obstacle", "removed, released"}));
    EXPECT_FALSE(handle);
    EXPECT_EQ(engine::FindObjectOfType<Obstacle>(), nullptr);
    EXPECT_EQ(controller->AllObstacles->size(), 0u);
    // The reward takes the cell before the obstacle is released, so the release must not empty a
    // cell that is no longer the obstacle's.
    const Tolvar::GridObject* onCell = grid.GetGridObject(3, 2);
    ASSERT_NE(onCell, nullptr);  // the reward holds the anchor cell
    EXPECT_EQ(onCell->gameObject().name, "BigNumPickup");
}

TEST_F(ObstacleControllerTest, AClearedCoveringObstacleUnlocksItsBuildingWhichStays) {
    Obstacle* cover = Register(2, {4, 4}, "Mine");
    cover->SpawnOnDestroy = "BigNumPickup";
    cover->gameObject().AddComponent<CoveredMine>();
    engine::Ref<Obstacle> handle(cover);
    controller->BeginPlay();
    cover->OnNewUnit(MakeWorker(3), 0);  // speed 16: 25 s of work in 1.5625 s
    AdvanceTo(2.0);

    // The order is that of a free-standing rock with the unlock in place of the release, hence no
    // ", released". The lambda only notes the unlock, so nothing here removes the obstacle and the
    // handle stays valid.
    EXPECT_EQ(calls, (std::vector<std::string>{"reward BigNumPickup at 4,4 from a live obstacle", "unlock Mine", "removed"}));
    EXPECT_TRUE(handle);  // the building removes it, not the controller
    EXPECT_EQ(grid.GetGridObject(4, 4)->gameObject().name, "BigNumPickup");
}

TEST_F(ObstacleControllerTest, ARewardThatIsNoPickupIsReportedAndAMissingOneIsSkipped) {
    const struct {
        const char* tag;
        int errors;
    } cases[] = {{"VFX_Smoke", 1}, {"", 0}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        Obstacle* rock = Register(1, {0, 0});
        rock->SpawnOnDestroy = c.tag;
        controller->BeginPlay();
        // Ten seconds exceed the 5 s of a level-1 obstacle, so it finishes at once. A reward that
        // cannot be placed must not keep the obstacle from being released and announced.
        rock->Explode(10);
        EXPECT_EQ(log->Count(LogLevel::Error, "Unable to find pickup component!"), c.errors) << c.tag;
        EXPECT_EQ(calls.back(), "removed, released") << c.tag;
    }
}

TEST_F(ObstacleControllerTest, UnitChangesReachTheObstacleTheUnitWorksOn) {
    Obstacle* rock = Register(2, {0, 0});
    controller->BeginPlay();
    Worker* unit = MakeWorker();
    Worker* idle = MakeWorker();
    rock->OnNewUnit(unit, 0);

    unit->Lvl = 2;
    controller->GameMode_EventOnUnitUpdate(unit);
    EXPECT_FLOAT_EQ(Gen(rock).SpeedUpCoef, 4);
    controller->GameMode_EventOnUnitUpdate(idle);
    controller->GameMode_EventOnUnitRemove(idle);
    controller->GameMode_EventOnUnitRemove(nullptr);
    EXPECT_EQ(rock->UnitsHere.size(), 1u);
    controller->GameMode_EventOnUnitRemove(unit);
    EXPECT_TRUE(rock->UnitsHere.empty());
    EXPECT_FALSE(rock->bProcessRunning);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(ObstacleControllerTest, ASpeedUpCoefficientReTimesTheObstaclesThatListIt) {
    auto state = std::make_shared<Tolvar::GameState>();
    state->New(0);
    state->BeginPlay(0);
    controller->GState = state;
    Obstacle* listed = Register(2, {0, 0}, "Listed");
    listed->AffectedByCoeffs = std::vector<std::string>{"SpeedUp_Obstacles"};
    Obstacle* other = Register(2, {1, 0}, "Other");
    other->AffectedByCoeffs = std::vector<std::string>{"Profit_Obstacles"};
    controller->BeginPlay();
    listed->OnNewUnit(MakeWorker(), 0);
    AdvanceTo(5.0);

    // The state gets the new value before the controller is told, so a recalculation that reads
    // the state finds 2. The duration becomes 25 / 2 = 12.5 s, while the 5 s already worked stay 5
    // s, so second 6 stands at 6 / 12.5 = 0.48.
    state->UpdateCoef("SpeedUp_Obstacles", 2);
    controller->GameMode_EventOnCoefUpdate("SpeedUp_Obstacles", 2);
    EXPECT_FLOAT_EQ(Gen(listed).Duration, 12.5f);
    EXPECT_FLOAT_EQ(Gen(other).Duration, 25);
    EXPECT_NEAR(Gen(listed).ElapsedTime, 5, kEps);  // the work done stays
    AdvanceTo(6.0);
    EXPECT_NEAR(Gen(listed).ProgressPercent, 6 / 12.5f, kEps);
}

TEST_F(ObstacleControllerTest, EndPlayAndDestructionLetGoOfEveryObstacle) {
    Obstacle* a = Register(1, {0, 0});
    Obstacle* b = Register(1, {1, 0});
    controller->EndPlay();
    EXPECT_EQ(a->EventOnProcessFinished.Count(), 0u);
    EXPECT_EQ(b->EventOnProcessFinished.Count(), 0u);

    // Registered after EndPlay, so this subscription is left for the controller's destruction to
    // drop. If it stayed, the explosion below would call into a controller that no longer exists.
    Obstacle* c = Register(1, {2, 0});
    engine::Destroy(&controller->gameObject());
    Frame();
    EXPECT_EQ(c->EventOnProcessFinished.Count(), 0u);
    c->Explode(10);  // completes with nobody listening
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

}  // namespace
