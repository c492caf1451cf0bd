// Boosts: the authored table, stacking up to the cap, the countdown on real time with expiry
// only below zero, and the active list carried across a restart by its save stamp.

#include "game/progression/boost_controller.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/prefs/player_prefs.h"
#include "framework/json/json.h"
#include "framework/persistence/persistence.h"
#include "game/progression/all_boosts_so.h"
#include "progression_fixture.h"

namespace {

using engine::LogLevel;
using Tolvar::AllBoostsSO;
using Tolvar::BoostController;
using ZarnPlugin::Item;
using BoostInfo = AllBoostsSO::BoostInfo;

// Leaves RemainedTime alone: the time left belongs to the active copy, not to the authored entry.
BoostInfo Authored(const std::string& UID, float Duration, float MaxDuration, float Coef = 2) {
    BoostInfo info;
    info.UID = UID;
    info.Duration = Duration;
    info.MaxDuration = MaxDuration;
    info.Coef = Coef;
    return info;
}

// A repeat gives the smaller of time left plus duration and the maximum: 500 + 600 is cut to 900,
// while 100 + 600 stays 700. A first activation takes its duration as it is, so 1000 stands above
// a maximum of 900. An entry with 0 left still counts as active, and a duration of 0 leaves 850
// unchanged.
TEST(BoostList, ARepeatIsCappedAtTheActiveEntrysMaximumButAFirstActivationIsNot) {
    struct Case {
        float left;  // time left of the active entry; NaN for none
        float duration, max;
        float expected;
    };
    const float none = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {500, 600, 900, 900}, {100, 600, 900, 700}, {none, 1000, 900, 1000}, {0, 600, 900, 600}, {850, 0, 900, 850},
    };
    for (const Case& c : cases) {
        AllBoostsSO::BoostList list;
        const BoostInfo boost = Authored("B", c.duration, c.max);
        // NaN does not equal even itself, so the marker for "no active entry" has to be tested
        // with isnan.
        if (!std::isnan(c.left)) {
            list.Add(&boost);
            // Written after the first Add, which gives the entry its full duration.
            list.Get("B")->RemainedTime = c.left;
        }
        list.Add(&boost);
        ASSERT_TRUE(list.Data);
        // A repeat extends the entry that is there; the list holds one per UID.
        ASSERT_EQ(list.Data->size(), 1u);
        EXPECT_FLOAT_EQ(list.Get("B")->RemainedTime, c.expected) << c.left << " + " << c.duration;
    }
}

TEST(BoostList, AnActiveEntryIsACopyAndIsRemovedOnlyAsThatVeryObject) {
    AllBoostsSO::BoostList list;
    EXPECT_EQ(list.Get("B"), nullptr);
    EXPECT_FALSE(list.Remove(nullptr));
    BoostInfo authored = Authored("B", 60, 120);
    list.Add(&authored);
    // A null is skipped without disturbing the entry already in the list.
    list.Add(nullptr);
    const auto active = list.Get("B");
    ASSERT_TRUE(active);
    EXPECT_NE(active.get(), &authored);
    // The copy starts with 60. Changing the authored duration does not touch it, but the repeat
    // reads the new value and adds 1, giving 61. The pointer taken earlier sees this, so a repeat
    // changes the active object in place and does not replace it.
    authored.Duration = 1;
    list.Add(&authored);  // stacks the caller's duration onto the copy
    EXPECT_FLOAT_EQ(active->RemainedTime, 61);
    EXPECT_EQ(list.Get(""), nullptr);
    // Equal in every field but at another address, so Remove refuses it. Removal goes by identity,
    // not by UID.
    const BoostInfo lookalike = *active;
    EXPECT_FALSE(list.Remove(&lookalike));
    EXPECT_TRUE(list.Remove(active.get()));
    EXPECT_EQ(list.Get("B"), nullptr);
}

TEST(AllBoostsSO, AnAssetWithoutDataHasNoTable) {
    AllBoostsSO empty;
    // Data was never set; the load must leave the table unset, and Get must then answer null
    // instead of reaching into it.
    empty.OnLoaded();
    EXPECT_FALSE(empty.DataTable);
    EXPECT_EQ(empty.Get("A"), nullptr);
}

