// The bottom bar as the HUD starts it: locks by level index, the three badges, the boost
// countdown, the free-unit countdown with its bar, and the one-time hint beside it.

#include "game/interface/ui_lower_buttons.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/locale/locale.h"
#include "framework/time/timer_format.h"
#include "game/board/bonus_spawner.h"
#include "game/board/unit.h"
#include "game/board/unit_controller.h"
#include "game/core/bonuses_config_so.h"
#include "game/interface/hud_fixture.h"
#include "game/interface/show_hide_element.h"
#include "game/interface/ui_button_state.h"
#include "game/progression/all_boosts_so.h"
#include "game/progression/boost_controller.h"
#include "game/progression/user_box_timer.h"
#include "game/progression/user_slot_machine.h"

namespace {

using engine::GameObject;
using Tolvar::UILowerButtons;
using ZarnPlugin::FLootBox;
using ZarnPlugin::TimerFormat;

constexpr char AllMining[] = "Profit_AllMining_Boost";

// Supplies the controllers and configs that the bar reads and hangs them on the game mode. They
// must be in place before Begin, since the bar takes its first state from them when the HUD
// starts.
class UILowerButtonsTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        bar = dynamic_cast<UILowerButtons*>(hud->UILowerButtons.Get());
        ASSERT_TRUE(bar);
        boxes = GameObject::Create("UserBoxTimer", root)->AddComponent<Tolvar::UserBoxTimer>();
        mode->UserBoxTimer = boxes;
        slots = GameObject::Create("UserSlotMachine", root)->AddComponent<Tolvar::UserSlotMachine>();
        // The latest possible date leaves no free spin waiting; the badge test puts in the
        // earliest date to get the opposite.
        slots->LastFreeSpinDT = engine::DateTime::MaxValue();  // the free spin was taken today
        mode->UserSM = slots;
        boosts = GameObject::Create("BoostController", root)->AddComponent<Tolvar::BoostController>();
        mode->BSTController = boosts;
        spawner = GameObject::Create("BonusSpawner", root)->AddComponent<Tolvar::BonusSpawner>();
        // Off by default, which keeps the free-unit block hidden; tests of that block switch the
        // spawner on before Begin.
        spawner->SetEnabled(false);
        mode->Bonuses = spawner;
        units = GameObject::Create("UnitController", root)->AddComponent<Tolvar::UnitController>();
        mode->UController = units;

        // The configs are reached through a shared accessor, so each set-up installs new objects
        // instead of editing what an earlier test left there.
        auto& configs = Tolvar::Configs::I();
        configs.Bonuses = std::make_shared<Tolvar::BonusesConfigSO>();
        // This becomes the upper end of the free-unit bar, which fills by 600 minus the time
        // remaining.
        configs.Bonuses->UnitTimespan = 600;
        auto boostConfig = std::make_shared<Tolvar::AllBoostsSO>();
        Tolvar::AllBoostsSO::BoostInfo info;
        info.UID = AllMining;
        info.Duration = 65;
        info.MaxDuration = 600;
        info.Coef = 2;
        // Data starts out empty and has to be created before an entry can be added; OnLoaded
        // follows once the list is complete.
        boostConfig->Data.emplace();
        boostConfig->Data->push_back(std::make_shared<Tolvar::AllBoostsSO::BoostInfo>(info));
        boostConfig->OnLoaded();
        configs.BoostsConfig = boostConfig;
    }

    // The level index has to be set first, because starting the HUD is what works out the locks
    // and the hint.
    void Begin(std::int32_t index) {
        mode->LevelIndex = index;
        hud->BeginPlay();
    }
    // Can be called again within a test: the controller is started the first time only, and later
    // calls just activate the boost. The last tick is moved to the present so that time spent
    // before the activation is not taken off the new boost.
    void ActivateAllMining() {
        if (!bBoostsTicking) boosts->BeginPlay();  // nothing saved: no boost, ticking
        bBoostsTicking = true;
        boosts->ActivateBoost(ZarnPlugin::Item("Boost", AllMining, 1));
        boosts->ActiveBoosts->Get(AllMining)->LastTickTime = engine::Time::realtimeSinceStartup();
    }
    // Demands both signs of a lock, the visible locked object and a button that cannot be pressed.
    // A button showing only one of them counts as not locked.
    static bool Locked(const Tolvar::UIButtonState& b) { return b.LockedStateGO->activeSelf() && !b.Button->interactable; }
    // The countdown shows whole seconds a tick behind the controller, at most.
    ::testing::AssertionResult ShowsTimeLeft(const std::string& label) const {
        // The entry must still be active, because it is dereferenced without a check. With 45 s
        // left, the label may read as 45 or as 46.
        const float left = boosts->ActiveBoosts->Get(AllMining)->RemainedTime;
        for (float shown : {left, left + 1})
            if (label == TimerFormat::ShortTime(shown)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << label << " for " << left << " s left";
    }

    UILowerButtons* bar = nullptr;
    Tolvar::UserBoxTimer* boxes = nullptr;
    Tolvar::UserSlotMachine* slots = nullptr;
    Tolvar::BoostController* boosts = nullptr;
    Tolvar::BonusSpawner* spawner = nullptr;
    Tolvar::UnitController* units = nullptr;
    bool bBoostsTicking = false;
};

