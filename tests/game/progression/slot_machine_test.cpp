// The slot machine's table and draw, and the daily free spin across local midnight.

#include "game/progression/slot_machine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "game/progression/user_slot_machine.h"
#include "progression_fixture.h"
#include "support/engine_fixture.h"
#include "support/scoped_time_zone.h"

namespace {

using engine::LogLevel;
using Tolvar::SlotMachine;
using Tolvar::SlotMachineConfigSO;
using Tolvar::SpinResultData;
using ZarnPlugin::Item;

// Builds outcomes by hand and checks how their weights become a sorted probability table and how a
// draw walks along it, then checks the once-a-day spin against a clock the test sets. The slot
// tests hand a config to SlotMachine, read its ProbabilityTable and call Spin with a fixed draw,
// so the expected outcome can be worked out. The daily tests share the manual clock and the
// preferences kept in memory, which is why a second UserSlotMachine made in the same test sees the
// day the first one stored.
std::shared_ptr<SpinResultData> Outcome(float Weight, const char* Icon) {
    auto outcome = std::make_shared<SpinResultData>();
    outcome->Weight = Weight;
    outcome->Reward = {Item("Resource", Icon, 10)};
    outcome->Combination = {Icon, Icon, Icon};
    return outcome;
}

class SlotMachineTest : public testsupport::EngineTest {
protected:
    SlotMachineConfigSO config;
};

TEST_F(SlotMachineTest, WeightsBecomeProbabilitiesHighestFirstAndADrawPicksByTheRunningSum) {
    // The weights sum to 10, so they become 6/10, 3/10 and 1/10. They are given out of order so
    // that the sorting shows.
    config.Weights = {Outcome(1, "TIME"), nullptr, Outcome(6, "HARD"), Outcome(3, "ELIXIR")};
    config.SlotIcons = {"HARD", "ELIXIR", "TIME"};
    const SlotMachine machine(&config);
    ASSERT_TRUE(machine.ProbabilityTable);
    const auto& table = *machine.ProbabilityTable;
    ASSERT_EQ(table.size(), 3u);  // the null entry counts for nothing
    const std::pair<const char*, float> expected[] = {{"HARD", 0.6f}, {"ELIXIR", 0.3f}, {"TIME", 0.1f}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(table[i].Combination.front(), expected[i].first);
        EXPECT_FLOAT_EQ(table[i].Weight, expected[i].second);
    }
    EXPECT_EQ(machine.SMIcons, config.SlotIcons);
    EXPECT_FLOAT_EQ(config.Weights[0]->Weight, 1);  // the authored outcome keeps its weight

    // The running sums are 0.6, 0.9 and 1.0. A draw equal to a sum still belongs to that entry, so
    // 0.6 gives HARD, while 0.65 passes it and stops at 0.9 with ELIXIR.
    const std::pair<float, const char*> draws[] = {
        {0.f, "HARD"}, {0.6f, "HARD"}, {0.65f, "ELIXIR"}, {0.95f, "TIME"}, {1.f, "TIME"},
    };
    for (auto [draw, icon] : draws) {
        const auto result = machine.Spin(draw);
        ASSERT_TRUE(result) << draw;
        EXPECT_EQ(result->Combination.front(), icon) << draw;
        EXPECT_EQ(result->Reward.front().UID, icon) << draw;
    }
    // Without an argument the machine draws for itself; whatever it draws must land on an outcome.
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(machine.Spin());
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(SlotMachineTest, ADrawPastASumThatFloatErrorLeftShortOfOneTakesTheLastPositiveOutcome) {
    config.Weights = {Outcome(1, "HARD")};
    SlotMachine machine(&config);
    SpinResultData shortOne = *Outcome(0.5f, "ELIXIR");
    SpinResultData shortTwo = *Outcome(0.4999f, "TIME");
    SpinResultData nothing = *Outcome(0, "BOMB");
    // The sums reach only 0.9999, so a draw of 1.0 passes every entry. BOMB stands last with
    // weight 0, which tells "last entry" apart from "last entry with a positive weight".
    machine.ProbabilityTable = std::vector<SpinResultData>{shortOne, shortTwo, nothing};
    const auto result = machine.Spin(1.0f);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Combination.front(), "TIME");
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(SlotMachineTest, WithoutUsableOutcomesThereIsNoTableAndEverySpinGivesNothing) {
    // No entries, only a null one, a total of zero, and a negative weight that brings the total to
    // -2 + 1 = -1.
    std::vector<std::vector<std::shared_ptr<SpinResultData>>> unusable = {
        {}, {nullptr}, {Outcome(0, "HARD"), Outcome(0, "TIME")}, {Outcome(-2, "HARD"), Outcome(1, "TIME")},
    };
    for (const auto& weights : unusable) {
        // Each round expects exactly one of each message, so those of the round before must go.
        log->Clear();
        config.Weights = weights;
        const SlotMachine machine(&config);
        EXPECT_FALSE(machine.ProbabilityTable) << weights.size();
        EXPECT_EQ(log->Count(LogLevel::Error, "Unable to initialize Probability Table!"), 1);
        EXPECT_FALSE(machine.Spin(0.5f));
        EXPECT_EQ(log->Count(LogLevel::Error, "Something went wrong while spin! 0.5"), 1);
    }
    const SlotMachine none(nullptr);
    EXPECT_FALSE(none.ProbabilityTable);
    EXPECT_FALSE(none.Spin());
}

TEST(SpinResultData, ItsTextNamesTheIconsAndTheRewards) {
    EXPECT_EQ(Outcome(1, "HARD")->ToString(),
              "Combination: [HARD, HARD, HARD],  Rewards: [Item: Resource/HARD [10/0]]");
}

using testsupport::ScopedTimeZone;

class DailyFreeSpinTest : public testsupport::EngineTest {
protected:
    Tolvar::UserSlotMachine* MakeUserSM() {
        auto* user = engine::GameObject::Create("UserSM")->AddComponent<Tolvar::UserSlotMachine>();
        // Attached before Init, so an event raised during Init would be recorded too. All
        // components made by one test write to the same list.
        user->OnSlotsUpdated.Add([this](bool bFree) { updates.push_back(bFree); });
        user->Init();
        return user;
    }
    std::vector<bool> updates;
};

TEST_F(DailyFreeSpinTest, TheFreeSpinComesBackAtLocalMidnightNotAtUtcMidnight) {
    const ScopedTimeZone zone("XST+5");  // five hours behind UTC, no summer time
    clock->SetUtcNow(progressiontest::Utc(2026, 12, 21, 20, 0));  // 15:00 local
    auto* user = MakeUserSM();
    EXPECT_TRUE(user->CanPlayFreeWheel());  // never taken
    user->OnFreeSpinTaken();
    EXPECT_EQ(updates, std::vector<bool>{false});
    // Only the local day is kept: 15:00 on the 21st is stored with its time set to 00:00.
    EXPECT_EQ(engine::PlayerPrefs::GetString("LastFreeSpinTaken"), "12/21/2026 00:00");

    // Local midnight is 05:00 UTC here, so 04:59:59 UTC is still 23:59:59 on the 21st. The last
    // case falls on the 20th, before the stored day: the spin needs a later day, not merely a
    // different one.
    const std::pair<engine::DateTime, bool> later[] = {
        {progressiontest::Utc(2026, 12, 22, 0, 30), false},   // UTC has moved on, the player's day has not
        {progressiontest::Utc(2026, 12, 22, 4, 59, 59), false},
        {progressiontest::Utc(2026, 12, 22, 5, 0), true},  // 00:00 local on 22 December
        {progressiontest::Utc(2026, 12, 25, 12, 0), true},
        {progressiontest::Utc(2026, 12, 20, 12, 0), false},  // the device's date set back
    };
    for (auto [utc, bFree] : later) {
        clock->SetUtcNow(utc);
        EXPECT_EQ(user->CanPlayFreeWheel(), bFree) << utc;
        EXPECT_EQ(MakeUserSM()->CanPlayFreeWheel(), bFree) << utc;  // as a later level reads it back
    }
}

TEST_F(DailyFreeSpinTest, AnAdvertisementSpinChangesNothingAndTellsTheCurrentState) {
    auto* user = MakeUserSM();
    user->OnAdSpinTaken();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LastFreeSpinTaken"));
    user->OnFreeSpinTaken();
    user->OnAdSpinTaken();
    // The first advertisement spin reports true because the free spin was still there; after it is
    // taken, both events report false.
    EXPECT_EQ(updates, (std::vector<bool>{true, false, false}));
}

TEST_F(DailyFreeSpinTest, AStoredDayInAnotherFormMeansTheFreeSpinIsThere) {
    // The seconds make this differ from the "12/21/2026 00:00" form the component writes. Text it
    // cannot parse is logged and counts as never taken.
    engine::PlayerPrefs::SetString("LastFreeSpinTaken", "12/21/2026 00:00:00");
    EXPECT_TRUE(MakeUserSM()->CanPlayFreeWheel());
    EXPECT_TRUE(log->Contains("Error parsing Time!"));
}

}  // namespace