// Gives each test a configuration with a short and a long boost, then a level part whose updates
// and coefficients are recorded. The controller is driven through the game mode and the clock, so
// one-second frames double as its ticks.
class BoostControllerTest : public progressiontest::ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        auto config = std::make_shared<AllBoostsSO>();
        config->Data.emplace();
        for (const BoostInfo& b : {Authored("Short", 3, 10, 2), Authored("Long", 600, 900, 1.5f)})
            config->Data->push_back(std::make_shared<BoostInfo>(b));
        // Builds the lookup table from Data; entries added after this call would not be found.
        config->OnLoaded();
        Tolvar::Configs::I().BoostsConfig = config;
        Level();
    }
    // The level's boost part, recording its updates as "UID+" and "UID-".
    void Level() {
        boosts = Part<BoostController>("Boosts");
        boosts->OnBoostUpdateEvent.Add([this](const std::shared_ptr<BoostInfo>& BI, bool bAdded) {
            updates.push_back((BI ? BI->UID : "null") + (bAdded ? "+" : "-"));
        });
        RecordCoefficients();
    }
    // The recordings are cleared after the old level is gone, so what its end may have reported
    // does not count for the new one. Level then subscribes again, because the new controller
    // knows none of the old handlers. Stored data and the clock carry over, which is what makes
    // this a restart.
    void Restart() {
        NewLevel();
        updates.clear();
        coefs.clear();
        Level();
    }
    // The amount is 0 because it plays no part: the time granted comes from the configured
    // duration.
    void Grant(const std::string& UID) { gm->ItemDelta(Item("Boost", UID, 0)); }

    BoostController* boosts = nullptr;
    progressiontest::Calls updates;
};

TEST_F(BoostControllerTest, AGrantedBoostTakesEffectAtTheNextTickAndExpiresOnlyBelowZero) {
    StartLevel();
    Grant("Short");
    EXPECT_EQ(Coef("Short"), 1);  // queued until the tick
    EXPECT_TRUE(updates.empty());
    // This tick only activates: the boost has its full 3 seconds afterwards, and the countdown
    // begins with the next one.
    Frame(1.0f);
    EXPECT_EQ(updates, progressiontest::Calls{"Short+"});
    EXPECT_EQ(Coef("Short"), 2);
    const auto active = boosts->ActiveBoosts->Get("Short");
    ASSERT_TRUE(active);
    const float expectedLeft[] = {2, 1, 0};
    for (float left : expectedLeft) {
        Frame(1.0f);
        EXPECT_FLOAT_EQ(active->RemainedTime, left);
    }
    EXPECT_EQ(Coef("Short"), 2);  // exactly zero left is still running
    // The fourth countdown step takes the time from 0 to -1, and only then is the boost removed.
    Frame(1.0f);
    EXPECT_EQ(boosts->ActiveBoosts->Get("Short"), nullptr);
    EXPECT_EQ(Coef("Short"), 1);
    // Expiry sets the coefficient back to 1 and keeps its key, so readers find a neutral factor
    // and not a gap.
    EXPECT_EQ(gm->GState->Coefs->Data.ContainsKey("Short"), true);
    // One more tick after the end: the "Short-" must not be sent again.
    Frame(1.0f);
    EXPECT_EQ(updates, (progressiontest::Calls{"Short+", "Short-"}));
    EXPECT_EQ(coefs, (progressiontest::Calls{"Short=2.000", "Short=1.000"}));
}

TEST_F(BoostControllerTest, TheCountdownRunsOnRealTimeAlsoWhenTicksWereMissed) {
    StartLevel();
    Grant("Long");
    Frame(1.0f);
    // The next tick has to take off the whole time since the last one, 250 + 1 seconds, which
    // leaves 600 - 251 = 349. Counting a fixed second for each tick would leave 599.
    clock->Advance(250);  // in the background: no frames, no ticks
    Frame(1.0f);
    EXPECT_FLOAT_EQ(boosts->ActiveBoosts->Get("Long")->RemainedTime, 349);
}

TEST_F(BoostControllerTest, TwoGrantsBeforeOneTickStackTwiceAndUnknownOrOtherItemsAreDropped) {
    StartLevel();
    Grant("Long");
    Grant("Long");
    Grant("Nowhere");
    boosts->AddBoost(Item("Resource", "Long", 1));
    // Four requests leave three entries, so one was turned away before the queue. The tick then
    // empties the queue whether or not an entry can be applied; one that cannot is not tried
    // again.
    EXPECT_EQ(boosts->ToAdd.size(), 3u);
    Frame(1.0f);
    EXPECT_EQ(updates, (progressiontest::Calls{"Long+", "Long+"}));
    // The first grant gives 600 and the second would make 1200, which the maximum cuts to 900.
    // Each still sends its own "Long+", so listeners must accept repeated additions.
    EXPECT_FLOAT_EQ(boosts->ActiveBoosts->Get("Long")->RemainedTime, 900);
    EXPECT_EQ(boosts->ActiveBoosts->Get("Nowhere"), nullptr);
    EXPECT_TRUE(boosts->ToAdd.empty());
    EXPECT_EQ(log->Count(LogLevel::Error, "boost"), 0);  // dropped silently

    // A direct call skips the queue, and here an item of the wrong kind is logged as an error
    // instead of being dropped in silence.
    boosts->ActivateBoost(Item("Resource", "Long", 1));
    EXPECT_EQ(log->Count(LogLevel::Error, "Unable to activate boost! Item: Resource/Long [1/0]"), 1);
}