TEST_F(UILowerButtonsTest, ButtonsOpenFromTheirConfiguredLevels) {
    // Cards open at index 1, the shop at 2 and the slots at 3, while events are still locked at
    // 500. Each threshold has a row just below it.
    const struct Case {
        std::int32_t index;
        bool shop, cards, slots, events;  // locked
    } cases[] = {
        {0, true, true, true, true},    {1, true, false, true, true},      {2, false, false, true, true},
        {3, false, false, false, true}, {500, false, false, false, true},
    };
    for (const Case& c : cases) {
        // The same HUD is started again for every row, so the bar has to work its locks out afresh
        // and undo those of the row before.
        Begin(c.index);
        EXPECT_EQ(Locked(*bar->ShopButton), c.shop) << c.index;
        EXPECT_EQ(Locked(*bar->CardsButton), c.cards) << c.index;
        EXPECT_EQ(Locked(*bar->RouletteButton), c.slots) << c.index;
        EXPECT_EQ(Locked(*bar->EventsButton), c.events) << c.index;
        // The opened picture must be the exact opposite of the lock; without this, both pictures
        // could be active together.
        EXPECT_NE(bar->ShopButton->OpenedStateGO->activeSelf(), c.shop) << c.index;
    }
}

TEST_F(UILowerButtonsTest, BadgesFollowTheFreeBoxAndTheFreeSpin) {
    boxes->Box = std::make_shared<FLootBox>();
    boxes->Box->UID = "FREE_BOX";
    boxes->Box->State = FLootBox::EState::READY_TO_OPEN;
    slots->LastFreeSpinDT = engine::DateTime::MinValue();  // never spun: a free spin waits
    Begin(3);
    EXPECT_TRUE(bar->ShopNotification->activeSelf());
    EXPECT_TRUE(bar->SlotsNotification->activeSelf());
    EXPECT_EQ(bar->RouletteFrame->color, bar->RouletteFrameColors[1]);

    // Changing the state alone is not enough, as the bar reacts to the raised events. The spin
    // date still says a free spin waits, so the slots badge goes out on the event's false argument
    // and not on the date.
    boxes->Box->State = FLootBox::EState::OPENING;
    boxes->OnBoxUpdate.Raise(boxes->Box);
    slots->OnSlotsUpdated.Raise(false);
    EXPECT_FALSE(bar->ShopNotification->activeSelf());
    EXPECT_FALSE(bar->SlotsNotification->activeSelf());
    EXPECT_EQ(bar->RouletteFrame->color, bar->RouletteFrameColors[0]);

    // Gone with its HUD, the bar hears nothing more.
    engine::Destroy(&bar->gameObject());
    // Destruction is completed by the frame. The events raised after it have no expectations: the
    // test passes as long as no handler reaches the destroyed bar.
    Frame();
    boxes->OnBoxUpdate.Raise(boxes->Box);
    slots->OnSlotsUpdated.Raise(true);
    boosts->OnBoostUpdateEvent.Raise(std::make_shared<Tolvar::AllBoostsSO::BoostInfo>(), true);
}

TEST_F(UILowerButtonsTest, TheBoostButtonCountsDownItsBoostAndTurnsBackWhenItEnds) {
    // Activated before the HUD starts, so the bar has to find a boost already running instead of
    // hearing about it through an event.
    ActivateAllMining();
    Begin(2);
    EXPECT_TRUE(ShowsTimeLeft(bar->BoostLabel->text));  // at once
    EXPECT_FALSE(bar->BoostsNotification->activeSelf());
    Advance(20);
    EXPECT_TRUE(ShowsTimeLeft(bar->BoostLabel->text));
    // Of the 65 s, 20 have passed, which leaves about 45 and so no whole minute.
    EXPECT_EQ(bar->BoostLabel->text.substr(0, 3), "00m");

    // Another boost's news changes nothing here.
    auto other = std::make_shared<Tolvar::AllBoostsSO::BoostInfo>();
    other->UID = "Profit_Other_Boost";
    const std::string shown = bar->BoostLabel->text;
    // The event says that a boost is no longer active, but under a different UID. A bar that
    // skipped the UID comparison would drop its countdown and show the badge here.
    boosts->OnBoostUpdateEvent.Raise(other, false);
    EXPECT_EQ(bar->BoostLabel->text, shown);
    EXPECT_FALSE(bar->BoostsNotification->activeSelf());

    // 20 + 50 = 70 s is past the 65 s duration, so the controller has dropped the entry by now.
    Advance(50);  // the boost runs out
    EXPECT_EQ(boosts->ActiveBoosts->Get(AllMining), nullptr);
    EXPECT_EQ(bar->BoostLabel->text, ZarnPlugin::Locale::GetText("SID_BOOST"));
    EXPECT_TRUE(bar->BoostsNotification->activeSelf());

    // Taken again mid-level: the countdown starts over.
    ActivateAllMining();
    // No time is advanced before this check, so the label has to change on the activation itself
    // and not on a later tick.
    EXPECT_TRUE(ShowsTimeLeft(bar->BoostLabel->text));
    EXPECT_FALSE(bar->BoostsNotification->activeSelf());
}

