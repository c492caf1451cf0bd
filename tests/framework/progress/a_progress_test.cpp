// Progress tracks: levels from a total, the rewards a rise pays, the unclaimed rewards, and the
// three saved integers.

#include "framework/progress/a_progress.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/progress/progress_config_so.h"
#include "support/engine_fixture.h"

namespace {

using ZarnPlugin::AProgress;
using ZarnPlugin::Item;
using ZarnPlugin::ProgressConfigSO;

// Builds a track on which level i needs a running total of required[i] and pays 100 * (i + 1)
// SOFT. Level 0 pays 100 and level 3 pays 400, so the amounts in a reward list tell which levels
// it came from.
std::shared_ptr<ProgressConfigSO> Track(std::vector<std::int32_t> required, const std::string& key = "Road") {
    auto config = std::make_shared<ProgressConfigSO>();
    config->Key = key;
    config->ProgressItem = Item("Resource", "XP", 0);
    for (std::size_t i = 0; i < required.size(); ++i) {
        config->Levels.push_back({required[i], Item("Resource", "SOFT", static_cast<std::int32_t>(100 * (i + 1)))});
    }
    return config;
}

// A missing list and an empty one both come out as an empty vector; a test that must tell them
// apart also looks at has_value().
std::vector<std::int32_t> Amounts(const AProgress::Rewards& rewards) {
    std::vector<std::int32_t> out;
    if (rewards) for (const Item& i : *rewards) out.push_back(i.Amount);
    return out;
}

TEST(ProgressConfigSO, LevelOfATotal) {
    const auto config = Track({0, 10, 30});
    const auto late = Track({5});
    struct Case {
        const ProgressConfigSO* config;
        std::int32_t total, level, current, next;
    };
    // Totals are cumulative, not per level: 29 has passed 10 but not 30, so it is level 1 in the
    // interval 10 to 30. The last level has no next total and reports 999999999. A track whose
    // first level needs 5 gives level -1, in the interval 0 to 5, for a total of 4.
    const Case cases[] = {
        {config.get(), 0, 0, 0, 10},  {config.get(), 9, 0, 0, 10},   {config.get(), 29, 1, 10, 30},
        {config.get(), 30, 2, 30, 999999999}, {late.get(), 4, -1, 0, 5}, {late.get(), 5, 0, 5, 999999999},
    };
    for (const Case& c : cases) {
        // No case expects -7, so an output that GetLevel leaves unwritten shows up as a failure.
        std::int32_t current = -7, next = -7;
        EXPECT_EQ(c.config->GetLevel(c.total, current, next), c.level) << c.total;
        EXPECT_EQ(std::tie(current, next), std::tie(c.current, c.next)) << c.total;
    }
    std::int32_t current = -7, next = -7;
    EXPECT_EQ(ProgressConfigSO{}.GetLevel(50, current, next), -1);
    EXPECT_EQ(config->GetExpValesForLevel(2), (std::pair<std::int32_t, std::int32_t>{30, 999999999}));
    EXPECT_FALSE(config->GetExpValesForLevel(-1));
    EXPECT_FALSE(config->GetExpValesForLevel(3));
}

class AProgressTest : public testsupport::EngineTest {
protected:
    // The config is set before Init, and the listener is added after it, so reports holds only
    // what the test's own calls raise.
    void SetUp() override {
        EngineTest::SetUp();
        track.Config = Track({0, 10, 30, 60});
        track.Init(0);
        track.EventOnProgressChange.Add([this](const Item& interval, std::int32_t amount, std::int32_t level,
                                               std::int32_t delta, const AProgress::Rewards& rewards) {
            reports.push_back({interval.Amount, interval.MaxAmount, amount, level, delta, Amounts(rewards), rewards.has_value()});
        });
    }
    // One event, flattened so that whole sequences compare with ==. bHasList keeps apart the two
    // cases that Amounts merges.
    struct Report {
        std::int32_t from, to, amount, level, delta;
        std::vector<std::int32_t> rewards;
        bool bHasList;
        bool operator==(const Report&) const = default;
    };
    AProgress track;
    std::vector<Report> reports;
};

// The totals run 5, 10, 65, and ReportProgress returns the number of levels gained. The step to 65
// passes both 30 and 60, so levels 2 and 3 pay 300 and 400 in a single event. A step that gains no
// level carries no list at all, not an empty one.
TEST_F(AProgressTest, ARisePaysEveryLevelReachedAndAStepWithinALevelPaysNothing) {
    EXPECT_EQ(track.CurrentLevel, 0);
    EXPECT_EQ(track.CurrentInterval.UID, "XP");
    EXPECT_EQ(track.ReportProgress(5), 0);
    EXPECT_EQ(track.ReportProgress(5), 1);   // one level: that level's reward
    EXPECT_EQ(track.ReportProgress(55), 2);  // two levels at once: both
    const std::vector<Report> expected = {
        {0, 10, 5, 0, 0, {}, false},
        {10, 30, 10, 1, 1, {200}, true},
        {60, 999999999, 65, 3, 2, {300, 400}, true},
    };
    EXPECT_EQ(reports, expected);
}

TEST_F(AProgressTest, UnclaimedRewardsStartAtTheFirstUnclaimedLevel) {
    track.ReportProgress(60);
    EXPECT_EQ(Amounts(track.GetUnclaimedRewards()), (std::vector<std::int32_t>{100, 200, 300, 400}));  // level 0 too
    // Claiming level 1 also settles level 0, because ClaimedReward is a single high mark and not a
    // set of flags.
    track.ClaimReward(1);
    track.ClaimReward(0);  // never lowers
    EXPECT_EQ(track.ClaimedReward, 1);
    EXPECT_EQ(Amounts(track.GetUnclaimedRewards()), (std::vector<std::int32_t>{300, 400}));
    track.ClaimReward(3);
    EXPECT_FALSE(track.GetUnclaimedRewards());
}

TEST_F(AProgressTest, SavedIntegersComeBackAndBadOnesAreNamed) {
    track.ReportProgress(35);
    track.ClaimReward(1);
    track.Save();

    // It shares the config, and so the save key, of the first track; a total of 35 must come back
    // as level 2 with the interval 30 to 60.
    AProgress again;
    again.Config = track.Config;
    again.Init(0);
    again.Load();
    EXPECT_EQ(std::tie(again.CurrentAmount, again.CurrentLevel, again.ClaimedReward), std::tie(track.CurrentAmount, track.CurrentLevel, track.ClaimedReward));
    EXPECT_EQ(std::tie(again.CurrentInterval.Amount, again.CurrentInterval.MaxAmount), std::make_tuple(30, 60));
    EXPECT_TRUE(log->Entries().empty());

    // SetLevel accepts 9 although the track ends at level 3, and it leaves the amount at 35. Save
    // stores that mismatch, and Load in the next track is what reports it.
    again.SetLevel(9);
    EXPECT_EQ(again.CurrentLevel, 9);
    again.Save();
    AProgress broken;
    broken.Config = track.Config;
    broken.Init(0);
    broken.Load();
    EXPECT_TRUE(log->Contains("Something went wrong here!"));
    EXPECT_TRUE(log->Contains("Unable to initialize AProgress from save data!  Amount: 35  Level: 9  ClaimedReward: 1"));

    AProgress unsaved;
    unsaved.Config = Track({0, 10}, "");
    unsaved.Init(0);
    unsaved.Save();
    EXPECT_TRUE(log->Contains("Empty save keys! Check progress config!"));
}

}  // namespace
