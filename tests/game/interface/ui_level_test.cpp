/*
 * Checks the level HUD: its counters, the panels it spawns, its toasts and the button that buys
 * units. Tests register small panel doubles under asset addresses, call an opener on the HUD and
 * let a frame pass, because a spawned panel arrives later than the call. Other tests change the
 * game state and then raise the matching event or call the update by hand, as the HUD reads its
 * numbers from that state. BeginPlay connects the HUD to its events, so what must be there at the
 * start is set before it.
 */
#include "game/interface/ui_level.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/locale/locale.h"
#include "game/board/mine.h"
#include "game/board/unit_controller.h"
#include "game/interface/hud_fixture.h"
#include "game/interface/show_hide_element.h"
#include "game/interface/ui_add_unit_button.h"
#include "game/interface/ui_button_state.h"
#include "game/interface/ui_info_panel.h"
#include "game/interface/ui_upper_ress.h"

namespace {

using engine::GameObject;
using hudtest::StandInPanel;
using ZarnPlugin::InfoPanelType;
using ZarnPlugin::Locale;

// Notes each Init in the list its base class points to, so a test can count how often the HUD
// initialised a panel.
struct BoostPanel final : StandInPanel<Tolvar::IUIBoostPanel> {
    void Init() override { Note(); }
};
// A panel with none of the HUD's panel interfaces. It plays the wrong kind where a certain
// interface is expected, and any panel at all where none is.
struct OtherPanel final : ZarnPlugin::Panel {};
// Keeps the box id and the number of rewards, to show that both get through from the mode's event
// to the panel.
struct LootboxPanel final : StandInPanel<Tolvar::IUILootboxOpenPanel> {
    std::string Box;
    std::size_t Rewards = 0;
    void Init(const std::string& uid, const std::vector<ZarnPlugin::Item>& Reward) override {
        Box = uid;
        Rewards = Reward.size();
    }
};
struct MinePanel final : StandInPanel<Tolvar::IUIMineUpgradePopupPanel> {
    void Init(Tolvar::Mine& /*mine*/) override { Note(); }
};

class UILevelTest : public hudtest::HudTest {
protected:
    // Inits is a static of the template, so each interface has its own pointer and both have to be
    // set. They share one list, which therefore counts boost and mine panels alike.
    void SetUp() override {
        HudTest::SetUp();
        StandInPanel<Tolvar::IUIBoostPanel>::Inits = &inits;
        StandInPanel<Tolvar::IUIMineUpgradePopupPanel>::Inits = &inits;
    }
    // Both pointers are cleared before the base teardown, as the list belongs to this fixture and
    // would leave them dangling.
    void TearDown() override {
        StandInPanel<Tolvar::IUIBoostPanel>::Inits = nullptr;
        StandInPanel<Tolvar::IUIMineUpgradePopupPanel>::Inits = nullptr;
        HudTest::TearDown();
    }
    std::vector<Tolvar::UIInfoPanel*> Toasts() const { return engine::FindObjectsOfType<Tolvar::UIInfoPanel>(true); }
    std::vector<float> inits;
};

TEST_F(UILevelTest, TheLevelNameCountsFromOne) {
    hud->BeginPlay();
    EXPECT_EQ(hud->LevelName->text, Locale::GetText("SID_LEVEL") + "1");
}

TEST_F(UILevelTest, TheUnitCounterTurnsToTheSecondColourOnlyPastTheLimit) {
    hud->BeginPlay();
    // The first case is past the limit and the second exactly at it, so the colour must also
    // change back: 10/10 still counts as within the limit.
    const struct {
        engine::Vector2Int units;
        const char* text;
        std::size_t colour;
    } cases[] = {{{12, 10}, "12/10", 1}, {{10, 10}, "10/10", 0}, {{3, 10}, "3/10", 0}};
    for (const auto& c : cases) {
        mode->GState->UnitsInGame = c.units;
        hud->SetSpawnedUnits();
        EXPECT_EQ(hud->SpawnedUnits->text, c.text);
        EXPECT_EQ(hud->SpawnedUnits->color, hud->TextColors[c.colour]) << c.text;
    }
}

TEST_F(UILevelTest, OnlySoftCurrencyMovesTheGoldCounterAndTheButton) {
    Soft(5);
    hud->BeginPlay();
    int updates = 0;
    // Subscribed after BeginPlay, so the check made at the start is not counted.
    hud->UnitBtn->EventOnButtonUpdate.Add([&](bool) { ++updates; });
    engine::Text& gold = *hud->UIUpperRess->GoldRes->ResAmount;
    EXPECT_EQ(gold.text, "5 ");

    // Gems lie in the same store as the soft currency and raise the same event, so the HUD has to
    // filter by id.
    mode->GState->BNums->Add(ZarnPlugin::BigNum{"GEMS", 1000});
    EXPECT_EQ(gold.text, "5 ");
    EXPECT_EQ(updates, 0);
    Soft(1000);
    EXPECT_EQ(gold.text, "1.00 K");
    EXPECT_EQ(updates, 1);

    // Hard currency and elixir come through the game mode's item event.
    mode->GState->Items->EventOnItemChanged.Add([this](const std::shared_ptr<ZarnPlugin::Item>& I, std::int32_t D, bool b) {
        mode->Items_EventOnItemChanged(I, D, b);
    });
    mode->ItemDelta(ZarnPlugin::Item("Resource", "HARD", 7));
    EXPECT_EQ(hud->UIUpperRess->HardRes->ResAmount->text, "7");
}

TEST_F(UILevelTest, ASpawnedPanelIsInitialisedOnlyWhenItIsOfTheExpectedKind) {
    RegisterPanel<BoostPanel>("Test/Boost");
    RegisterPanel<OtherPanel>("Test/Other");
    // The asset loads but its panel is not a boost panel. It is still placed under UIPanels; just
    // the Init is left out.
    hud->UIBoostPanelRef = "Test/Other";
    hud->ShowBoostProfit();
    Frame();
    EXPECT_TRUE(inits.empty());
    ASSERT_EQ(engine::FindObjectsOfType<OtherPanel>().size(), 1u);
    EXPECT_EQ(&engine::FindObjectOfType<OtherPanel>()->transform().parent()->gameObject(), &hud->UIPanels->gameObject());

    hud->UIBoostPanelRef = "Test/Boost";
    hud->ShowBoostProfit();
    // Two calls give two panels and two Inits: this opener does not reuse one that is already
    // open.
    hud->ShowBoostProfit();
    Frame();
    EXPECT_EQ(inits.size(), 2u);
    EXPECT_EQ(engine::FindObjectsOfType<BoostPanel>().size(), 2u);
}

TEST_F(UILevelTest, AnAssetThatFailsToLoadCallsNothingBack) {
    int arrived = 0;
    // The callback must not run with a null panel when loading fails. The failure shows in the log
    // alone, once for each of the two missing assets.
    hud->Spawn("Missing/Panel", [&](ZarnPlugin::Panel*) { ++arrived; });
    hud->ShowNextMinePanel();  // its asset is not in this test's catalogue
    Frame();
    EXPECT_EQ(arrived, 0);
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Unable to load asset: Missing/Panel"), 1);
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "UINextMinePanel"), 1);
}

