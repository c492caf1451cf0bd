/*
 * Drives a LootBoxController through its slots against a movable clock and a saved store. The
 * fixture's config holds three box templates and a one-prize reward table; Start writes the slot
 * layout into it, wires up a controller and calls BeginPlay, which takes up the saved store or
 * makes a new one. An ordinary box goes from NEW through IDLE and OPENING to READY_TO_OPEN, then
 * leaves its slot, while a supply box starts over in place. Tests that start twice destroy the
 * first controller, and the saved store is what links the two runs.
 */
#include "framework/lootbox/loot_box_controller.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "framework/gacha/gacha.h"
#include "framework/persistence/persistence.h"
#include "support/engine_fixture.h"

namespace {

using engine::LogLevel;
using ZarnPlugin::FLootBox;
using ZarnPlugin::FLootBoxStore;
using ZarnPlugin::Item;
using ZarnPlugin::LootBoxController;
using EState = FLootBox::EState;

// Makes a box with no seconds counted yet: in OpenConditions, Amount holds the elapsed seconds and
// MaxAmount the required ones.
std::shared_ptr<FLootBox> Template(const std::string& UID, int RequiredSeconds, int RewardAmount = 1) {
    auto box = std::make_shared<FLootBox>();
    box->UID = UID;
    box->GACHAuid = "PRIZE";
    box->OpenConditions = Item("Time", "Open", 0, RequiredSeconds);
    box->RewardAmount = RewardAmount;
    return box;
}

class LootBoxControllerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        config = std::make_shared<ZarnPlugin::LootBoxConfigSO>();
        config->LootBoxes = {*Template("SUPPLY_DAILY", 600, 2), *Template("COMMON_BOX", 60, 3),
                             *Template("RARE_BOX", 120)};
        config->GACHAData = std::make_shared<ZarnPlugin::GachaConfigSO>();
        // One entry only, so that a draw is sure to give HARD and tests can count draws by the
        // size of the reward.
        config->GACHAData->Boxes = {{"PRIZE", {ZarnPlugin::GachaItem(Item("Resource", "HARD", 5, 5), 1)}}};
        config->StoreSettings.SimultaneousOpeningBoxesCount = 1;
    }

    // The layout: a supply-box id, or empty for a free slot.
    LootBoxController* Start(const std::vector<std::string>& layout) {
        // The same config serves repeated starts, so the old layout has to go first; otherwise the
        // slots would add up and their count would no longer match the saved store.
        config->StoreSettings.Slots.clear();
        // Layout boxes get 0 required seconds; the real terms come from the template with the same
        // id in LootBoxes, such as 600 for SUPPLY_DAILY.
        for (const std::string& uid : layout)
            config->StoreSettings.Slots.push_back(uid.empty() ? nullptr : Template(uid, 0));
        auto* go = engine::GameObject::Create("LootBoxes");
        auto* controller = go->AddComponent<LootBoxController>();
        // The reward source, config and listeners are set before BeginPlay, which builds the store
        // from Data.
        controller->GACHA = go->AddComponent<ZarnPlugin::Gacha>();
        controller->Data = config;
        controller->EventOnUpdate.Add([this](const FLootBoxStore&) { ++updates; });
        controller->EventOnLootBoxOpenReward.Add([this](const FLootBox& box, int, const std::vector<Item>& reward) {
            opened.push_back(box.UID);
            // opened gathers the ids of all openings, but rewards keeps only the latest one's
            // items.
            rewards = reward;
        });
        controller->BeginPlay();
        return controller;
    }

    static FLootBoxStore Saved() {
        return ZarnPlugin::Persistence::GetEncrypted<FLootBoxStore>("LootBoxesKey");
    }

    std::shared_ptr<ZarnPlugin::LootBoxConfigSO> config;
    int updates = 0;
    std::vector<std::string> opened;
    std::vector<Item> rewards;
};

