// The slot-machine panel of the authored HUD: one finished spin is reported once, after the
// last reel, to the game mode before the panel; every failure gives the buttons back; and a
// spin bought with an advertisement still turns when the countdown has run out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/random.h"
#include "engine/time/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "framework/items/item_store.h"
#include "game/interface/hud_fixture.h"
#include "game/interface/ui_info_panel.h"
#include "game/interface/ui_slot_machine_panel.h"
#include "game/interface/ui_slot_machine_view.h"
#include "game/progression/ads_manager.h"
#include "game/progression/slot_machine.h"
#include "game/progression/user_slot_machine.h"
#include "support/scripted_ads.h"

namespace {

using Tolvar::SpinResultData;
using ZarnPlugin::Item;

class SlotPanelTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // A fixed seed keeps the random draws the same from run to run.
        engine::Random::InitState(3);
        // view is still null at this first call, so only the game mode gets the machine; later
        // calls replace the view's handle too, or it would go on using the old one.
        Outcome({Item("Resource", "HARD", 7)}, {"HARD", "ELIXIR", "TIME"});
        user = engine::GameObject::Create("UserSlotMachine", root)->AddComponent<Tolvar::UserSlotMachine>();
        mode->UserSM = user;
        hud->BeginPlay();
        panel = dynamic_cast<Tolvar::UISlotMachinePanel*>(hud->UISlotMachinePanel.Get());
        view = panel->SlotMachineView.Get();
        hud->ShowSlotsMachine();
        Advance(0.5);
    }
    // The machine's only outcome from now on.
    void Outcome(std::vector<Item> reward, std::vector<std::string> combination) {
        config.SlotIcons = {"HARD", "ELIXIR", "TIME", "UNIT", "BOMB"};
        config.Weights = {std::make_shared<SpinResultData>(SpinResultData{1, std::move(reward), true, std::move(combination)})};
        mode->SMData = std::make_shared<Tolvar::SlotMachine>(&config);
        if (view) view->SM = mode->SMData;
    }
    // All three have to be released, so a single one left locked counts as locked.
    [[nodiscard]] bool Unlocked() const {
        return panel->CloseButton->interactable && view->SpinButtonCG->interactable && panel->InnerCGroup->blocksRaycasts;
    }
    std::int32_t Hard() const {
        const auto item = mode->GState->Items->Get("Resource", "HARD");
        return item ? item->Amount : 0;
    }

    Tolvar::SlotMachineConfigSO config;
    Tolvar::UserSlotMachine* user = nullptr;
    Tolvar::UISlotMachinePanel* panel = nullptr;
    Tolvar::UISlotMachineView* view = nullptr;
};

TEST_F(SlotPanelTest, AFinishedSpinIsPaidOnceAfterTheLastReelAndOnlyThenUnlocksTheButtons) {
    ASSERT_TRUE(view->FreeButton->activeSelf());
    std::vector<int> reelsTurning;
    // Records how many reels still turn at each report: one entry of 0 proves that the spin was
    // reported once and after the last reel stopped.
    view->FinishSpinsEvent.Add([&](const SpinResultData&, const engine::Transform*) {
        reelsTurning.push_back(view->NumWheelsSpinning());
    });
    bool bLockedWhenPaid = false;
    mode->GState->Items->EventOnItemChanged.Add([&](const std::shared_ptr<Item>&, std::int32_t, bool) {
        bLockedWhenPaid = !Unlocked();  // the game mode's handler runs before the panel's
    });
    panel->OnFreeSpinClick();
    EXPECT_FALSE(Unlocked());
    EXPECT_FALSE(view->FreeButton->activeSelf()) << "the day's free spin is taken at once";
    // Must have no effect: a second spin would add another report and pay 7 more HARD.
    view->Spin();  // a second tap while the reels turn
    Advance(1.5);
    EXPECT_TRUE(reelsTurning.empty());
    Advance(2);
    EXPECT_EQ(reelsTurning, (std::vector<int>{0}));
    EXPECT_EQ(Hard(), 7);
    EXPECT_TRUE(bLockedWhenPaid);
    EXPECT_TRUE(Unlocked());
    EXPECT_TRUE(view->AdButton->gameObject().activeSelf());
    EXPECT_TRUE(panel->TimerLabel->enabled());
}