TEST_F(UILevelTest, TheMineUpgradePanelIsLookedUpBeforeUse) {
    RegisterPanel<OtherPanel>("Test/Other");
    RegisterPanel<MinePanel>("Test/Mine");
    auto* mine = GameObject::Create("Mine")->AddComponent<Tolvar::Mine>();
    hud->UIUpgradeMinePanelRef = "Test/Other";
    hud->OpenUpgradeMinePanel(*mine);
    Frame();
    EXPECT_TRUE(inits.empty());
    hud->UIUpgradeMinePanelRef = "Test/Mine";
    hud->OpenUpgradeMinePanel(*mine);
    Frame();
    EXPECT_EQ(inits.size(), 1u);
    // A mine gone before its panel arrives is not handed over.
    hud->OpenUpgradeMinePanel(*mine);
    // The mine is destroyed between the request and the panel's arrival. The count must stay at 1,
    // since Init takes the mine by reference and would get a dead one.
    engine::Destroy(&mine->gameObject());
    Frame();
    EXPECT_EQ(inits.size(), 1u);
}

TEST_F(UILevelTest, OpenedBoxesGoToTheLootBoxPanelOnlyWhenTheGameHasOne) {
    // Without the panel nobody would close it, and a completed level would wait for that close.
    hud->BeginPlay();
    // No loot box panel is registered yet, so BeginPlay must leave the event without a listener.
    EXPECT_TRUE(mode->EventOnGachaBoxOpen.Empty());
    // The first HUD has already decided to go without the panel, so it is removed and a new one
    // built after the registration. The fixture's pointer moves to the new HUD.
    engine::Destroy(&hud->gameObject());
    Frame();

    RegisterPanel<LootboxPanel>(Tolvar::Content::UILootboxOpenPanelAddress);
    hud = Tolvar::Content::BuildLevelHUD(*root);
    hud->BeginPlay();
    mode->EventOnGachaBoxOpen.Raise("COMMON", {ZarnPlugin::Item("Resource", "HARD", 5)});
    Frame();
    auto* panel = engine::FindObjectOfType<LootboxPanel>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->Box, "COMMON");
    EXPECT_EQ(panel->Rewards, 1u);
}