TEST(LootBoxElapsed, WholeSecondsTieToEvenAndStayInRange) {
    const engine::DateTime start = engine::DateTime::FromParts(2024, 1, 1, 10, 0, 0, engine::DateTimeKind::Utc);
    // 60.5 falls to the even 60 and 61.5 rises to the even 62; an end before the start gives 0,
    // and 1e12 stops at the largest int.
    const std::pair<double, int> table[] = {
        {59.4, 59}, {59.6, 60}, {60.5, 60}, {61.5, 62}, {0, 0}, {-30, 0}, {1e12, std::numeric_limits<int>::max()},
    };
    for (const auto& [seconds, whole] : table)
        EXPECT_EQ(ZarnPlugin::ElapsedWholeSeconds(start, start.AddSeconds(seconds)), whole) << seconds;
}

TEST_F(LootBoxControllerTest, AnOpeningBoxBecomesReadyWhenItsRoundedSecondsReachTheRequired) {
    LootBoxController* controller = Start({"", "", ""});
    ASSERT_EQ(controller->AddBox("COMMON_BOX"), 0);
    controller->BoxAction(0);  // NEW -> IDLE
    controller->BoxAction(0);  // IDLE -> OPENING
    ASSERT_EQ(controller->GetMyBox(0)->State, EState::OPENING);
    clock->Advance(59.4);
    // Adding 0 seconds makes the controller count again from the clock: 59.4 rounds to 59, one
    // short of 60. After 0.2 more, 59.6 rounds to 60 and the box is ready, 0.4 seconds early.
    controller->SpeedUp(0, 0);
    EXPECT_EQ(controller->GetMyBox(0)->OpenConditions->Amount, 59);
    EXPECT_EQ(controller->GetMyBox(0)->State, EState::OPENING);
    clock->Advance(0.2);
    controller->SpeedUp(0, 0);
    EXPECT_EQ(controller->GetMyBox(0)->OpenConditions->Amount, 60);
    EXPECT_EQ(controller->GetMyBox(0)->State, EState::READY_TO_OPEN);

    // Opened: the reward table drawn RewardAmount times, the slot free again and saved so.
    controller->BoxAction(0);
    EXPECT_EQ(opened, std::vector<std::string>{"COMMON_BOX"});
    ASSERT_EQ(rewards.size(), 3u);
    EXPECT_EQ(rewards[0].UID, "HARD");
    EXPECT_EQ(controller->GetMyBox(0), nullptr);
    EXPECT_EQ(Saved().Slots.at(0), nullptr);
}

TEST_F(LootBoxControllerTest, TheTimerRoutineFollowsTheClock) {
    LootBoxController* controller = Start({""});
    controller->AddBox("COMMON_BOX");
    controller->StartOpen(0);
    controller->ToggleTickCoroutine(true);
    controller->ToggleTickCoroutine(true);
    EXPECT_EQ(log->Count(LogLevel::Error, "Tick Coroutine is already running!"), 1);
    // No SpeedUp here, so the routine alone has to notice that 60 seconds have gone by.
    Advance(61);
    EXPECT_EQ(controller->GetMyBox(0)->State, EState::READY_TO_OPEN);
    controller->ToggleTickCoroutine(false);
    controller->ToggleTickCoroutine(false);
    EXPECT_EQ(log->Count(LogLevel::Error, "Unable to stop coroutine: Tick Coroutine is not running!"), 1);
}

