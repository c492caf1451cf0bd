#include "game/board/non_unit.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "framework/numbers/big_num.h"
#include "game/board/big_num_generator.h"
#include "support/engine_fixture.h"

namespace {

using engine::LogLevel;
using Tolvar::BigNumGenerator;
using Tolvar::NonUnit;
using ZarnPlugin::BigNum;

constexpr float kEps = 1e-3f;

struct CoefSpy : NonUnit {
    std::vector<std::string> mine;

protected:
    void OnMyCoefUpdate(const std::string& uid, float) override { mine.push_back(uid); }
};

// Kept outside the components: the obstacle's memory goes at the end of the frame it is removed in.
struct SharedCounts {
    int cleared = 0;   // clearings the obstacle reacted to
    int produced = 0;  // production completions the building reacted to
    int unlocks = 0;
};

struct CoveringObstacle : NonUnit {
    SharedCounts* counts = nullptr;
    void BNGen_EventOnBigNumGenerated(BigNumGenerator* g, std::shared_ptr<BigNum> num) override {
        ++counts->cleared;
        NonUnit::BNGen_EventOnBigNumGenerated(g, num);
    }
};

// Stands in for a building: while locked, a completion of the shared process is not its own.
struct LockedBuilding : NonUnit {
    SharedCounts* counts = nullptr;
    bool bLocked = true;
    float startOnUnlock = -1;  // when set, production starts at the unlock with these seconds

    void Unlock() {
        bLocked = false;
        ++counts->unlocks;
        if (auto* obstacle = GetComponent<CoveringObstacle>()) engine::Destroy(obstacle);
        BNGen->SpeedUpCoef = 1;
        if (startOnUnlock >= 0) StartProcess(startOnUnlock);
    }
    void BNGen_EventOnBigNumGenerated(BigNumGenerator* g, std::shared_ptr<BigNum> num) override {
        ++counts->produced;
        NonUnit::BNGen_EventOnBigNumGenerated(g, num);
    }

protected:
    bool OwnsProcessCompletion() const override { return !bLocked; }
};

class NonUnitTest : public testsupport::EngineTest {
protected:
    engine::GameObject* MakeObject(bool withGenerator = true) {
        auto* go = engine::GameObject::Create("Mine");
        if (withGenerator) gen = go->AddComponent<BigNumGenerator>();
        return go;
    }
    double Now() const { return clock->RealTimeSeconds(); }
    void AdvanceTo(double t) { Advance(t - Now()); }

    BigNumGenerator* gen = nullptr;
};

TEST_F(NonUnitTest, BindsTheGeneratorOfItsObjectOrSaysItHasNone) {
    auto* unit = MakeObject()->AddComponent<NonUnit>();
    EXPECT_EQ(unit->BNGen.Get(), gen);
    EXPECT_EQ(unit->MyType(), Tolvar::GridObject::EType::NONE);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);

    auto* bare = engine::GameObject::Create("Rock")->AddComponent<NonUnit>();
    EXPECT_FALSE(bare->BNGen);
    EXPECT_EQ(log->Count(LogLevel::Error, "Unable to find BNGen component!"), 1);
    EXPECT_EQ(log->Entries().back().context, "Rock");
    bare->StartProcess(0);  // can run no process
    EXPECT_FALSE(bare->bProcessRunning);
}

TEST_F(NonUnitTest, GuardsRefuseWithTheirMessageAndChangeNothing) {
    auto* unit = MakeObject()->AddComponent<NonUnit>();
    unit->PauseProcess();
    EXPECT_EQ(log->Count(LogLevel::Error, "Process is not running - nothing to stop"), 1);

    unit->StartProcess(1);
    ASSERT_TRUE(unit->bProcessRunning);
    unit->StartProcess(0);
    unit->ResumeProcess(2);
    EXPECT_EQ(log->Count(LogLevel::Error, "Process already(or still) running"), 1);
    EXPECT_EQ(log->Count(LogLevel::Error, "Process is running - nothing to resume"), 1);
    EXPECT_EQ(log->Count(LogLevel::Error, "Proccess already running!"), 0);  // stopped before the generator
    EXPECT_NEAR(gen->ElapsedTime, 1, kEps);

    unit->PauseProcess();
    EXPECT_FALSE(unit->bProcessRunning);
    EXPECT_FALSE(gen->bActive);
    AdvanceTo(2.0);
    unit->ResumeProcess(0.5f);
    EXPECT_TRUE(unit->bProcessRunning);
    EXPECT_NEAR(gen->ElapsedTime, 1.5f, kEps);
    EXPECT_EQ(log->Count(LogLevel::Error), 3);
}

