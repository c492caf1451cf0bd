// The card screens: the card view's id reading and upgrade look, the collection's counts, the
// card pop-up's description, the mine's requirement bar and the success panel's timing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/board/mine.h"
#include "game/content/hud_prefabs.h"
#include "game/core/extension_methods.h"
#include "game/interface/card_screens_fixture.h"
#include "game/interface/ui_card_upgrade_popup_panel.h"
#include "game/interface/ui_card_view.h"
#include "game/interface/ui_cards_panel.h"
#include "game/interface/ui_mine_upgrade_popup_panel.h"
#include "game/interface/ui_not_enough_ress_panel.h"
#include "game/interface/ui_upgraded_panel.h"

namespace {

using engine::Color;
using engine::GameObject;
using Tolvar::FCard;
using Tolvar::UICardView;

// Uses the real card prefab, so the tests also cover the references wired up in it.
class CardViewTest : public cardtest::CardScreensTest {
protected:
    // Each call makes a new view, so no look is carried over from an earlier case. The result is
    // null when the prefab or its UICardView is missing.
    UICardView* View() {
        GameObject* made = engine::Assets::Instantiate(engine::Assets::FindPrefab(Tolvar::Content::UICardViewAddress));
        return made ? made->GetComponent<UICardView>() : nullptr;
    }
};

TEST_F(CardViewTest, AnIdNamesTheTitleTypePictureAndOrder) {
    struct Case {
        const char* uid;
        FCard::ERarity rarity;
        const char* title;
        const char* type;
        std::int32_t order;
    };
    // The order is rarity * 100 plus the number in the fourth part, so UNCOMMON with 12 gives 112.
    // A fourth part that is not a number adds 0, as in x7 with LEGENDARY giving 300. A type
    // without a text of its own shows its SID_ id.
    const Case cases[] = {
        {"Profit_Mine_3_COMMON", FCard::ERarity::COMMON, "Profit", "Mine 3", 0},
        {"Profit_Mine_3_RARE", FCard::ERarity::RARE, "Profit", "SID_Mine_3_RARE", 200},
        {"SpeedUp_Unit_Card_12", FCard::ERarity::UNCOMMON, "Speed", "SID_Unit_Card_12", 112},
        {"Profit_Unit_Card_-5", FCard::ERarity::COMMON, "Profit", "SID_Unit_Card_-5", -5},
        {"Profit_Unit_Card_x7", FCard::ERarity::LEGENDARY, "Profit", "SID_Unit_Card_x7", 300},
        {"Profit_Unit_7", FCard::ERarity::COMMON, "Profit", "SID_Unit_7", 0},  // three parts: no number read
        {"Single", FCard::ERarity::LEGENDARY, "SID_Single", "SID_", 300},
    };
    for (const Case& c : cases) {
        UICardView* view = View();
        ASSERT_NE(view, nullptr);
        view->SetUID(c.uid, c.rarity);
        EXPECT_EQ(view->UID(), c.uid);
        EXPECT_EQ(view->TitleText->text, c.title) << c.uid;
        EXPECT_EQ(view->TypeText->text, c.type) << c.uid;
        EXPECT_EQ(view->OrderIdx, c.order) << c.uid;
        EXPECT_EQ(view->RarityOutline->effectColor, view->RarityColors[static_cast<int>(c.rarity)]) << c.uid;
    }
    // A rarity past the authored colours keeps the outline as it was.
    UICardView* view = View();
    // One colour is left, so RARE, index 2, lies past the end. The -1 below checks the other side
    // of the range.
    view->RarityColors.resize(1);
    view->RarityOutline->effectColor = Color::white();
    view->SetUID("Profit_Mine_1_RARE", FCard::ERarity::RARE);
    EXPECT_EQ(view->RarityOutline->effectColor, Color::white());
    view->SetUID("Profit_Mine_1_RARE", static_cast<FCard::ERarity>(-1));
    EXPECT_EQ(view->RarityOutline->effectColor, Color::white());
}

// Two conditions are kept apart here: enough copies shows the upgrade mark, and enough elixir on
// top of that animates it and allows the upgrade.
TEST_F(CardViewTest, TheUpgradeLookFollowsCopiesAndElixir) {
    struct Case {
        int held, needed, elixirHeld;
        bool shown, animated;
    };
    // Both limits are inclusive. With 4 of 4 copies, 49 elixir shows a still mark and 50 an
    // animated one, while 3 of 4 copies shows the arrow however much elixir is held.
    const Case cases[] = {
        {3, 4, 100, false, false}, {4, 4, 49, true, false}, {4, 4, 50, true, true},
        {9, 8, 500, true, true},   {0, 0, 0, true, false},  {0, 4, 0, false, false},
    };
    // The card must be owned before CardOf can return it. The rows then overwrite its amounts
    // directly.
    Give("Profit_Mine_1_COMMON", 1);
    const auto card = CardOf("Profit_Mine_1_COMMON");
    ASSERT_TRUE(card && card->ElixirCost);
    // The rows with 49 and 50 elixir only mean something while the price is 50, so a changed
    // configuration stops the test here.
    ASSERT_EQ(card->ElixirCost->Amount, 50);
    for (const Case& c : cases) {
        card->CardsAmount.Amount = c.held;
        card->CardsAmount.MaxAmount = c.needed;
        // The store may hold no elixir item yet, in which case it is added. Otherwise the amount
        // is overwritten, because Elixir would add to what the previous row left.
        if (auto held = mode->GState->Items->Get("Resource", "ELIXIR")) held->Amount = c.elixirHeld;
        else Elixir(c.elixirHeld);
        UICardView* view = View();
        view->InitMyCard(card);
        const std::string at = std::to_string(c.held) + "/" + std::to_string(c.needed) + " " + std::to_string(c.elixirHeld);
        EXPECT_EQ(view->UpAnimator->gameObject().activeSelf(), c.shown) << at;
        EXPECT_EQ(view->UpAnimator->enabled(), c.animated) << at;
        EXPECT_EQ(view->bCanUpgrade(), c.animated) << at;
        EXPECT_EQ(view->UpgradeArrow->gameObject().activeSelf(), !c.shown) << at;
        // Colour 0 is the one for enough copies and colour 1 for too few. Elixir has no influence
        // on it.
        EXPECT_EQ(view->SliderFillImage->color, view->SliderUpgradeColors[c.shown ? 0 : 1]) << at;
        EXPECT_EQ(view->SliderText->text, std::to_string(c.held) + "/" + std::to_string(c.needed)) << at;
    }
    // Without an elixir price there is nothing to upgrade with.
    card->CardsAmount.Amount = 8;
    // The 8 copies exceed the 4 needed in the last row, so a lack of copies cannot be what makes
    // the answer false.
    card->ElixirCost.reset();
    UICardView* view = View();
    view->InitMyCard(card);
    EXPECT_FALSE(view->SetCanUpgrade());
}

TEST_F(CardViewTest, AGiftedCardNotOwnedKeepsOnlyItsAmount) {
    UICardView* view = View();
    // The id is neither owned nor configured. The view reports it once and still shows the gifted
    // amount, but binds no card.
    view->InitGiftedCard(ZarnPlugin::Item("Card", "Profit_Mine_9_COMMON", 3));
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Gifted Card is not in Inv?!Profit_Mine_9_COMMON"), 1);
    EXPECT_EQ(view->GiftedAmountText->text, "x3");
    EXPECT_FALSE(view->MyCard);
}

class CardsPanelTest : public cardtest::CardScreensTest {
protected:
    // Looks the panel up through the HUD on each call, because a test may destroy it and build
    // another.
    Tolvar::UICardsPanel* Panel() const { return dynamic_cast<Tolvar::UICardsPanel*>(hud->UICardsPanel.Get()); }
    // Tests for the direct parent, so a view nested deeper does not count.
    static bool Under(const engine::Ref<UICardView>& v, const engine::Ref<engine::Transform>& parent) {
        return v && v->transform().parent() == parent.Get();
    }
};

// A card can be won before, during or after the loading of the views. In each case the labels, the
// two lists and the parents in the hierarchy must agree with the controller.
TEST_F(CardsPanelTest, CountsHoldWhateverOrderTheViewsArriveIn) {
    Give("Profit_Mine_1_COMMON", 1);
    Give("Profit_Mine_3_RARE", 1);
    // Each pair is a card won while the views load and one won after that. The owned count goes 2,
    // 3, 4 in the first round and 4, 5, 6 in the second. The last round opens a panel with the
    // collection complete and nothing left to find.
    const std::vector<std::pair<std::string, std::string>> wins = {
        {"Profit_Mine_2_COMMON", "Profit_Mine_2_UNCOMMON"}, {"Profit_Mine_1_UNCOMMON", "Profit_Mine_3_COMMON"}, {"", ""}};
    unsigned seed = 1;
    for (const auto& [whileLoading, afterwards] : wins) {
        SCOPED_TRACE(seed);
        // Ownership carries over between rounds but the panel does not. The old one is removed at
        // once so that only the new one reacts to the wins below.
        if (Tolvar::UICardsPanel* old = Panel()) engine::DestroyImmediate(&old->gameObject());
        Tolvar::Content::BuildCardsPanel(hud->gameObject(), *hud);
        Tolvar::UICardsPanel* panel = Panel();
        ASSERT_NE(panel, nullptr);
        // The shuffle must be set before Preload issues its requests. Each round uses another
        // seed, and SCOPED_TRACE prints it on failure.
        engine::Assets::ShuffleCompletions(seed++);
        panel->Preload();
        // Counted anew at every use, since the wins in between change it.
        const auto owned = [&] { return static_cast<std::int32_t>(cards->MyCards->Count()); };
        // The label has to be right before the views have arrived, so it cannot depend on how many
        // are there.
        EXPECT_EQ(panel->FoundLabel->text, std::to_string(owned()) + "/6");
        if (!whileLoading.empty()) Give(whileLoading, 1);  // its view is still on its way
        Frame();
        EXPECT_EQ(panel->FoundLabel->text, std::to_string(owned()) + "/6");
        // Together the two lists must hold all six cards. A card won during loading must end up
        // among the owned views and not in both lists.
        EXPECT_EQ(static_cast<std::int32_t>(panel->MyCardsViews.size()), owned());
        EXPECT_EQ(static_cast<std::int32_t>(panel->NotFoundCards.size()), 6 - owned());
        for (const auto& v : panel->MyCardsViews) {
            EXPECT_TRUE(Under(v, panel->Found)) << v->UID();
            EXPECT_TRUE(v->MyCard) << v->UID();
            // The level frame appears on owned cards only; the views in the not-found list below
            // must hide theirs.
            EXPECT_TRUE(v->LevelFrame->activeSelf()) << v->UID();
        }
        for (const auto& v : panel->NotFoundCards) {
            EXPECT_TRUE(Under(v, panel->NotFound)) << v->UID();
            EXPECT_FALSE(v->LevelFrame->activeSelf()) << v->UID();
        }
        if (afterwards.empty()) continue;
        // The view already exists by now, so this win has to move it from one list to the other,
        // without another Frame.
        Give(afterwards, 1);
        EXPECT_EQ(panel->FoundLabel->text, std::to_string(owned()) + "/6");
        const auto moved = std::find_if(panel->MyCardsViews.begin(), panel->MyCardsViews.end(),
                                        [&](const auto& v) { return v->UID() == afterwards; });
        ASSERT_NE(moved, panel->MyCardsViews.end());
        EXPECT_TRUE(Under(*moved, panel->Found));
        // The moved view must be inserted by its order and not just appended:
        // Profit_Mine_2_UNCOMMON has order 100 and belongs before the RARE card at 200.
        EXPECT_TRUE(std::is_sorted(panel->MyCardsViews.begin(), panel->MyCardsViews.end(),
                                   [](const auto& a, const auto& b) { return a->OrderIdx < b->OrderIdx; }));
        // Position on screen follows the sibling index, so it has to match the position in the
        // list.
        EXPECT_EQ((*moved)->transform().GetSiblingIndex(), static_cast<int>(moved - panel->MyCardsViews.begin()));
        EXPECT_EQ(static_cast<std::int32_t>(panel->NotFoundCards.size()), 6 - owned());
    }
}

TEST_F(CardsPanelTest, TheBadgeCountsCardsThatCanBeUpgradedNow) {
    // A level 1 card needs 4 copies, so the first card has enough and the second is 3 short.
    Give("Profit_Mine_1_COMMON", 4);
    Give("Profit_Mine_2_COMMON", 1);
    Tolvar::UICardsPanel* panel = Panel();
    panel->Preload();
    Frame();
    EXPECT_FALSE(panel->Notification->activeSelf());  // copies enough, elixir not
    // The badge must react to elixir too, not only to cards.
    Elixir(50);
    EXPECT_TRUE(panel->Notification->activeSelf());
    EXPECT_EQ(panel->UpAmount, 1);
    EXPECT_EQ(panel->UpAmountText->text, "1");
    // Both cards now count although 50 elixir pays for one of them. Each card is compared with the
    // whole amount held.
    Give("Profit_Mine_2_COMMON", 3);
    EXPECT_EQ(panel->UpAmount, 2);
    // The upgrade spends the 50 elixir, so the second card drops out as well although its copies
    // are unchanged.
    cards->UpgradeCard(CardOf("Profit_Mine_1_COMMON"), nullptr);
    EXPECT_EQ(panel->UpAmount, 0);  // the elixir went into the upgrade
    EXPECT_FALSE(panel->Notification->activeSelf());
}

TEST(CardDescription, NamesWhatTheCardBoosts) {
    // COMMON and UNCOMMON share one description, while RARE and LEGENDARY use a text id that ends
    // in the full card id. Malformed ids must still give the shared text.
    const std::pair<const char*, FCard::ERarity> ids[] = {
        {"Profit_Mine_3_COMMON", FCard::ERarity::COMMON},   {"Profit_Mine_3_UNCOMMON", FCard::ERarity::UNCOMMON},
        {"Profit_Mine_3_RARE", FCard::ERarity::RARE},       {"Profit_Mine_3_LEGENDARY", FCard::ERarity::LEGENDARY},
        {"Profit_COMMON", FCard::ERarity::COMMON},          {"Profit__X", FCard::ERarity::COMMON},
        {"NoUnderscore", FCard::ERarity::COMMON},
    };
    // No locale started: every text reads as its id.
    const char* expected[] = {"SID_MINE_DESC", "SID_MINE_DESC", "SID_MINE_DESC_Profit_Mine_3_RARE",
                              "SID_MINE_DESC_Profit_Mine_3_LEGENDARY", "SID_MINE_DESC", "SID_MINE_DESC", "SID_MINE_DESC"};
    // The ids and the expected texts are matched by index, so a new id needs its text at the same
    // position.
    for (std::size_t i = 0; i < std::size(ids); ++i)
        EXPECT_EQ(Tolvar::UICardUpgradePopupPanel::Description(ids[i].first, ids[i].second), expected[i]) << ids[i].first;
}

TEST_F(CardViewTest, TheDescriptionFillsInWhatTheCardBoosts) {
    // The name in the sentence is looked up from the part of the id after the first underscore,
    // without the rarity of a mine card. A part that has no text appears as its SID_ id, as with
    // Profit__X.
    const std::pair<const char*, const char*> cases[] = {
        {"Profit_Mine_3_COMMON", "Boosts Mine 3"},     {"Profit_Mine_3_UNCOMMON", "Boosts Mine 3"},
        {"Profit_COMMON", "Boosts Common"},            {"Profit__X", "Boosts SID__X"},
        {"NoUnderscore", "Boosts SID_NoUnderscore"},
    };
    // The rarity is read from the id itself here, so malformed ids also pass through GetRarity.
    for (auto [uid, text] : cases)
        EXPECT_EQ(Tolvar::UICardUpgradePopupPanel::Description(uid, Tolvar::ExtensionMethods::GetRarity(uid)), text) << uid;
}

// The mine is a bare component, not placed on a board, because the pop-up needs only its index and
// its requirement.
class MinePopupTest : public cardtest::CardScreensTest {
protected:
    // The index and the rarity in the requirement together name the card: 3 and "RARE,3" lead to
    // Profit_Mine_3_RARE. Both are set before Init, which reads them. A second call replaces the
    // mine member, so it refers to the latest pop-up's mine.
    Tolvar::UIMineUpgradePopupPanel* Open(const std::string& requirement, int index = 3) {
        mine = GameObject::Create("Mine")->AddComponent<Tolvar::Mine>();
        mine->BuildingIndex = index;
        mine->CardRequirements = requirement;
        GameObject* made = engine::Assets::Instantiate(engine::Assets::FindPrefab(Tolvar::Content::UIUpgradeMinePanelAddress),
                                                       &hud->UIPanels->transform());
        auto* popup = made ? made->GetComponent<Tolvar::UIMineUpgradePopupPanel>() : nullptr;
        if (popup) popup->Init(*mine);
        return popup;
    }
    Tolvar::Mine* mine = nullptr;
};

TEST(MineRequirement, ReadsRarityAndLevel) {
    struct Case {
        const char* text;
        FCard::ERarity rarity;
        std::int32_t level;
    };
    // Anything other than one or two parts falls back to COMMON and level 1, as "RARE,3,1" shows.
    // Rarity names are case-sensitive, and a number is taken as the index, so 2 is RARE. A level
    // that is not a number or does not fit 32 bits becomes 0, while a missing one is 1.
    const Case cases[] = {
        {"RARE,3", FCard::ERarity::RARE, 3},         {"COMMON", FCard::ERarity::COMMON, 1},
        {"", FCard::ERarity::COMMON, 1},             {"LEGENDARY, 5", FCard::ERarity::LEGENDARY, 5},
        {"rare,2", FCard::ERarity::COMMON, 2},       {"UNCOMMON,x", FCard::ERarity::UNCOMMON, 0},
        {"2,4", FCard::ERarity::RARE, 4},            {"RARE,3,1", FCard::ERarity::COMMON, 1},
        {"RARE,99999999999", FCard::ERarity::RARE, 0},
    };
    for (const Case& c : cases) {
        FCard::ERarity rarity{};
        // The -7 is a value no case expects, so an output that the parser leaves unwritten is
        // noticed.
        std::int32_t level = -7;
        Tolvar::UIMineUpgradePopupPanel::ParseRequirement(c.text, rarity, level);
        EXPECT_EQ(rarity, c.rarity) << c.text;
        EXPECT_EQ(level, c.level) << c.text;
    }
}

TEST_F(MinePopupTest, TheBarShowsTheCardAgainstTheMinesLevel) {
    Give("Profit_Mine_3_RARE", 1);
    Tolvar::UIMineUpgradePopupPanel* popup = Open("RARE,3");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CardUID(), "Profit_Mine_3_RARE");
    // The full bar is 506 wide, so level 1 of 3 gives 506 / 3 = 168.67 and level 2 gives 337.33.
    EXPECT_NEAR(popup->MaskRT->sizeDelta.x, 168.67f, 0.01f);
    EXPECT_TRUE(popup->Mask->enabled());
    EXPECT_FALSE(popup->AutomateCG->blocksRaycasts);
    EXPECT_TRUE(popup->UpButton->activeSelf());
    EXPECT_TRUE(popup->ProfitPart->activeSelf());
    EXPECT_EQ(popup->LevelReqLabel->text, "Lv. 1/3");
    popup->OnAutomateBtnClick();  // the group is a look; the click itself is refused too
    EXPECT_FALSE(mine->bAutomated);

