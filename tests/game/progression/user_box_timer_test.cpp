// The free box filling on wall-clock time (also while closed), its opening and refilling, a
// stored box the timer cannot carry on, and the advertisement box's cooldown.

#include "game/progression/user_box_timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "game/core/general_config_so.h"
#include "progression_fixture.h"

namespace {

using progressiontest::Utc;
using ZarnPlugin::FLootBox;
using EState = FLootBox::EState;

// Runs the box timer against a manual clock and records each of its events as a short text.
// Level() makes a timer in the current level and attaches the listener; StartAt and StepTo then
// place the clock and run the frame in which the timer does its work. The user's record outlives a
// level, so replacing the level while keeping or reloading the user stands for closing the game
// and coming back. Level() has to follow NewLevel() and come before StartAt, or the start would
// run without this timer and its listener.
class UserBoxTimerTest : public progressiontest::ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        MakeGameInstance();
        Level();
    }
    void Level() {
        timer = Part<Tolvar::UserBoxTimer>("BoxTimer");
        timer->BoxInitialData.UID = "FREE_BOX";
        // The amount starts at 0 and counts elapsed seconds; 3600 is how many the box needs. The
        // amount is not capped there: a box found two hours later reads 7200.
        timer->BoxInitialData.OpenConditions = ZarnPlugin::Item("", "", 0, 3600);
        timer->BoxInitialData.GACHAuid = "COMMON";
        gm->UserBoxTimer = timer;
        timer->OnBoxUpdate.Add([this](const std::shared_ptr<FLootBox>& B) {
            // Written as state@seconds: "3@0" is OPENING with nothing elapsed, "4@3600" is
            // READY_TO_OPEN after an hour. A box without conditions shows -1.
            updates.push_back(B ? std::to_string(static_cast<int>(B->State)) + "@" +
                                      std::to_string(B->OpenConditions ? B->OpenConditions->Amount : -1)
                                : "null");
        });
    }
    // The level starts with its first frame ending at this moment.
    void StartAt(engine::DateTime utc) {
        clock->SetUtcNow(utc.AddSeconds(-1));
        StartLevel();
    }
    // One timer step at this moment.
    void StepTo(engine::DateTime utc) {
        // Frame advances the clock by its own length before stepping, so starting one second early
        // makes the timer read exactly this moment.
        clock->SetUtcNow(utc.AddSeconds(-1));
        Frame(1.0f);
    }
    void Restart() {
        // Saving has to come before loading, or the progress would be lost. The updates are
        // cleared before the new timer exists, so the list then holds only the new level's events.
        instance->User->Save();
        instance->User = Tolvar::FUser::Load();  // the application starts again
        NewLevel();
        updates.clear();
        Level();
    }
    // Needs a box that has conditions, so call it only after the level has started.
    [[nodiscard]] std::int32_t Elapsed() const { return timer->Box->OpenConditions->Amount; }

    Tolvar::UserBoxTimer* timer = nullptr;
    progressiontest::Calls updates;
};

TEST_F(UserBoxTimerTest, AnHourBoxStartedAtTenIsHalfFullAtHalfPastAndReadyFromEleven) {
    StartAt(Utc(2026, 12, 21, 10, 0));
    ASSERT_TRUE(timer->Box);
    // Both pointers lead to one object, so progress made by the timer is in the user's record
    // without copying it back.
    EXPECT_EQ(timer->Box, instance->User->FreeBox);  // the user's very record
    EXPECT_NE(timer->Box->OpenConditions, std::nullopt);
    EXPECT_EQ(timer->Box->TimeLabel, Utc(2026, 12, 21, 10, 0));
    EXPECT_EQ(timer->Box->State, EState::OPENING);
    EXPECT_EQ(updates, progressiontest::Calls{"3@0"});
    EXPECT_FALSE(timer->CanOpenBox());

    StepTo(Utc(2026, 12, 21, 10, 30));
    EXPECT_EQ(Elapsed(), 1800);
    // 3599 seconds, one short of full.
    StepTo(Utc(2026, 12, 21, 10, 59, 59));
    EXPECT_EQ(timer->Box->State, EState::OPENING);
    EXPECT_EQ(updates.size(), 1u);  // no event for the progress
    StepTo(Utc(2026, 12, 21, 11, 0));
    EXPECT_EQ(timer->Box->State, EState::READY_TO_OPEN);
    EXPECT_TRUE(timer->CanOpenBox());
    EXPECT_EQ(updates, (progressiontest::Calls{"3@0", "4@3600"}));
    Frame(1.0f);
    EXPECT_EQ(updates.size(), 2u);  // the timer has ended
}

