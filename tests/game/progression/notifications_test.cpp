// Local notifications as the player meets them: when the return reminders are due, which of the
// level's notices a departure schedules, what coming back cancels, and the manager's two errors.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../board/unit_fixture.h"
#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "framework/lootbox/f_loot_box.h"
#include "framework/persistence/persistence.h"
#include "game/core/game_mode.h"
#include "game/progression/tolvar_notifications.h"
#include "support/scoped_time_zone.h"
#include "support/scripted_notifications.h"

namespace {

using engine::DateTime;
using Tolvar::TolvarNotifications;
using testsupport::ScopedTimeZone;
using testsupport::ScriptedNotifications;

// Titles and bodies alternate, one pair per reminder, so eight texts serve the ids 1 to 4. Fewer
// than eight are refused when the game is paused.
const std::vector<std::string> Texts = {"T2", "D2", "T3", "D3", "T7", "D7", "T8h", "D8h"};

// Visits at hour on as many days, each well apart from the last.
void VisitAt(engine::ManualClock& clock, int hour, int days, DateTime from) {
    for (int d = 0; d < days; ++d) {
        // Days run from ten days before the given date onwards. The hour is added to that date as
        // local wall-clock time, so the date has to be a midnight for the visit to fall in the
        // intended hour. The clock stays at the last visit, and callers must set the present
        // afterwards.
        clock.SetUtcNow(from.AddDays(-10 + d).AddSeconds(hour * 3600.0).WithKind(engine::DateTimeKind::Local).ToUniversalTime());
        ZarnPlugin::Persistence::AddVisitedTime(clock.LocalNow());
    }
}

// Replaces the platform's notification service with a scripted one that records its calls and
// keeps what is pending by id. The manager is created but not initialized, so a test can choose
// its texts or leave it unstarted.
class NotificationsTest : public unittest::UnitBoardTest {
protected:
    void SetUp() override {
        UnitBoardTest::SetUp();
        platform = ScriptedNotifications::Install();
        notifications = engine::GameObject::Create("GameInstance")->AddComponent<TolvarNotifications>();
    }
    void TearDown() override {
        ScriptedNotifications::Uninstall();
        UnitBoardTest::TearDown();
    }
    // Now, in local wall-clock time.
    void SetLocalNow(DateTime local) {
        clock->SetUtcNow(local.WithKind(engine::DateTimeKind::Local).ToUniversalTime());
    }
    // Looking up an id that is not pending throws, so a missing reminder fails the test instead of
    // reading as an empty date.
    [[nodiscard]] DateTime Due(std::int32_t id) const { return platform->Pending.at(id).DeliveryTime; }