    const auto card = CardOf("Profit_Mine_3_RARE");
    Give("Profit_Mine_1_COMMON", 1);  // another card's change moves nothing
    // The level is set and the event raised by hand, which tests the pop-up's reaction without the
    // copies and elixir a real upgrade costs.
    card->Lvl = 2;
    cards->OnItemUpgradedEvent.Raise(card);
    EXPECT_NEAR(popup->MaskRT->sizeDelta.x, 168.67f, 0.01f);  // tweened
    // The width is still the old one right after the event. This wait is long enough for the tween
    // to reach its end.
    Advance(0.35);
    EXPECT_NEAR(popup->MaskRT->sizeDelta.x, 337.33f, 0.01f);
    // Reaching the required level is enough. The switch from upgrading to automating happens at
    // once, without waiting for a tween.
    card->Lvl = 3;
    cards->OnItemUpgradedEvent.Raise(card);
    EXPECT_FALSE(popup->Mask->enabled());
    EXPECT_TRUE(popup->AutomateCG->blocksRaycasts);
    EXPECT_FALSE(popup->UpButton->activeSelf());
    EXPECT_FALSE(popup->ProfitPart->activeSelf());
    popup->OnAutomateBtnClick();
    EXPECT_TRUE(mine->bAutomated);
}

TEST_F(MinePopupTest, ACardNotFoundOffersOnlyTheWayToFindIt) {
    // Profit_Mine_2_UNCOMMON is configured but not owned, so its name can be shown while the
    // upgrade parts stay hidden.
    Tolvar::UIMineUpgradePopupPanel* popup = Open("UNCOMMON,1", 2);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->FindButton->activeSelf());
    EXPECT_FALSE(popup->ProfitPart->activeSelf());
    EXPECT_FALSE(popup->UpgradeBtnPart->activeSelf());
    EXPECT_EQ(popup->CardUpgradePopupPanel->CardName->text, "Gold Rush of Mine 2");
    // An id the configuration does not know.
    Tolvar::UIMineUpgradePopupPanel* unknown = Open("LEGENDARY,1", 9);
    // An unknown id is logged once and the pop-up still opens with its find button.
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Wrong card info! Profit_Mine_9_LEGENDARY"), 1);
    EXPECT_TRUE(unknown->FindButton->activeSelf());
}