TEST_F(NonUnitTest, CompletionClearsTheFlagBeforeRaisingProcessFinished) {
    auto* unit = MakeObject()->AddComponent<NonUnit>();
    auto profit = std::make_shared<BigNum>(BigNum{"SOFT", 7});
    gen->Setup(2, profit);
    std::vector<std::pair<NonUnit*, std::shared_ptr<BigNum>>> finished;
    bool flagInHandler = true;
    unit->EventOnProcessFinished.Add([&](NonUnit* obj, std::shared_ptr<BigNum> num) {
        finished.emplace_back(obj, num);
        flagInHandler = unit->bProcessRunning;
        obj->StartProcess(0);  // the next cycle from inside the event is accepted
    });
    unit->StartProcess(0);
    AdvanceTo(4.0);
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished[0].first, unit);
    EXPECT_EQ(finished[0].second, profit);
    EXPECT_FALSE(flagInHandler);
    EXPECT_TRUE(unit->bProcessRunning);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(NonUnitTest, AStartThatCompletesAtOnceLeavesTheFlagUpOnAnIdleProcess) {
    auto* unit = MakeObject()->AddComponent<NonUnit>();
    int finished = 0;
    unit->EventOnProcessFinished.Add([&](NonUnit*, std::shared_ptr<BigNum>) { ++finished; });
    unit->StartProcess(10);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(gen->bActive);
    EXPECT_TRUE(unit->bProcessRunning);
}

TEST_F(NonUnitTest, CoefficientChangesReachOnlyTheKeysTheObjectLists) {
    const struct {
        std::optional<std::vector<std::string>> keys;
        const char* uid;
        bool reaches;
    } cases[] = {
        {std::nullopt, "SpeedUp_Mine", false},
        {std::vector<std::string>{}, "SpeedUp_Mine", false},
        {std::vector<std::string>{"Profit_Mine", "SpeedUp_Mine"}, "SpeedUp_Mine", true},
        {std::vector<std::string>{"Profit_Mine"}, "SpeedUp_Mine", false},
        {std::vector<std::string>{"Profit_Mine", ""}, "", false},
        {std::vector<std::string>{"Profit_Mine"}, "profit_mine", false},
    };
    for (const auto& c : cases) {
        auto* spy = MakeObject()->AddComponent<CoefSpy>();
        spy->AffectedByCoeffs = c.keys;
        spy->OnCoefUpdate(c.uid, 2.f);
        EXPECT_EQ(spy->mine.size(), c.reaches ? 1u : 0u) << c.uid;
    }
}

// A locked building and its covering obstacle share one process. Which component was
// subscribed first must not matter: the completion is judged before either reacts.
class SharedProcessTest : public NonUnitTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        NonUnitTest::SetUp();
        auto* go = MakeObject();
        if (GetParam()) {
            building = go->AddComponent<LockedBuilding>();
            obstacle = go->AddComponent<CoveringObstacle>();
        } else {
            obstacle = go->AddComponent<CoveringObstacle>();
            building = go->AddComponent<LockedBuilding>();
        }
        building->counts = &counts;
        obstacle->counts = &counts;
        obstacleRef = obstacle;
        // The obstacle controller's part: a cleared covering obstacle unlocks its building.
        obstacle->EventOnProcessFinished.Add([this](NonUnit*, std::shared_ptr<BigNum>) { building->Unlock(); });
        gen->Setup(4, nullptr);
        gen->SpeedUpCoef = 2;  // two units clearing
    }
    SharedCounts counts;
    LockedBuilding* building = nullptr;
    CoveringObstacle* obstacle = nullptr;
    engine::Ref<CoveringObstacle> obstacleRef;
};

TEST_P(SharedProcessTest, TheObstacleReactsAndTheBuildingIsOnlyUnlocked) {
    obstacle->StartProcess(0);
    AdvanceTo(2.0);
    EXPECT_EQ(counts.cleared, 1);
    EXPECT_EQ(counts.unlocks, 1);
    EXPECT_EQ(counts.produced, 0);
    EXPECT_FALSE(building->bLocked);
    EXPECT_FALSE(obstacleRef);  // removed by the unlocked building
    EXPECT_FLOAT_EQ(gen->SpeedUpCoef, 1);

    // The process is the building's now; the removed obstacle no longer reacts.
    Advance(0.1);
    building->StartProcess(0);
    AdvanceTo(7.0);
    EXPECT_EQ(counts.produced, 1);
    EXPECT_EQ(counts.cleared, 1);
    EXPECT_EQ(counts.unlocks, 1);
}

// The building starts production inside the obstacle's reaction, with enough seconds to finish
// at once: that inner completion is production's, the outer one still the obstacle's.
TEST_P(SharedProcessTest, AProductionCompletingInsideTheClearingCountsOnce) {
    building->startOnUnlock = 10;
    obstacle->StartProcess(0);
    AdvanceTo(2.0);
    EXPECT_EQ(counts.cleared, 1);
    EXPECT_EQ(counts.unlocks, 1);
    EXPECT_EQ(counts.produced, 1);
}

TEST_P(SharedProcessTest, AnObstacleClearedAtOnceByItsStartUnlocksTheBuilding) {
    obstacle->StartProcess(3);
    EXPECT_EQ(counts.cleared, 1);
    EXPECT_EQ(counts.produced, 0);
    EXPECT_EQ(counts.unlocks, 1);
    EXPECT_TRUE(obstacle->bProcessRunning);  // on its way out
}

INSTANTIATE_TEST_SUITE_P(BothSubscriptionOrders, SharedProcessTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("BuildingFirst") : std::string("ObstacleFirst");
                         });

}  // namespace