TEST_F(LootBoxControllerTest, ANewStoreHasASlotPerLayoutSlotAndReadySupplyBoxes) {
    LootBoxController* controller = Start({"SUPPLY_DAILY", "", "SUPPLY_GONE"});
    EXPECT_EQ(log->Count(LogLevel::Warning, "Init new Loot boxes store for player!"), 1);
    ASSERT_EQ(controller->PlayerBoxes->Slots.size(), 3u);
    EXPECT_EQ(controller->GetMyBox(0)->State, EState::READY_TO_OPEN);
    // Counted as full from the start, 600 of 600, so that the first supply box can be opened
    // without waiting.
    EXPECT_EQ(controller->GetMyBox(0)->OpenConditions->Amount, 600);
    EXPECT_EQ(controller->GetMyBox(2), nullptr);  // its template is missing: a free slot
    EXPECT_EQ(controller->FreeSlotsAmount(), 2);
    EXPECT_EQ(controller->PlayerBoxes->SimultaneousOpeningBoxesCount, 1);

    // The player's boxes survive the next start: the store matches the layout.
    ASSERT_EQ(controller->AddBox("RARE_BOX"), 1);
    // The saved store outlives the controller; the slot whose template is missing must not count
    // as a mismatch on the next start.
    engine::DestroyImmediate(&controller->gameObject());
    log->Clear();
    controller = Start({"SUPPLY_DAILY", "", "SUPPLY_GONE"});
    EXPECT_EQ(log->Count(LogLevel::Warning), 0);
    ASSERT_TRUE(controller->GetMyBox(1));
    EXPECT_EQ(controller->GetMyBox(1)->UID, "RARE_BOX");
    EXPECT_EQ(controller->GetMyBox(1)->State, EState::NEW);

    // Opening the supply box draws its rewards and starts it again at once.
    controller->BoxAction(0);
    EXPECT_EQ(opened, std::vector<std::string>{"SUPPLY_DAILY"});
    EXPECT_EQ(rewards.size(), 2u);
    EXPECT_EQ(controller->GetMyBox(0)->State, EState::OPENING);
    EXPECT_EQ(controller->GetMyBox(0)->OpenConditions->Amount, 0);
}

TEST_F(LootBoxControllerTest, ASavedSupplyBoxKeepsItsSecondsAndTakesTheLayoutsTerms) {
    FLootBoxStore saved;
    // The saved terms, 900 seconds and 9 draws, differ from the config's 600 and 2 so that the
    // checks can tell which side won; the 120 elapsed seconds come from the save.
    auto supply = Template("SUPPLY_DAILY", 900, 9);
    supply->OpenConditions->Amount = 120;
    supply->State = EState::OPENING;
    saved.Slots = {supply, Template("RARE_BOX", 120), Template("SUPPLY_OLD", 5)};
    ZarnPlugin::Persistence::SaveEncrypted("LootBoxesKey", saved);

    LootBoxController* controller = Start({"SUPPLY_DAILY", "", ""});
    EXPECT_EQ(log->Count(LogLevel::Warning), 0);
    EXPECT_EQ(controller->GetMyBox(0)->OpenConditions->Amount, 120);
    EXPECT_EQ(controller->GetMyBox(0)->OpenConditions->MaxAmount, 600);
    EXPECT_EQ(controller->GetMyBox(0)->RewardAmount, 2);
    EXPECT_EQ(controller->GetMyBox(1)->UID, "RARE_BOX");  // the player's own box stays
    EXPECT_EQ(controller->GetMyBox(2), nullptr);          // a supply box the layout no longer has

    // Another slot count: a new store.
    log->Clear();
    engine::DestroyImmediate(&controller->gameObject());
    // Three slots were saved and this layout has two, so the old store can't be matched slot by
    // slot.
    Start({"SUPPLY_DAILY", ""});
    EXPECT_EQ(log->Count(LogLevel::Warning, "Init new Loot boxes store for player!"), 1);
}