TEST_F(UserBoxTimerTest, ElapsedSecondsRoundToEven) {
    StartAt(Utc(2026, 12, 21, 10, 0));
    // A half goes to the even neighbour, so 1799.5 and 1800.5 both give 1800. The last case moves
    // the clock back and still gives 0, because the amount is worked out afresh from TimeLabel and
    // not added up frame by frame.
    const std::pair<double, std::int32_t> cases[] = {{1799.5, 1800}, {1800.5, 1800}, {1801.5, 1802}, {0.4, 0}};
    for (auto [seconds, expected] : cases) {
        StepTo(Utc(2026, 12, 21, 10, 0).AddSeconds(seconds));
        EXPECT_EQ(Elapsed(), expected) << seconds;
    }
}

TEST_F(UserBoxTimerTest, ABoxThatFilledWhileTheGameWasClosedIsReadyAtTheLevelsStart) {
    StartAt(Utc(2026, 12, 21, 10, 0));
    StepTo(Utc(2026, 12, 21, 10, 30));
    Restart();
    StartAt(Utc(2026, 12, 21, 12, 0));
    EXPECT_EQ(timer->Box, instance->User->FreeBox);
    EXPECT_EQ(timer->Box->TimeLabel, Utc(2026, 12, 21, 10, 0));
    // TimeLabel stayed at 10:00, so noon gives 7200 seconds, and the box is ready with no OPENING
    // event first.
    EXPECT_EQ(updates, progressiontest::Calls{"4@7200"});

    Restart();  // stored ready: told at once, no timer
    StartAt(Utc(2026, 12, 21, 13, 0));
    // Three hours have passed since TimeLabel, yet the amount stays 7200: a box stored as ready is
    // not counted again.
    EXPECT_EQ(updates, progressiontest::Calls{"4@7200"});
}

TEST_F(UserBoxTimerTest, OpeningTheReadyBoxGrantsItsMultiBoxAndFillsItAgain) {
    StartAt(Utc(2026, 12, 21, 10, 0));
    timer->OpenBox();  // not full yet
    EXPECT_TRUE(calls.empty());
    StepTo(Utc(2026, 12, 21, 11, 0));
    updates.clear();
    timer->OpenBox();
    timer->OpenBox();  // a second tap finds it filling again
    EXPECT_EQ(calls, progressiontest::Calls{"gacha.OpenMultiBox COMMON"});
    EXPECT_EQ(updates, progressiontest::Calls{"3@0"});
    // Filling restarts from the moment of opening, so ten minutes later the amount is 600 and not
    // 4200.
    EXPECT_EQ(timer->Box->TimeLabel, Utc(2026, 12, 21, 11, 0));
    StepTo(Utc(2026, 12, 21, 11, 10));
    EXPECT_EQ(Elapsed(), 600);
}