TEST_F(SlotPanelTest, ASpinThatCannotStartOrAnAdvertisementThatCannotPlayGivesTheButtonsBack) {
    // Two icons do not fill the three reels, so the spin fails at its start.
    Outcome({Item("Resource", "HARD", 7)}, {"HARD", "HARD"});  // one icon short
    panel->OnFreeSpinClick();
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Combination doesnt work for Combination:"), 1);
    EXPECT_TRUE(Unlocked());
    EXPECT_FALSE(user->CanPlayFreeWheel()) << "the free spin counts as taken";

    Outcome({}, {});
    // Outcome puts in one entry even for empty arguments, so the table is emptied by hand and a
    // new machine handed to both the mode and the view.
    config.Weights.clear();
    mode->SMData = std::make_shared<Tolvar::SlotMachine>(&config);
    view->SM = mode->SMData;
    panel->OnAdClick();  // no advertisement is ready
    Advance(0.5);
    EXPECT_TRUE(Unlocked());
    EXPECT_EQ(engine::FindObjectsOfType<Tolvar::UIInfoPanel>(true).size(), 1u) << "the no-advertisement toast";

    view->Spin();  // no table at all
    // The shorter text also matches the earlier message, which the log still holds, so one new
    // failure makes 2.
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Combination doesnt work for "), 2);
    EXPECT_TRUE(Unlocked());
}

TEST_F(SlotPanelTest, AnAdvertisementSpinAfterTheCountdownHasEndedStillSpins) {
    auto& ads = testsupport::ScriptedAds::Install();
    // The scripted advertisements are installed first, so they are in place when the manager
    // starts its network; Loaded then makes one ready to show.
    Tolvar::AdsManager::I().InitAdNetwork();
    Frame();
    ads.Loaded();
    // Uses up the day's free spin for its 7 HARD, which leaves the advertisement as the way to
    // spin.
    panel->OnFreeSpinClick();
    Advance(4);
    ASSERT_EQ(Hard(), 7);
    // Reopened two seconds before local midnight: the countdown ends on its own.
    const engine::DateTime local = engine::Clock::Current().LocalNow().Date().AddSeconds(86400 - 2);
    // The test clock is set in UTC, so the local time is converted. Half a second passes while
    // closing, which leaves 1.5 seconds of countdown for the 3 seconds after reopening to outlast.
    clock->SetUtcNow(local.WithKind(engine::DateTimeKind::Local).ToUniversalTime());
    panel->Close();
    Advance(0.5);
    hud->ShowSlotsMachine();
    Advance(3);
    EXPECT_FALSE(panel->TimerLabel->enabled()) << "the countdown has run out";
    EXPECT_TRUE(view->FreeButton->activeSelf()) << "midnight brings the free spin back";

    std::vector<SpinResultData> finished;
    view->FinishSpinsEvent.Add([&](const SpinResultData& r, const engine::Transform*) { finished.push_back(r); });
    // The click shows the advertisement; watching it to the end brings both the spin and a new
    // countdown, and neither may cancel the other.
    panel->OnAdClick();
    ASSERT_EQ(ads.Shows, 1);
    ads.WatchToTheEnd();
    EXPECT_TRUE(panel->TimerLabel->enabled()) << "a new countdown";
    Advance(4.5);
    EXPECT_EQ(finished.size(), 1u) << "restarting the countdown left the spin alone";
    // 7 from the free spin and 7 from this one.
    EXPECT_EQ(Hard(), 14);
    EXPECT_TRUE(Unlocked());
}

TEST_F(SlotPanelTest, TheCountdownRunsToLocalMidnight) {
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, hence 01:02:05 on the label.
    const engine::DateTime local = engine::Clock::Current().LocalNow().Date().AddSeconds(86400 - 3725);
    clock->SetUtcNow(local.WithKind(engine::DateTimeKind::Local).ToUniversalTime());
    EXPECT_EQ(Tolvar::UISlotMachinePanel::SecondsToFreeSpin(), 3725);
    // The panel was opened before the clock was moved, so its buttons and label are refreshed by
    // hand.
    panel->UpdateButtons(false);
    EXPECT_EQ(panel->TimerLabel->text, panel->NextString + " 01:02:05");
    // The extra hundredth carries time past the second step instead of stopping right at it.
    Advance(2.01);
    EXPECT_EQ(panel->TimerLabel->text, panel->NextString + " 01:02:03") << "one second a step";
}

}  // namespace