TEST_F(UILevelTest, TheTwoPlainOpenersShowWhateverPanelArrives) {
    RegisterPanel<OtherPanel>("Test/Other");
    hud->UIActivateAllMinesPanelRef = "Test/Other";
    // Both openers use the same plain panel, which has no Init of its own to call; being shown is
    // all that is asked of it.
    hud->UISettingPanelRef = "Test/Other";
    hud->ShowActivateAllMinesPanel();
    hud->ShowSettingPanel();
    Frame();
    const auto panels = engine::FindObjectsOfType<OtherPanel>();
    ASSERT_EQ(panels.size(), 2u);
    for (const OtherPanel* p : panels) EXPECT_TRUE(p->IsPanelShown);
}

TEST_F(UILevelTest, ThreeToastsAreKeptAndAFourthMessageGoesToTheOldest) {
    hud->ShowInfoPanel(InfoPanelType::ERROR, 0, "first");
    hud->ShowInfoPanel(InfoPanelType::ERROR, 0, "second");
    hud->ShowInfoPanel(InfoPanelType::ERROR, 0, "third");
    Frame();
    ASSERT_EQ(hud->InfoPanels.size(), 3u);
    // The list runs from the oldest to the newest message, so the front toast is the one the
    // fourth message takes over.
    Tolvar::UIInfoPanel* oldest = hud->InfoPanels.front().Get();
    EXPECT_EQ(oldest->Description->text, "first");

    hud->ShowInfoPanel(InfoPanelType::NO_RES, 0, "");
    Frame();
    // Still three toasts: the oldest was given the new text and moved to the back of the list, so
    // it is the last to be reused next.
    EXPECT_EQ(Toasts().size(), 3u);
    EXPECT_EQ(hud->InfoPanels.back().Get(), oldest);
    EXPECT_EQ(oldest->Description->text, Locale::GetText("SID_NO_RES"));
    const auto& siblings = hud->UIPanels->gameObject().children();
    EXPECT_EQ(siblings.back(), &oldest->gameObject());  // drawn above the others
}

TEST_F(UILevelTest, AToastSlidesOutAfterItsStayAndANewMessageRestartsIt) {
    hud->ShowInfoPanel(InfoPanelType::COMING_SOON, 90, "");
    Frame();
    ASSERT_EQ(hud->InfoPanels.size(), 1u);
    Tolvar::UIInfoPanel* toast = hud->InfoPanels.front().Get();
    // A positive time gives a countdown text, 90 seconds being 01m 30s; with 0 seconds the same
    // type says that it is coming soon.
    EXPECT_EQ(toast->Description->text, Locale::GetText("SID_OPENS_IN") + "01m 30s");
    engine::GameObject& slide = toast->SHE->gameObject();
    Advance(1.0);
    // The second message comes after 1.0 second and starts the stay anew. At 2.0 seconds the toast
    // is still there, and at 2.6, or 1.6 after the restart, it is gone. Without the restart it
    // would have left before 2.0.
    toast->Init(InfoPanelType::COMING_SOON, 0, "");
    EXPECT_EQ(toast->Description->text, Locale::GetText("SID_COMING_SOON"));
    Advance(1.0);
    EXPECT_TRUE(slide.activeSelf());
    Advance(0.6);
    EXPECT_FALSE(slide.activeSelf());
}