    std::shared_ptr<ScriptedNotifications::Shared> platform;
    TolvarNotifications* notifications = nullptr;
};

TEST_F(NotificationsTest, RemindersComeAtTheMostVisitedHourCountedFromTodaysMidnight) {
    struct Case {
        const char* name;
        const char* zone;
        int visitHour;  // -1: no statistics at all
        DateTime leaving;
        DateTime first, fourth;
    };
    // Reminders 1 to 3 fall one to three days after the midnight of the leaving day, and the
    // fourth seven days after it. Leaving at 05:00 on the 10th still gives 11:00 on the 11th, not
    // later the same day. Without statistics the hour is 11. In the last case the clocks go
    // forward on 31 March, and the reminders on and after that day must stay at 11:00 local time,
    // where counting elapsed hours would give 12:00.
    const Case cases[] = {
        {"evening", "UTC0", 11, DateTime::FromParts(2024, 5, 10, 20, 0), DateTime::FromParts(2024, 5, 11, 11, 0),
         DateTime::FromParts(2024, 5, 17, 11, 0)},
        {"early morning", "UTC0", 11, DateTime::FromParts(2024, 5, 10, 5, 0), DateTime::FromParts(2024, 5, 11, 11, 0),
         DateTime::FromParts(2024, 5, 17, 11, 0)},
        {"no statistics", "UTC0", -1, DateTime::FromParts(2024, 5, 10, 20, 0), DateTime::FromParts(2024, 5, 11, 11, 0),
         DateTime::FromParts(2024, 5, 17, 11, 0)},
        {"late hour", "UTC0", 22, DateTime::FromParts(2024, 12, 31, 23, 30), DateTime::FromParts(2025, 1, 1, 22, 0),
         DateTime::FromParts(2025, 1, 7, 22, 0)},
        {"across the clock change", "CET-1CEST,M3.5.0,M10.5.0/3", 11, DateTime::FromParts(2024, 3, 28, 20, 0),
         DateTime::FromParts(2024, 3, 29, 11, 0), DateTime::FromParts(2024, 4, 4, 11, 0)},
    };
    for (const Case& c : cases) {
        const ScopedTimeZone zone(c.zone);
        // Visits are kept in the preferences, so those of the previous case would otherwise still
        // weigh on the most visited hour.
        engine::PlayerPrefs::DeleteAll();
        platform->Pending.clear();
        // A new manager for each case, because a second Initialize on the same one throws.
        auto* manager = engine::GameObject::Create("Manager")->AddComponent<TolvarNotifications>();
        // The visits come first because they move the clock. Three of them outweigh the single
        // visit that Initialize counts at the leaving hour, for example 11 against 20.
        if (c.visitHour >= 0) VisitAt(*clock, c.visitHour, 3, c.leaving.Date());
        SetLocalNow(c.leaving);
        manager->Initialize(TolvarNotifications::ChannelId, Texts);
        if (c.visitHour < 0) engine::PlayerPrefs::DeleteKey("VisitedTime");  // the start itself counts a visit
        manager->OnApplicationPause(true);

        EXPECT_EQ(Due(1), c.first) << c.name;
        EXPECT_EQ(Due(2), c.first.AddDays(1)) << c.name;
        EXPECT_EQ(Due(3), c.first.AddDays(2)) << c.name;
        EXPECT_EQ(Due(4), c.fourth) << c.name;
        EXPECT_EQ(platform->Pending.at(1).Title, "T2") << c.name;
        EXPECT_EQ(platform->Pending.at(4).Body, "D8h") << c.name;
        EXPECT_FALSE(platform->Pending.count(5)) << c.name;  // eight texts: no fifth reminder
        engine::DestroyImmediate(&manager->gameObject());
    }
}

TEST_F(NotificationsTest, TheChannelAndTheLookOfEveryNotification) {
    // The doubled backslash puts a literal backslash and n into the text, as a text table would
    // hold it. Scheduling has to turn the pair into a real line break. Two texts are enough to
    // register the channel, though not for the reminders.
    notifications->Initialize(TolvarNotifications::ChannelId, {"Come back!\\nYour mines wait", "D"});
    ASSERT_EQ(platform->Channels.size(), 1u);
    const auto& channel = platform->Channels[0];
    EXPECT_EQ(channel.Id, "hollowmeretolvar");
    EXPECT_EQ(channel.Name, "Game Channel");
    EXPECT_EQ(channel.Description, "Generic notifications");
    EXPECT_EQ(channel.Importance, 4);
    notifications->CreateAndSchedule(9, "Come back!\\nYour mines wait", "Body", clock->LocalNow());
    const auto& n = platform->Pending.at(9);
    EXPECT_EQ(n.Title, "Come back!\nYour mines wait");
    EXPECT_EQ(n.SmallIcon, "ic_stat_mail");
    EXPECT_EQ(n.LargeIcon, "big");
    EXPECT_EQ(n.ChannelId, "hollowmeretolvar");

    // Fewer than eight texts: no reminders, one error.
    log->Clear();
    // Removes notification 9 from above, so that the check for an empty list speaks of the pause
    // alone.
    platform->Pending.clear();
    notifications->OnApplicationPause(true);
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Cant show notifications!"), 1);
    EXPECT_TRUE(platform->Pending.empty());
}

// A box timer whose box the test edits directly. FreeBox hands out a pointer to the component's
// own member, so changes between pauses are seen at once.
struct FakeBoxes final : engine::Component, Tolvar::IUserBoxTimer {
    ZarnPlugin::FLootBox Box;
    void Init() override {}
    [[nodiscard]] const ZarnPlugin::FLootBox* FreeBox() const override { return &Box; }
};

struct FakeBonuses final : engine::Component, Tolvar::IBonusSpawner {
    // Seconds until the free pickup slots are full, as the notice with id 8 reads them.
    double FullIn = 0;
    void BeginPlay() override {}
    void EndPlay() override {}
    void GiftCalculations() override {}
    void OnLevelComplete() override {}
    void GetGift(std::optional<ZarnPlugin::Item>&, std::optional<ZarnPlugin::BigNum>&) override {}
    [[nodiscard]] double GetFreeunitPickupRemainedTime() const override { return FullIn; }
};

TEST_F(NotificationsTest, TheLevelsNoticesFollowTheirThresholds) {
    MakeBoard({8, 8});
    Tolvar::Obstacle* rock = PutObstacle({3, 3}, 2);
    BeginPlay();
    Tolvar::Unit* worker = PutUnit({3, 2}, 1);
    // The worker has to be on the obstacle and some time has to pass, so that the mining generator
    // is in place before its remaining time is overwritten below.
    rock->OnNewUnit(worker, 0);
    Advance(0.1);

    auto* mode = gameMode->AddComponent<Tolvar::GameMode>();
    auto* boxes = gameMode->AddComponent<FakeBoxes>();
    auto* bonuses = gameMode->AddComponent<FakeBonuses>();
    // The notices read the board, the chest and the bonuses through the game mode, so its parts
    // are wired to the fixture's controller and the two fakes by hand.
    mode->UController = controller;
    mode->UserBoxTimer = boxes;
    mode->Bonuses = bonuses;
    notifications->Initialize(TolvarNotifications::ChannelId, Texts);

    using EState = ZarnPlugin::FLootBox::EState;
    struct Case {
        const char* name;
        float work;
        double full;
        EState box;
        std::vector<std::int32_t> notices;
    };
    // Both limits are strict: 60 seconds of mining and 300 seconds to full slots give no notice,
    // 61 and 301 do. The chest notice depends on the state OPENING, since the same 120 seconds are
    // left on the box in all cases.
    const Case cases[] = {
        {"nothing due", 60, 300, EState::IDLE, {}},
        {"mining past a minute", 61, 300, EState::READY_TO_OPEN, {7}},
        {"slots past five minutes", 10, 301, EState::NEW, {8}},
        {"the chest opening", 0, 0, EState::OPENING, {6}},
        {"all three", 61, 301, EState::OPENING, {6, 7, 8}},
    };
    for (const Case& c : cases) {
        platform->Pending.clear();
        platform->Calls.clear();
        rock->BNGen->RemainedTime = c.work;
        bonuses->FullIn = c.full;
        boxes->Box.State = c.box;
        // The amount is the time already passed and the maximum is the whole wait, so 150 - 30 =
        // 120 seconds remain.
        boxes->Box.OpenConditions = ZarnPlugin::Item{"TIME", "", 30, 150};  // 120 s left
        notifications->OnApplicationPause(true);
        std::vector<std::int32_t> notices;
        // The same pause also schedules the return reminders, so the calls are filtered down to
        // the three level notices. The id starts at position 9, right after "schedule " with its
        // space.
        for (const std::string& call : platform->Calls)
            if (call == "schedule 6" || call == "schedule 7" || call == "schedule 8") notices.push_back(std::stoi(call.substr(9)));
        EXPECT_EQ(notices, c.notices) << c.name;
        const DateTime now = clock->UtcNow();
        // The fixed offsets work because ids 7 and 8 are scheduled only in cases with 61 and 301
        // seconds. The manual clock has not moved since the pause, so the due times can be
        // compared exactly.
        const std::pair<std::int32_t, double> after[] = {{6, 120}, {7, 61}, {8, 301}};
        for (const auto& [id, seconds] : after) {
            if (!platform->Pending.count(id)) continue;
            EXPECT_EQ(Due(id), now.AddSeconds(seconds).ToLocalTime()) << c.name << " " << id;
        }
        // Coming back ends the pause, so the next case starts from the foreground with its notices
        // cancelled.
        notifications->OnApplicationPause(false);
    }
}

TEST_F(NotificationsTest, ComingBackCancelsEverythingInOrderAndCountsOneVisit) {
    const ScopedTimeZone zone("UTC0");
    VisitAt(*clock, 11, 1, DateTime::FromParts(2024, 5, 10));
    SetLocalNow(DateTime::FromParts(2024, 5, 10, 15, 0));
    // One visit at 11 and one at 15 make the tie checked next.
    notifications->Initialize(TolvarNotifications::ChannelId, Texts);  // a visit at 15, as one return
    EXPECT_EQ(ZarnPlugin::Persistence::GetMostVisitedTime(), 11);     // a tie keeps the earlier hour

    notifications->OnApplicationPause(true);
    // Drops the calls made while scheduling, leaving just those of the return for the comparison.
    platform->Calls.clear();
    // A full day brings the clock to 15:00 again, so the return adds its visit to the same hour as
    // the start.
    clock->Advance(24 * 3600.0);
    notifications->OnApplicationPause(false);
    // The level's notices are cancelled first, then the platform is told about the foreground, and
    // the reminders follow. Id 5 is cancelled too, although eight texts never schedule it:
    // cancelling an id that is not pending must do no harm.
    EXPECT_EQ(platform->Calls, (std::vector<std::string>{"cancel 6", "cancel 7", "cancel 8", "foreground", "cancel 5",
                                                          "cancel 1", "cancel 2", "cancel 3", "cancel 4"}));
    EXPECT_TRUE(platform->Pending.empty());
    EXPECT_EQ(ZarnPlugin::Persistence::GetMostVisitedTime(), 15);  // now two visits at 15 against one at 11
    EXPECT_TRUE(notifications->inForeground);
}

TEST_F(NotificationsTest, TheManagersTwoErrorsAreThrown) {
    auto* fresh = engine::GameObject::Create("Fresh")->AddComponent<TolvarNotifications>();
    // All of these go through the manager and need Initialize first. They are kept as a list so
    // that a failure in one does not stop the rest from being tried.
    const std::function<void()> operations[] = {
        [fresh] { (void)fresh->CreateNotification(); },
        [fresh] { fresh->ScheduleNotification({}); },
        [fresh] { fresh->CancelNotification(1); },
        [fresh] { fresh->CancelAllNotifications(); },
        [fresh] { fresh->DismissNotification(1); },
        [fresh] { fresh->DismissAllNotifications(); },
        [fresh] { fresh->CreateAndSchedule(1, "t", "b", DateTime::MinValue()); },
    };
    for (const auto& operation : operations) {
        try {
            operation();
            // Reached when the operation did not throw. It records a failure without leaving the
            // loop.
            ADD_FAILURE() << "no error before Initialize";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Must call Initialize() first.");
        }
    }
    fresh->OnApplicationPause(true);  // not started: pausing does nothing at all
    EXPECT_TRUE(platform->Calls.empty());

    // The first start stands outside the try block, so an exception from it fails the test instead
    // of being taken for the expected one.
    fresh->Initialize(TolvarNotifications::ChannelId, Texts);
    try {
        fresh->Initialize(TolvarNotifications::ChannelId, Texts);
        ADD_FAILURE() << "a second Initialize went through";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "NotificationsManager already initialized.");
    }
}