TEST_F(UILowerButtonsTest, WithoutARunningBoostTheButtonShowsItsBadgeAndSlidesIn) {
    Begin(2);
    EXPECT_TRUE(bar->BoostsNotification->activeSelf());
    EXPECT_EQ(bar->BoostLabel->text, ZarnPlugin::Locale::GetText("SID_BOOST"));
    // One second is enough for the container to finish its slide, after which it must rest exactly
    // on its shown position.
    Advance(1);
    const auto* container = engine::AsRect(bar->BoostContainer->gameObject());
    EXPECT_EQ(container->anchoredPosition, bar->BoostContainer->ShownPosition);
}

TEST_F(UILowerButtonsTest, TheFreeUnitBarFillsTowardTheNextUnitWhateverTheBoostDoes) {
    spawner->SetEnabled(true);
    // With 450 of 600 s to go the bar stands at 150: it measures time already waited, while the
    // text shows time still left.
    spawner->RemainedTimeTillNextUnit = 450;
    Begin(5);
    ASSERT_TRUE(bar->FreeEggTimerGO->activeSelf());
    EXPECT_FLOAT_EQ(bar->FreeEggTimerSlider->maxValue(), 600);
    EXPECT_FLOAT_EQ(bar->FreeEggTimerSlider->value(), 150);
    EXPECT_EQ(bar->FreeEggTimerText->text, TimerFormat::ShortTime(450));

    // The remaining time is set by hand and a boost starts in the same moment, so a boost update
    // that disturbed the free-unit countdown would show. The bar should reach 600 - 300 = 300.
    spawner->RemainedTimeTillNextUnit = 300;
    ActivateAllMining();
    // Slightly over a second, so that the once-a-second refresh has surely run.
    Advance(1.05);
    EXPECT_FLOAT_EQ(bar->FreeEggTimerSlider->value(), 300);
    EXPECT_EQ(bar->FreeEggTimerText->text, TimerFormat::ShortTime(300));

    // Once its block is hidden the countdown stops for good.
    bar->FreeEggTimerGO->SetActive(false);
    // A refresh has to come round while the block is hidden, since that is where the countdown
    // ends. Showing the block again does not restart it, so the text keeps 300 although 100 is now
    // left.
    Advance(1.05);
    spawner->RemainedTimeTillNextUnit = 100;
    bar->FreeEggTimerGO->SetActive(true);
    Advance(2.05);
    EXPECT_EQ(bar->FreeEggTimerText->text, TimerFormat::ShortTime(300));
}

TEST_F(UILowerButtonsTest, TheFreeUnitHintShowsOnceOnlyAtTheBonusLevelWithAnEmptyBoard) {
    const struct Case {
        const char* name;
        std::int32_t index;
        bool bonuses, unit, hint;
    } cases[] = {
        {"bonus level, empty board", 4, true, false, true},
        {"bonus level, a unit", 4, true, true, false},
        {"a later level", 5, true, false, false},
        {"no bonuses", 4, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row gets its own HUD and controllers, because a hint or unit from the previous row
        // would change the outcome.
        SetUp();
        spawner->SetEnabled(c.bonuses);
        if (c.unit) {
            // The unit list does not exist until it is created here; the rows without a unit leave
            // it absent, which must count as an empty board.
            units->AllUnits.emplace();
            units->AllUnits->emplace_back(GameObject::Create("Unit")->AddComponent<Tolvar::Unit>());
        }
        Begin(c.index);
        Frame();
        // The timer block depends on the bonuses alone, so it is visible even in rows where the
        // hint is not.
        EXPECT_EQ(bar->FreeEggTimerGO->activeSelf(), c.bonuses);
        EXPECT_EQ(static_cast<bool>(bar->FreeEggTimerHint), c.hint);
        if (c.hint) {
            GameObject& hint = *bar->FreeEggTimerHint;
            auto* button = hint.GetComponent<engine::Button>();
            EXPECT_TRUE(hint.activeSelf());
            EXPECT_FALSE(button->interactable);  // still growing in
            Advance(0.6);
            EXPECT_FLOAT_EQ(hint.transform().localScale.x, 1);
            EXPECT_TRUE(button->interactable);
            button->Press();
            // Pressing the hint dismisses it for good: after the frame the reference is empty, not
            // merely pointing at a hidden object.
            Frame();
            EXPECT_FALSE(bar->FreeEggTimerHint);
        }
        TearDown();
    }
    // The loop has already torn down its last row, so this leaves a complete fixture for the
    // TearDown that the framework runs after the body.
    SetUp();
}

}  // namespace
