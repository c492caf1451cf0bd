// Daily tasks: how a task's target and reward are drawn, when the day's list expires, how a
// counter moves a task through its states, and what the master saves, claims and replaces.

#include "framework/tasks/a_task_master.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/time/clock.h"
#include "support/engine_fixture.h"

namespace {

using ZarnPlugin::ATaskImplementation;
using ZarnPlugin::ATaskMaster;
using ZarnPlugin::FTask;
using ZarnPlugin::FUserTasks;
using ZarnPlugin::Item;
using ZarnPlugin::TaskConfigSO;
using EState = FTask::EState;
using EDifficulty = FTask::EDifficulty;

// In a template the two numbers of progress and of reward are a range to draw from, not a count
// and its goal. All templates share one ImplUID, which the test's factory does not look at.
FTask Template(const std::string& uid, Item progress, Item reward, EState state = EState::NEW) {
    FTask t;
    t.UID = uid;
    t.ImplUID = "Count";
    t.State = state;
    t.Progress = progress;
    t.Reward = reward;
    return t;
}

// A counter the test drives by hand.
class Counter final : public ATaskImplementation {
public:
    void Add(std::int32_t delta) { UpdateProgress(delta); }
};

// Gives each counter to its caller and keeps a plain pointer in made, in order of creation. Those
// pointers do not own anything, so they are good only while the master keeps the counter. The
// counter shares the task object it was given, so progress added through it is visible in the
// master's list.
struct Factory final : ZarnPlugin::TaskImplementationFactory {
    std::vector<Counter*> made;
    std::unique_ptr<ATaskImplementation> GetImplementation(const std::shared_ptr<FTask>& task) override {
        auto counter = std::make_unique<Counter>();
        counter->CurrentTaskState = task;
        made.push_back(counter.get());
        return counter;
    }
};

class TaskMasterTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        config = std::make_shared<TaskConfigSO>();
        // The upper end of a range is not drawn: 10 to 11 gives 10 and 4 to 5 gives 4. That keeps
        // the random draws predictable enough to test for exact numbers.
        config->AllTasks = {Template("Merge", Item("", "", 10, 11), Item("", "", 4, 5)),
                            Template("Collect", Item("", "", 3, 4), Item("", "", 2, 3)),
                            Template("Off", Item("", "", 1, 2), Item("", "", 1, 2), EState::DISABLED)};
        // Each pair multiplies the target first and the reward second, and the pairs are picked by
        // difficulty, starting with EASY.
        config->DifficultyMultipliers = {{1.5f, 1.f}, {2.f, 2.f}, {0.f, 0.f}};
        config->TasksDifficultiesBlueprint = {EDifficulty::EASY, EDifficulty::MEDIUM};
        config->FirstTasksPack = {"Merge", "Collect"};
        config->RewardRoadConfig = std::make_shared<ZarnPlugin::ProgressConfigSO>();
        config->RewardRoadConfig->Key = "TaskRoad";
        config->RewardRoadConfig->Levels = {{0, std::nullopt}, {5, Item("Resource", "HARD", 10)}};
        config->OnLoad();
    }
    // Acts as a restart of the game: the old master is destroyed, which ends the use of any
    // reference to it, and a new one begins with a new factory, so made holds only the new
    // counters. The config must be assigned before BeginPlay, which draws the tasks from it.
    ATaskMaster& Start() {
        if (ATaskMaster::Exist()) ATaskMaster::Destroy(true);
        factory = std::make_shared<Factory>();
        ATaskMaster& master = ATaskMaster::I();
        master.AllTasks = config;
        master.BeginPlay(factory);
        return master;
    }
    std::shared_ptr<TaskConfigSO> config;
    std::shared_ptr<Factory> factory;
};

TEST_F(TaskMasterTest, TargetsAndRewardsScaleByDifficultyAndNeverFallBelowOne) {
    struct Case {
        EDifficulty difficulty;
        std::int32_t target, reward;
    };
    // EASY turns 10 into 15 and leaves the reward at 4; MEDIUM doubles both. HARD multiplies by
    // zero, and the results are raised to 1, so a task always has something to count and something
    // to pay.
    const Case cases[] = {{EDifficulty::EASY, 15, 4}, {EDifficulty::MEDIUM, 20, 8}, {EDifficulty::HARD, 1, 1},
                          {EDifficulty::VERY_HARD, 1, 1}};  // no multiplier: the zero vector
    for (const Case& c : cases) {
        const auto task = config->GenerateByDifficulty("Merge", c.difficulty, 3);
        ASSERT_TRUE(task);
        EXPECT_EQ(task->Progress->Amount, 0);
        EXPECT_EQ(task->Progress->MaxAmount, c.target) << static_cast<int>(c.difficulty);
        EXPECT_EQ(task->Reward->Amount, c.reward);
        EXPECT_EQ(task->State, EState::NEW);
        EXPECT_EQ(task->Index, 3);
    }
    EXPECT_FALSE(config->GenerateByDifficulty("Nope", EDifficulty::EASY, 0));
    EXPECT_TRUE(log->Contains("Unable to generate task!"));
}