// Start-up asking twice: the engine logs the error where it dispatched the call and goes on.
struct StartsNotificationsAgain final : engine::Component {
    engine::Ref<TolvarNotifications> Target;
    int Updates = 0;
    // The target is already started when this runs, so Init throws out of Start and into the
    // engine's dispatch.
    void Start() override { Target->Init(); }
    void Update() override { ++Updates; }
};

TEST_F(NotificationsTest, AnErrorFromTheManagerIsLoggedAndTheGameGoesOn) {
    // The first start succeeds and registers the texts; the second is left to the component below.
    notifications->Init();
    auto* twice = engine::GameObject::Create("Twice")->AddComponent<StartsNotificationsAgain>();
    twice->Target = notifications;
    // Cleared before time moves, so the count of one belongs to the repeated start.
    log->Clear();
    Advance(0.1);
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "NotificationsManager already initialized."), 1);
    // Start threw, yet the component keeps receiving updates: the engine neither removes nor
    // disables it.
    EXPECT_GE(twice->Updates, 2);
    // Goes through the application instead of calling the manager, which shows that the failed
    // second start left the first one's texts and its pause handling intact.
    engine::Application::EnterBackground();  // still scheduling as before
    EXPECT_TRUE(platform->Pending.count(1));
    engine::Application::ReturnFromBackground();
    EXPECT_TRUE(platform->Pending.empty());
}

}  // namespace