TEST_F(UserBoxTimerTest, AStoredBoxTheTimerCannotCarryOnStartsAfresh) {
    // The states other than OPENING and READY_TO_OPEN, the two a timer can take up again.
    const EState states[] = {EState::NONE, EState::NEW, EState::IDLE};
    for (EState state : states) {
        auto stored = std::make_shared<FLootBox>();
        stored->UID = "OLD_BOX";
        // 100 of 60 seconds would count as full, so a timer that went by these numbers alone would
        // hand out the old box.
        stored->OpenConditions = ZarnPlugin::Item("", "", 100, 60);
        stored->State = state;
        instance->User->FreeBox = stored;
        NewLevel();
        updates.clear();
        Level();
        StartAt(Utc(2026, 12, 21, 10, 0));
        ASSERT_TRUE(timer->Box);
        EXPECT_EQ(timer->Box->UID, "FREE_BOX") << static_cast<int>(state);
        EXPECT_EQ(timer->Box->State, EState::OPENING);
        EXPECT_EQ(instance->User->FreeBox, timer->Box);
        EXPECT_EQ(updates, progressiontest::Calls{"3@0"});
        StepTo(Utc(2026, 12, 21, 11, 0));
        EXPECT_TRUE(timer->CanOpenBox());  // it fills again
    }
    // OPENING could normally be carried on, but without conditions there is no length to count
    // towards, so this box is replaced as well.
    auto noConditions = std::make_shared<FLootBox>();
    noConditions->UID = "OLD_BOX";
    noConditions->State = EState::OPENING;
    instance->User->FreeBox = noConditions;
    NewLevel();
    Level();
    StartAt(Utc(2026, 12, 21, 10, 0));
    EXPECT_EQ(timer->Box->UID, "FREE_BOX");
}

TEST_F(UserBoxTimerTest, WithoutAGameInstanceThereIsNoFreeBox) {
    // The instance goes before the new level is made, so the timer starts with no user to hold a
    // box. Opening must then do nothing, and the instance pointer must not be used again in this
    // test.
    engine::DestroyImmediate(&instance->gameObject());
    NewLevel();
    Level();
    StartAt(Utc(2026, 12, 21, 10, 0));
    EXPECT_FALSE(timer->Box);
    EXPECT_FALSE(timer->CanOpenBox());
    timer->OpenBox();
    EXPECT_TRUE(calls.empty());
}

TEST_F(UserBoxTimerTest, TheAdvertisementBoxWaitsItsCooldownFromEachOpening) {
    auto general = std::make_shared<Tolvar::GeneralConfigSO>();
    general->AdBoxCooldown = 600;
    Tolvar::Configs::I().General = general;
    StartAt(Utc(2026, 12, 21, 9, 0));
    EXPECT_EQ(timer->SecondsLeftForAdBox(), 0);  // never opened
    EXPECT_TRUE(timer->bCanPlayAds());

    clock->SetUtcNow(Utc(2026, 12, 21, 10, 0));
    updates.clear();
    timer->OpenAdsBox();
    EXPECT_EQ(calls, progressiontest::Calls{"gacha.OpenMultiBox ADS"});
    EXPECT_EQ(updates.size(), 1u);
    EXPECT_EQ(engine::PlayerPrefs::GetString("AdsBox"), "12/21/2026 10:00:00");
    // What is left is 600 minus the seconds since opening, never below zero: 599 leaves 1, and 700
    // leaves 0 rather than -100. Advertisements are allowed only once it reaches 0.
    const std::pair<double, double> cases[] = {{0, 600}, {300, 300}, {599, 1}, {600, 0}, {700, 0}};
    for (auto [after, left] : cases) {
        clock->SetUtcNow(Utc(2026, 12, 21, 10, 0).AddSeconds(after));
        EXPECT_DOUBLE_EQ(timer->SecondsLeftForAdBox(), left) << after;
        EXPECT_EQ(timer->bCanPlayAds(), left <= 0) << after;
    }

    // A later level reads the stored moment back.
    clock->SetUtcNow(Utc(2026, 12, 21, 10, 4, 59));
    NewLevel();
    Level();
    StartLevel();
    // The clock stood at 10:04:59 and the level's start adds one second, so 300 of the 600 seconds
    // have passed.
    EXPECT_DOUBLE_EQ(timer->SecondsLeftForAdBox(), 300);
}

}  // namespace