// Pop-ups hear about changes to every card, so one has to leave its display alone when another
// card changes.
TEST_F(CardViewTest, TheCardPopUpFollowsOnlyItsOwnCard) {
    Give("Profit_Mine_1_COMMON", 1);
    Give("Profit_Mine_2_COMMON", 3);
    GameObject* made = engine::Assets::Instantiate(engine::Assets::FindPrefab(Tolvar::Content::UIUpgradePopUpAddress),
                                                   &hud->UIPanels->transform());
    auto* popup = made->GetComponent<Tolvar::UICardUpgradePopupPanel>();
    popup->Init(CardOf("Profit_Mine_1_COMMON"), true);
    // One copy of the four needed at level 1; the colour marks the shortage.
    EXPECT_EQ(popup->CardsNeededText->text, "1/4");
    EXPECT_EQ(popup->CardsNeededText->color, Tolvar::UICardUpgradePopupPanel::Lacking);
    EXPECT_EQ(popup->ProfitWasText->text, "x1.5");
    EXPECT_EQ(popup->ProfitWillBeText->text, "x2.25");
    EXPECT_EQ(popup->DescText->text, "Boosts Mine 1");
    Give("Profit_Mine_2_COMMON", 1);
    EXPECT_EQ(popup->MyCard, CardOf("Profit_Mine_1_COMMON"));
    EXPECT_EQ(popup->CardsNeededText->text, "1/4");
    // 1 + 3 = 4 copies, exactly the number needed, must already count as enough.
    Give("Profit_Mine_1_COMMON", 3);
    EXPECT_EQ(popup->CardsNeededText->text, "4/4");
    EXPECT_EQ(popup->CardsNeededText->color, Tolvar::UICardUpgradePopupPanel::Enough);
    // Short of elixir: two taps before the offer arrives open one offer.
    popup->OnUpgradeClick();
    popup->OnUpgradeClick();
    Frame();
    EXPECT_EQ(engine::FindObjectsOfType<Tolvar::UINotEnoughRessPanel>().size(), 1u);
    // Only an offer still on its way blocks a tap. The first one has arrived by now, so this tap
    // opens a second beside it.
    popup->OnUpgradeClick();
    Frame();
    EXPECT_EQ(engine::FindObjectsOfType<Tolvar::UINotEnoughRessPanel>().size(), 2u);
}