TEST_F(UILevelTest, AFullBoardRefusesAPurchaseWithAnErrorToast) {
    auto* units = GameObject::Create("UnitController", root)->AddComponent<Tolvar::UnitController>();
    units->GState = mode->GState;
    mode->UController = units;
    // The board is at its limit while there is money to spend, so the refusal can come from the
    // full board and not from the price.
    mode->GState->UnitsInGame = {10, 10};
    Soft(1000);
    hud->BeginPlay();
    hud->UnitBtn->MyButton->Press();
    Frame();
    ASSERT_EQ(hud->InfoPanels.size(), 1u);
    EXPECT_EQ(hud->InfoPanels.front()->Description->text, Locale::GetText("SID_FULL_UNITS"));
    // The refusal comes before any payment, so the soft amount is untouched.
    EXPECT_EQ(mode->GState->BNums->Get("SOFT")->Amount, 1000);
}

class UIAddUnitButtonTest : public hudtest::HudTest {
protected:
    // Reads the price from the configuration by the number of units spawned so far, independently
    // of what the button displays.
    mpz_class Price() const { return Tolvar::Configs::I().Units->GetUnitCost(mode->GState->TotalSpawnedUnitsAndLvl.x).Amount; }
};

TEST_F(UIAddUnitButtonTest, TheButtonIsActiveExactlyWhenThePlayerCanPay) {
    // The two parts have different uses: x, the number spawned, sets the price, and y is the level
    // the button shows.
    mode->GState->TotalSpawnedUnitsAndLvl = {2, 3};
    hud->BeginPlay();
    Tolvar::UIAddUnitButton& button = *hud->UnitBtn;
    EXPECT_EQ(button.CurrentCost, Price());
    EXPECT_EQ(button.LevelText->text, Locale::GetText("SID_LVL") + " 3");
    const struct {
        long offset;
        bool active;
    } cases[] = {{-1, false}, {0, true}, {1, true}, {-1, false}};
    for (const auto& c : cases) {
        button.UpdateButton(Price() + c.offset);
        EXPECT_EQ(button.MyButton->interactable, c.active) << c.offset;
    }
}

TEST_F(UIAddUnitButtonTest, EveryCheckIsAnnouncedButTheLookChangesOnce) {
    hud->BeginPlay();
    Tolvar::UIAddUnitButton& button = *hud->UnitBtn;
    std::vector<bool> announced;
    button.EventOnButtonUpdate.Add([&](bool b) { announced.push_back(b); });
    // Starts from a known inactive state, so the next update is a real change.
    button.UpdateButton(0);
    engine::Image& plate = *button.UIButtonState->OuterImage;
    const engine::Color handPainted{1, 0, 1, 1};
    button.UpdateButton(Price());
    const engine::Color active = plate.color;
    // The plate gets a colour the button does not use. Another update in the same active state
    // must leave it, which proves that nothing was repainted, although the check is still
    // announced.
    plate.color = handPainted;
    button.UpdateButton(Price() * 2);
    EXPECT_EQ(announced, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(active, button.UIButtonState->ActiveColors[1]);
    EXPECT_EQ(plate.color, handPainted);
}

TEST_F(UIAddUnitButtonTest, ABoughtUnitMovesThePriceOnAndARemovedOneOnlyTheCounter) {
    hud->BeginPlay();
    const mpz_class first = hud->UnitBtn->CurrentCost;
    mode->GState->TotalSpawnedUnitsAndLvl.x = 1;
    mode->GState->UnitsInGame.x = 1;
    // The event carries no unit here: the price and the counter come from the game state, which is
    // therefore changed before each event is raised.
    mode->EventOnUnitAdd.Raise(nullptr);
    EXPECT_GT(hud->UnitBtn->CurrentCost, first);
    EXPECT_EQ(hud->SpawnedUnits->text, "1/10");
    const mpz_class second = hud->UnitBtn->CurrentCost;
    // The spawned total is raised on purpose. Had the removal refreshed the price it would differ
    // from the second one, so an equal price shows that only the counter was updated.
    mode->GState->TotalSpawnedUnitsAndLvl.x = 2;
    mode->GState->UnitsInGame.x = 0;
    mode->EventOnUnitRemove.Raise(nullptr);
    EXPECT_EQ(hud->UnitBtn->CurrentCost, second);
    EXPECT_EQ(hud->SpawnedUnits->text, "0/10");
}

}  // namespace