TEST_F(LootBoxControllerTest, SlotsFillFromZeroAndBothCountsAgreeOnWhatIsFree) {
    FLootBoxStore saved;
    saved.Slots = {std::make_shared<FLootBox>(), nullptr, Template("RARE_BOX", 120)};  // an id-less box is no box
    ZarnPlugin::Persistence::SaveEncrypted("LootBoxesKey", saved);
    LootBoxController* controller = Start({"", "", ""});
    // The id-less box in slot 0 and the null in slot 1 both count as free, leaving only slot 2
    // taken.
    EXPECT_EQ(controller->FreeSlotIndex(), 0);
    EXPECT_EQ(controller->FreeSlotsAmount(), 2);

    EXPECT_EQ(controller->AddBox("common_box"), 0);
    EXPECT_EQ(controller->GetMyBox(0)->State, EState::NEW);
    EXPECT_EQ(controller->AddBox("COMMON_BOX"), 1);
    EXPECT_EQ(controller->FreeSlotsAmount(), 0);
    EXPECT_EQ(controller->AddBox("COMMON_BOX"), -1);
    EXPECT_EQ(log->Count(LogLevel::Error, "There is no free slot!"), 1);
    // The slots are still full here, so an unknown id is reported even when there is no room for a
    // box.
    EXPECT_EQ(controller->AddBox("NOPE"), -1);
    EXPECT_EQ(log->Count(LogLevel::Error, "Unable to find loot box by UID: NOPE"), 1);
    EXPECT_EQ(Saved().Slots.at(1)->UID, "COMMON_BOX");
}

TEST_F(LootBoxControllerTest, TheOpeningLimitHoldsOrdinaryBoxesOnly) {
    LootBoxController* controller = Start({"", "", "", "SUPPLY_DAILY"});
    controller->AddBox("COMMON_BOX");
    controller->AddBox("RARE_BOX");
    // StartOpen takes the box straight from NEW, with no stop at IDLE, and uses up the limit of 1.
    controller->StartOpen(0);
    EXPECT_TRUE(controller->OpeningLimitReached());
    controller->StartOpen(1);
    EXPECT_EQ(log->Count(LogLevel::Error, "Simultaneous opening boxes limit reached!"), 1);
    EXPECT_EQ(controller->GetMyBox(1)->State, EState::NEW);
    controller->OpenSlot(3);  // the ready supply box opens and starts again past the limit
    EXPECT_EQ(controller->GetMyBox(3)->State, EState::OPENING);
    // With true, supply boxes are left out and only COMMON_BOX counts; with false, SUPPLY_DAILY in
    // slot 3 counts as well.
    EXPECT_EQ(controller->OpeningBoxAmount(true), 1);
    EXPECT_EQ(controller->OpeningBoxAmount(false), 2);
}

TEST_F(LootBoxControllerTest, EverySlotNumberOutsideTheRowIsRefused) {
    LootBoxController* controller = Start({"", ""});
    controller->AddBox("COMMON_BOX");
    const int before = updates;
    for (int slot : {-1, 2, 99, std::numeric_limits<int>::min()}) {
        controller->BoxAction(slot);
        controller->SpeedUp(slot, 10);
        controller->OpenSlot(slot);
        controller->RemoveBoxFromSlot(slot);
        EXPECT_EQ(controller->GetMyBox(slot), nullptr);
    }
    // Four slot numbers give one error each, although each number went through five calls.
    EXPECT_EQ(log->Count(LogLevel::Error, "GetMyBox -> Bad Parameters!"), 4);
    controller->StartOpen(99);
    EXPECT_EQ(log->Count(LogLevel::Error, "Unablet o fidn box in slot! 99"), 1);
    controller->StartOpen(1);
    EXPECT_EQ(log->Count(LogLevel::Error, "Unablet o fidn box in slot! 1"), 1);
    EXPECT_EQ(updates, before);
    EXPECT_TRUE(opened.empty());

    // Opening a box outside the slots draws Amount times its rewards and changes nothing.
    controller->OpenBox(config->GetBox("COMMON_BOX"), 2);
    // Two boxes times RewardAmount 3 times one prize gives 6, reported as a single opening.
    EXPECT_EQ(rewards.size(), 6u);
    controller->OpenBox(nullptr, 2);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(updates, before);
}

}  // namespace