TEST_F(CardViewTest, TheOfferShowsWhatIsMissingAndPaysOnce) {
    GameObject* made = engine::Assets::Instantiate(engine::Assets::FindPrefab(Tolvar::Content::UINotEnoughPanelAddress),
                                                   &hud->UIPanels->transform());
    auto* offer = made->GetComponent<Tolvar::UINotEnoughRessPanel>();
    int paid = 0;
    // The arguments are 12 elixir missing, 0 cards missing, a price of 1 and the action to run on
    // payment. A missing amount of 0 hides its container.
    offer->Init(12, 0, 1, [&] { ++paid; });
    EXPECT_TRUE(offer->ElixirContainer->activeSelf());
    EXPECT_FALSE(offer->CardsContainer->activeSelf());
    EXPECT_EQ(offer->ElixirNeededText->text, "12");
    EXPECT_EQ(offer->HardCostText->text, "1");
    offer->OnActionButtonClick();
    // The second tap stands for a quick double tap, which must not run the payment action again.
    offer->OnActionButtonClick();
    EXPECT_EQ(paid, 1);
}

TEST_F(CardViewTest, TheSuccessPanelShowsTheOldBonusThenTheNewOne) {
    Give("Profit_Mine_1_COMMON", 1);
    const auto card = CardOf("Profit_Mine_1_COMMON");
    // Only the level is changed. The old bonus of 1.5 is passed to Init, because the card can no
    // longer supply it.
    card->Lvl = 2;  // x1.5 -> x2.25
    GameObject* made = engine::Assets::Instantiate(engine::Assets::FindPrefab(Tolvar::Content::UIUpSuccessfulPanelAddress),
                                                   &hud->UIPanels->transform());
    auto* panel = made->GetComponent<Tolvar::UIUpgradedPanel>();
    panel->Init(card, 1.5f);
    // Taken before time moves, this is the starting colour that the later checks compare against.
    const Color white = panel->BoostText->color;
    EXPECT_EQ(panel->LevelText->text, "Level 2");
    EXPECT_EQ(panel->NameText->text, "Pickaxe of Mine 1");
    Advance(0.5);
    // The label drops the fraction: the old 1.5 reads x1 and the new 2.25 reads x2.
    EXPECT_EQ(panel->BoostText->text, "x1");
    EXPECT_EQ(panel->BoostText->color, white);
    // The clock is now at 0.7 s, so the change of number and colour must fall between 0.5 and 0.7
    // s.
    Advance(0.2);
    EXPECT_EQ(panel->BoostText->text, "x2");
    EXPECT_EQ(panel->BoostText->color, panel->ColorGreen);
    EXPECT_FLOAT_EQ(panel->HintText->color.a, 0.f);
    Advance(1.2);  // 1.9 s
    EXPECT_LT(panel->HintText->color.a, 0.05f);
    // At 2.6 s the hint has faded in to half opacity, having been almost invisible at 1.9 s.
    Advance(0.7);
    EXPECT_NEAR(panel->HintText->color.a, 0.5f, 0.001f);
    // The Ref turns false once the panel is destroyed, whereas the raw pointer could not be tested
    // after that.
    const engine::Ref<Tolvar::UIUpgradedPanel> alive(panel);
    panel->Overlay->onClick.Raise();
    // Closing takes some time after the tap, so the panel is checked only after half a second.
    Advance(0.5);
    EXPECT_FALSE(alive);
}

TEST_F(CardViewTest, TheSuccessPanelIgnoresTapsUntilItHasShown) {
    Give("Profit_Mine_1_COMMON", 1);
    GameObject* made = engine::Assets::Instantiate(engine::Assets::FindPrefab(Tolvar::Content::UIUpSuccessfulPanelAddress),
                                                   &hud->UIPanels->transform());
    auto* panel = made->GetComponent<Tolvar::UIUpgradedPanel>();
    panel->Init(CardOf("Profit_Mine_1_COMMON"), 1.f);
    const engine::Ref<Tolvar::UIUpgradedPanel> alive(panel);
    // The tap comes right after Init, with no time passed. The same wait that lets a shown panel
    // close must leave this one alive.
    panel->Overlay->onClick.Raise();
    Advance(0.5);
    EXPECT_TRUE(alive);
}

}  // namespace