TEST_F(BoostControllerTest, TheAdvertisementBoostOfTheGameModeIsTheAllMiningOne) {
    auto config = std::make_shared<AllBoostsSO>();
    config->Data.emplace();
    config->Data->push_back(std::make_shared<BoostInfo>(Authored("Profit_AllMining_Boost", 600, 3600, 2)));
    config->OnLoaded();
    // The controller exists by now, but the level has not started, so the replacement is still the
    // one it finds when it looks the boost up.
    Tolvar::Configs::I().BoostsConfig = config;
    StartLevel();
    gm->AddBoostAllMining();
    Frame(1.0f);
    EXPECT_EQ(Coef("Profit_AllMining_Boost"), 2);
}

TEST_F(BoostControllerTest, TheActiveListIsSavedWithItsStampAndLoadedMinusTheTimeAway) {
    clock->SetUtcNow(progressiontest::Utc(2026, 12, 21, 10, 0));
    StartLevel();
    Grant("Long");
    Frame(1.0f);
    boosts->ActiveBoosts->Get("Long")->RemainedTime = 300;
    boosts->Save();
    const engine::DateTime stamp = clock->UtcNow();
    // Two seconds past the time set above: one passed in starting the level and one in the frame
    // after the grant.
    EXPECT_EQ(stamp, progressiontest::Utc(2026, 12, 21, 10, 0, 2));
    const std::string saved = ZarnPlugin::Persistence::LoadScrambledText("ActiveBoosts").json;
    // The record is checked in two pieces, its head here and its tail below, so that the fields
    // between them can change without failing the test. The names and their spelling are pinned,
    // since entries saved earlier are read back by them.
    EXPECT_NE(saved.find(R"({"Data":[{"UID":"Long","Duration":600.0,"MaxDuration":900.0,"Coef":1.5,)"),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find(R"("RemainedTime":300.0,"SaveTime":"2026-12-21T10:00:02Z"}]})"), std::string::npos) << saved;

    // The game is closed for two minutes: only the wall clock moves. The next level's first
    // frame takes the last of those seconds.
    clock->SetUtcNow(stamp.AddSeconds(119));
    Restart();
    StartLevel();
    const auto restored = boosts->ActiveBoosts->Get("Long");
    ASSERT_TRUE(restored);
    EXPECT_FLOAT_EQ(restored->RemainedTime, 180);
    EXPECT_EQ(Coef("Long"), 1.5f);
    EXPECT_TRUE(updates.empty());  // a load activates nothing
}

TEST_F(BoostControllerTest, ABoostThatRanOutWhileClosedIsAppliedByTheLoadAndExpiredByTheFirstTick) {
    StartLevel();
    Grant("Long");
    Frame(1.0f);
    boosts->ActiveBoosts->Get("Long")->RemainedTime = 300;
    boosts->Save();
    // 400 seconds away against 300 left puts the time well below zero. The load does not filter
    // such an entry: it applies the coefficient 1.5, and the first tick expires it in the normal
    // way, with its "Long-" and the reset to 1. Listeners may therefore see a removal without an
    // addition before it.
    clock->SetUtcNow(clock->UtcNow().AddSeconds(400));
    Restart();
    StartLevel();
    EXPECT_EQ(boosts->ActiveBoosts->Get("Long"), nullptr);
    EXPECT_EQ(coefs, (progressiontest::Calls{"Long=1.500", "Long=1.000"}));
    EXPECT_EQ(updates, progressiontest::Calls{"Long-"});

    // The list ran empty: no save writes it, so the stored entries stay as they were.
    const std::string before = ZarnPlugin::Persistence::LoadScrambledText("ActiveBoosts").json;
    boosts->Save();
    gm->LevelComplete();
    EXPECT_EQ(ZarnPlugin::Persistence::LoadScrambledText("ActiveBoosts").json, before);
}