// What counts is the calendar day in UTC, not an age of 24 hours: a list made at 23:59 is stale
// one minute later.
TEST_F(TaskMasterTest, TheListExpiresAtMidnightUtc) {
    FUserTasks list;
    list.Data = {config->GenerateByDifficulty("Merge", EDifficulty::EASY, 0)};
    list.Created = engine::DateTime::FromParts(2024, 3, 1, 23, 59, 0, engine::DateTimeKind::Utc);
    clock->SetUtcNow(list.Created);
    EXPECT_TRUE(list.Valid());
    clock->SetUtcNow(engine::DateTime::FromParts(2024, 3, 2, 0, 0, 0, engine::DateTimeKind::Utc));
    EXPECT_FALSE(list.Valid());

    // The clock goes back to a moment when the list is valid, so only the null entry can make the
    // damaged copy fail. A list with no tasks is not valid either.
    clock->SetUtcNow(list.Created);
    FUserTasks damaged = list;
    damaged.Data.push_back(nullptr);
    EXPECT_FALSE(damaged.Valid());
    EXPECT_FALSE(FUserTasks{}.Valid());
}

// The first pack keeps its configured order, and Merge gets the target 10 * 1.5 = 15, the EASY
// figure. A day later the list is drawn anew: its second task takes the blueprint's second
// difficulty, and Created moves to the current time.
TEST_F(TaskMasterTest, ANewPlayerGetsTheFirstPackAndANewDayTheBlueprint) {
    ATaskMaster& master = Start();
    ASSERT_EQ(master.SaveData->Data.size(), 2u);
    EXPECT_EQ(master.SaveData->Data[0]->UID, "Merge");
    EXPECT_EQ(master.SaveData->Data[1]->UID, "Collect");
    EXPECT_EQ(factory->made.size(), 2u);
    master.Save();

    ATaskMaster& sameDay = Start();
    EXPECT_EQ(sameDay.SaveData->Data[0]->Progress->MaxAmount, 15);  // the saved list, not a new one

    clock->Advance(24 * 3600);
    ATaskMaster& nextDay = Start();
    ASSERT_EQ(nextDay.SaveData->Data.size(), 2u);
    EXPECT_EQ(nextDay.SaveData->Data[1]->Difficulty, EDifficulty::MEDIUM);
    EXPECT_EQ(nextDay.SaveData->Created, clock->UtcNow());
}

TEST_F(TaskMasterTest, ACompletedTaskIsClaimedOnceAndPaysTheRoad) {
    ATaskMaster& master = Start();
    std::vector<EState> heard;
    master.EventTaskProgress.Add([&](const FTask& t) { heard.push_back(t.State); });
    Counter& merge = *factory->made[0];

    EXPECT_FALSE(master.ClaimReward(0));
    EXPECT_TRUE(log->Contains("Unable to get reward! Wrong state: NEW"));
    // 14 of 15 raises an event with the state still NEW; the next point reaches the target and
    // raises one with COMPLETE.
    merge.Add(14);
    merge.Add(1);
    EXPECT_EQ(heard, (std::vector<EState>{EState::NEW, EState::COMPLETE}));

    const auto reward = master.ClaimReward(0);
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->Amount, 4);
    // The reward amount, 4, is also what the road gains.
    EXPECT_EQ(master.SaveData->RewardRoad->CurrentAmount, 4);
    EXPECT_FALSE(master.ClaimReward(0));
    EXPECT_TRUE(log->Contains("Unable to get reward! Wrong state: REWARD_CLAIMED"));
    EXPECT_FALSE(master.ClaimReward(9));
    EXPECT_TRUE(log->Contains("Unable to claim reward on task Index: 9"));

    merge.Add(5);  // claimed: the counter no longer counts
    EXPECT_EQ(master.SaveData->Get(0)->Progress->Amount, 15);
    EXPECT_EQ(heard.size(), 2u);
}

// The task keeps index 1 in the saved list, but its counter is added at the end of ActiveTasks
// while the old one leaves, so the order of ActiveTasks need not follow the indexes. An index
// without a task gives null.
TEST_F(TaskMasterTest, AReplacedTaskKeepsItsPlaceAndGetsACounter) {
    ATaskMaster& master = Start();
    const auto fresh = master.ReplaceTask(1);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->Index, 1);
    EXPECT_EQ(master.SaveData->Get(1), fresh);
    EXPECT_EQ(master.ActiveTasks.size(), 2u);
    EXPECT_EQ(master.ActiveTasks.back()->CurrentTaskState, fresh);
    EXPECT_FALSE(master.ReplaceTask(7));
}

// Level 0 of this road has no reward, so there is nothing to claim. Level 1 is the last one, and
// claiming it replaces the road with a new one whose claim mark is back at -1, below level 0.
TEST_F(TaskMasterTest, ClaimingTheLastLevelStartsANewRoad) {
    ATaskMaster& master = Start();
    EXPECT_FALSE(master.ClaimRewardRoad(0));
    EXPECT_TRUE(master.ClaimRewardRoad(1));
    EXPECT_TRUE(log->Contains("Init new reward road!"));
    EXPECT_EQ(master.SaveData->RewardRoad->ClaimedReward, -1);
}

}  // namespace