// One rule for an authored entry and a stored one: what the configuration accepts survives
// the save that carries it to the next level.
TEST_F(BoostControllerTest, AuthoredAndStoredEntriesAreCheckedByOneRule) {
    // The numbers are kept as text so that they can be pasted into JSON, including the quoted
    // forms of infinity and NaN. The rows spell the rule out: the coefficient must be finite and
    // above zero, while the three times may be zero or infinite but not NaN.
    const struct {
        const char* UID;
        const char* Duration;
        const char* MaxDuration;
        const char* Coef;
        const char* RemainedTime;
        bool bUsable;
    } rows[] = {
        {"Fine", "60.0", "90.0", "3.0", "50.0", true},
        {"NoCap", "60.0", "0.0", "2.0", "50.0", true},  // a repeat is capped at nothing more
        {"NoTime", "0.0", "120.0", "2.0", "5.0", true},
        {"Endless", "60.0", "\"Infinity\"", "2.0", "100.0", true},
        {"RanOut", "60.0", "90.0", "2.0", "\"-Infinity\"", true},  // expires at the first tick
        {"Zero", "60.0", "120.0", "0.0", "50.0", false},
        {"Negative", "60.0", "120.0", "-1.5", "50.0", false},
        {"NotANumber", "60.0", "120.0", "\"NaN\"", "50.0", false},
        {"EndlessCoef", "60.0", "120.0", "\"Infinity\"", "50.0", false},
        {"NaNDuration", "\"NaN\"", "120.0", "2.0", "50.0", false},
        {"NaNCap", "60.0", "\"NaN\"", "2.0", "50.0", false},
        {"NaNLeft", "60.0", "120.0", "2.0", "\"NaN\"", false},
    };
    std::string entries;
    int refused = 0;
    for (const auto& r : rows) {
        entries += fmt::format(R"({{"UID":"{}","Duration":{},"MaxDuration":{},"Coef":{},"RemainedTime":{},)"
                               R"("SaveTime":"2024-01-01T12:00:00Z"}},)",
                               r.UID, r.Duration, r.MaxDuration, r.Coef, r.RemainedTime);
        // Adds 1 for each row marked unusable, so the expected number of errors follows the table
        // when rows are added.
        refused += !r.bUsable;
    }

    // Authored: the first of a repeated id wins.
    AllBoostsSO config;
    // Every entry ends in a comma, so something must close the array: here a second "Fine" and a
    // null. The first "Fine" keeps its coefficient of 3 against the later 9.
    ASSERT_TRUE(ZarnPlugin::FromJson(R"({"Data":[)" + entries +
                                         R"({"UID":"Fine","Duration":5.0,"MaxDuration":5.0,"Coef":9.0},null]})",
                                     config));
    log->Clear();
    config.OnLoaded();
    for (const auto& r : rows) EXPECT_EQ(config.Get(r.UID) != nullptr, r.bUsable) << "authored " << r.UID;
    EXPECT_FLOAT_EQ(config.Get("Fine")->Coef, 3);
    EXPECT_EQ(config.Get(""), nullptr);
    EXPECT_EQ(log->Count(LogLevel::Error, "Duplicate Boost UID: Fine"), 1);
    // Exactly the unusable rows: neither the duplicate nor the null is counted under this message.
    EXPECT_EQ(log->Count(LogLevel::Error, "Something went wrong here!"), refused);

    // Stored: the same entries as the active list of the last level.
    ZarnPlugin::Persistence::SaveScrambledText("ActiveBoosts", R"({"Data":[)" + entries + "null]}");
    StartLevel();
    for (const auto& r : rows) {
        // Judged by the recorded coefficients because "RanOut" is applied and expired within the
        // start and is no longer in the list. The "=" belongs to the prefix: without it "Endless"
        // would also match an entry for "EndlessCoef".
        const bool applied = std::any_of(coefs.begin(), coefs.end(),
                                         [&](const std::string& c) { return c.starts_with(std::string(r.UID) + "="); });
        EXPECT_EQ(applied, r.bUsable) << "stored " << r.UID;
        EXPECT_EQ(boosts->ActiveBoosts->Get(r.UID) != nullptr, r.bUsable && std::string(r.UID) != "RanOut")
            << "stored " << r.UID;
    }
    EXPECT_FLOAT_EQ(boosts->ActiveBoosts->Get("Fine")->RemainedTime, 49);  // saved a second before the start
    EXPECT_EQ(Coef("NoCap"), 2);
    EXPECT_EQ(Coef("Zero"), 1);
    // Back at 1 because it expired, whereas "Zero" above is at 1 because it was never applied.
    EXPECT_EQ(Coef("RanOut"), 1);

    // The boost without a cap goes on to the level after: it is saved and loaded again.
    boosts->Save();
    Restart();
    StartLevel();
    EXPECT_NE(boosts->ActiveBoosts->Get("NoCap"), nullptr);
}

TEST_F(BoostControllerTest, NoStoredRecordLeavesTheEmptyListAndTheLevelsEndStopsTicking) {
    StartLevel();
    ASSERT_TRUE(boosts->ActiveBoosts);
    // The list exists from the start, but its Data stays unset until something is added. Code that
    // walks the entries has to check for that.
    EXPECT_FALSE(boosts->ActiveBoosts->Data);
    boosts->Save();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("ActiveBoosts_cr"));
    boosts->EndPlay();
    // Granted after the controller's end: with ticking stopped, no later frame can activate it, so
    // no update is recorded.
    Grant("Short");
    Frame(1.0f);
    Frame(1.0f);
    EXPECT_TRUE(updates.empty());
}

}  // namespace
