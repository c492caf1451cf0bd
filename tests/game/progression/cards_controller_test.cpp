// Cards: rarity from the id, the configuration's copies, costs and coefficients by level, the
// price of what is missing, upgrades paid with and without hard currency, and the cards rebuilt
// from the inventory at the next level.

#include "game/progression/cards_controller.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/json/json.h"
#include "game/core/extension_methods.h"
#include "game/core/shop_settings_so.h"
#include "game/progression/all_cards_config_so.h"
#include "progression_fixture.h"

namespace {

using engine::LogLevel;
using Tolvar::AllCardsConfigSO;
using Tolvar::CardsController;
using Tolvar::FCard;
using ZarnPlugin::Item;
using ERarity = FCard::ERarity;

// The id that most tests use. Its suffix makes it COMMON, and SetUp gives that rarity a base of
// 1.1, 50 elixir and 2 copies, which is where most expected numbers below come from.
constexpr char MineCard[] = "Profit_Mine_1_COMMON";
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();

TEST(GetRarity, OnlyTheExactNameAfterTheLastUnderscoreCounts) {
    // The match is case-sensitive and whole. An id without an underscore is compared as it stands,
    // so "RARE" counts, while a trailing underscore leaves an empty name and a trailing space
    // spoils the match. Whatever does not match ends as COMMON.
    const std::pair<const char*, ERarity> cases[] = {
        {"Profit_Mine_3_RARE", ERarity::RARE},     {"Profit_Mine_3_UNCOMMON", ERarity::UNCOMMON},
        {"SpeedUp_LEGENDARY", ERarity::LEGENDARY}, {"Profit_Mine_3_Rare", ERarity::COMMON},
        {"Profit_Mine_3_2", ERarity::COMMON},      {"RARE", ERarity::RARE},
        {"Rare", ERarity::COMMON},                 {"Profit_RARE_", ERarity::COMMON},
        {"", ERarity::COMMON},                     {"Profit_Mine_3_RARE ", ERarity::COMMON},
    };
    for (auto [uid, rarity] : cases) EXPECT_EQ(Tolvar::ExtensionMethods::GetRarity(uid), rarity) << uid;
}

TEST(AllCardsConfigSO, CopiesTakeTheirIdsRarityAndAreGroupedInOrderOfFirstAppearance) {
    engine::LogCapture log;
    AllCardsConfigSO config;
    // The authored Rarity of the first two records contradicts the suffix of their ids, so the
    // test can tell which of the two is used. The repeated UID has a different BaseCoef to show
    // which record is kept.
    ASSERT_TRUE(ZarnPlugin::FromJson(R"({"Cards":[
        {"UID":"Profit_A_UNCOMMON","Rarity":0,"BaseCoef":1.5},
        {"UID":"Profit_B_COMMON","Rarity":3,"BaseCoef":1.1},
        {"UID":"Profit_C_UNCOMMON","Rarity":1,"BaseCoef":1.2},
        {"UID":"Profit_A_UNCOMMON","Rarity":1,"BaseCoef":9.0},
        {"UID":"Profit_D_RARE","Rarity":2,"BaseCoef":0.0}],
        "RequirementsList":[]})", config));
    config.OnLoaded();
    ASSERT_TRUE(config.Get("Profit_A_UNCOMMON"));
    EXPECT_EQ(config.Get("Profit_A_UNCOMMON")->Rarity, ERarity::UNCOMMON);
    EXPECT_FLOAT_EQ(config.Get("Profit_A_UNCOMMON")->BaseCoef, 1.5f);  // the first one wins
    EXPECT_EQ(config.Get("Profit_B_COMMON")->Rarity, ERarity::COMMON);
    EXPECT_EQ(config.Cards[1].Rarity, ERarity::LEGENDARY);  // the authored record is left alone
    EXPECT_EQ(config.Get("Profit_D_RARE"), nullptr);         // a base of 0 would zero every profit
    EXPECT_EQ(log.Count(LogLevel::Error, "Profit_D_RARE"), 1);
    // Profit_A opens the UNCOMMON group, Profit_B the COMMON one, and Profit_C joins the first.
    // The rejected Profit_D leaves no RARE group behind, hence two groups.
    const auto& groups = config.GetAllCards();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].first, ERarity::UNCOMMON);
    ASSERT_EQ(groups[0].second.size(), 2u);
    EXPECT_EQ(groups[0].second[0], config.Get("Profit_A_UNCOMMON"));  // the same copies as the table
    EXPECT_EQ(groups[0].second[1]->UID, "Profit_C_UNCOMMON");
    EXPECT_EQ(groups[1].first, ERarity::COMMON);

    // With no records no table is made at all, and a lookup must still answer null instead of
    // reaching into it.
    AllCardsConfigSO empty;
    empty.OnLoaded();
    EXPECT_FALSE(empty.DataTable);
    EXPECT_TRUE(empty.GetAllCards().empty());
    EXPECT_EQ(empty.Get("Profit_A_UNCOMMON"), nullptr);
}

class CardsTest : public progressiontest::ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        config = std::make_shared<AllCardsConfigSO>();
        config->Cards = {FCard{MineCard, ERarity::COMMON, 1.1f}, FCard{"Profit_Mine_1_RARE", ERarity::RARE, 2.0f},
                         FCard{"Profit_Big_UNCOMMON", ERarity::UNCOMMON, 1.1f}};
        // Each entry is a rarity, the base elixir and copy costs, and the hard price of one
        // missing copy. RARE is left out on purpose for the test of a rarity without requirements.
        // The UNCOMMON elixir of 2e9 already lies near the 32-bit limit, so a second level's worth
        // would pass it.
        config->RequirementsList = {
            {ERarity::COMMON, {Item("Resource", "ELIXIR", 50), Item("Card", "", 2)}, 5},
            {ERarity::UNCOMMON, {Item("Resource", "ELIXIR", 2'000'000'000), Item("Card", "", 2)}, 5},
        };
        // The configuration must be processed after Cards is filled, since OnLoaded builds the
        // table that card lookups use.
        config->OnLoaded();
        Tolvar::Configs::I().AllCards = config;
        Tolvar::Configs::I().ShopSettings = std::make_shared<Tolvar::ShopSettingsSO>();
        sound = Part<progressiontest::Sound>("Audio");
        Level();
    }
    // Must be called again after each NewLevel, which destroys the old tree: cards would otherwise
    // point to a destroyed controller, and nothing would listen to the new game mode.
    void Level() {
        cards = Part<CardsController>("Cards");
        cards->OnNewCardAddedEvent.Add(
            [this](const std::shared_ptr<Tolvar::Card>& C) { calls.push_back("new " + C->UID()); });
        cards->OnItemUpgradedEvent.Add(
            [this](const std::shared_ptr<Tolvar::Card>& C) { calls.push_back("changed " + C->UID()); });
        RecordCoefficients();
    }
    // A level started with these in the inventory.
    void StartWith(const std::vector<Item>& Inventory) {
        // The first frame creates GState, so the inventory can be filled only after it. The items
        // go in before BeginPlay because the cards are built from what the inventory holds then.
        // Clearing the lists afterwards keeps start-up events out of the tests' expectations.
        Frame(1.0f);
        for (const Item& I : Inventory) gm->GState->Items->Add(I, true);
        gm->BeginPlay();
        calls.clear();
        coefs.clear();
    }
    std::shared_ptr<Tolvar::Card> MyCard(const char* UID = MineCard) const { return cards->GetCardByUID(UID); }
    // A card's level travels in the item's fourth argument, MaxAmount. The item therefore stores
    // copies and level, while the copies needed for an upgrade are worked out on the Card.
    static Item CardItem(const char* UID, std::int32_t Copies, std::int32_t Level = 0) {
        return Item("Card", UID, Copies, Level);
    }
    static Item Elixir(std::int32_t Amount) { return Item("Resource", "ELIXIR", Amount); }
    static Item Hard(std::int32_t Amount) { return Item("Resource", "HARD", Amount); }

    std::shared_ptr<AllCardsConfigSO> config;
    CardsController* cards = nullptr;
    progressiontest::Sound* sound = nullptr;
};

TEST_F(CardsTest, CostsAndCoefficientsFollowTheLevel) {
    struct Case {
        std::int32_t storedLevel;
        std::int32_t level, copies, elixir;
        float coef;
    };
    // Copies needed are the base raised to level + 1, elixir is the base times the level, and the
    // coefficient is BaseCoef raised to the level. At level 3 that gives 2^4 = 16 copies, 50 x 3 =
    // 150 elixir and 1.1^3 = 1.331. A stored level of 0 counts as level 1.
    const Case cases[] = {{0, 1, 4, 50, 1.1f}, {1, 1, 4, 50, 1.1f}, {2, 2, 8, 100, 1.21f}, {3, 3, 16, 150, 1.331f}};
    for (const Case& c : cases) {
        NewLevel();
        Level();
        StartWith({CardItem(MineCard, 3, c.storedLevel)});
        const auto card = MyCard();
        ASSERT_TRUE(card) << c.storedLevel;
        EXPECT_EQ(card->Lvl, c.level) << c.storedLevel;
        EXPECT_EQ(card->CardsAmount.Amount, 3) << c.storedLevel;
        EXPECT_EQ(card->CardsAmount.MaxAmount, c.copies) << c.storedLevel;
        ASSERT_TRUE(card->ElixirCost) << c.storedLevel;
        EXPECT_EQ(card->ElixirCost->Amount, c.elixir) << c.storedLevel;
        EXPECT_FLOAT_EQ(card->Coef(), c.coef) << c.storedLevel;
        EXPECT_FLOAT_EQ(Coef(MineCard), c.coef) << c.storedLevel;
        // One level more multiplies the coefficient by the base of 1.1 once again.
        EXPECT_FLOAT_EQ(card->Data->CoefByLevel(c.level + 1), c.coef * 1.1f) << c.storedLevel;
    }
}

TEST_F(CardsTest, ABaseOfThreeNeedsEightyOneCopiesAtLevelThree) {
    // Entry 1 of the cost is the card item. It is changed before the level starts because the
    // card's needed count is worked out from it: 3^(3 + 1) = 81, which a cost that merely doubled
    // per level would miss.
    config->RequirementsList[0].UpgradeCost[1].Amount = 3;
    StartWith({CardItem(MineCard, 0, 3)});
    EXPECT_EQ(MyCard()->CardsAmount.MaxAmount, 81);
}

TEST_F(CardsTest, ThePriceOfWhatIsMissing) {
    struct Case {
        std::int32_t copies;
        std::int32_t elixir;  // -1: no elixir item at all
        std::int32_t rate;
        std::int32_t elixirLacking, cardsLacking, hard;
    };
    // HardCost is 5 per missing copy plus the missing elixir divided by the rate, rounded up. With
    // no copies and no elixir that is 4 x 5 + ceil(50 / 16) = 24. Surplus copies earn no discount:
    // 9 copies still pay 50 / 10 = 5 for the elixir.
    const Case cases[] = {
        {3, 20, 16, 30, 1, 7},  // one copy at 5 and ceil(30 / 16)
        {4, 50, 16, 0, 0, 0},   {4, 49, 16, 1, 0, 1},   {2, 60, 16, 0, 2, 10}, {4, 33, 16, 17, 0, 2},
        {4, 34, 16, 16, 0, 1},  {4, -1, 16, 50, 0, 4},  {9, 0, 10, 50, 0, 5},  {0, 0, 16, 50, 4, 24},
        {4, 20, 0, 30, 0, 2},   // a rate of 0 falls back to 16
        {4, 20, -3, 30, 0, 2},
    };
    for (const Case& c : cases) {
        NewLevel();
        Level();
        // The settings object outlives NewLevel, so the rate is set in each case and never carried
        // over from the one before.
        Tolvar::Configs::I().ShopSettings->ElixirInHardCoeff = c.rate;
        std::vector<Item> inventory{CardItem(MineCard, c.copies)};
        // Leaving the item out checks that an absent resource is priced like an amount of zero.
        if (c.elixir >= 0) inventory.push_back(Elixir(c.elixir));
        StartWith(inventory);
        const auto price = cards->GetUpgradePrice(*MyCard());
        EXPECT_EQ(price.ElixirLacking, c.elixirLacking) << c.copies << " copies, " << c.elixir << " elixir";
        EXPECT_EQ(price.CardsLacking, c.cardsLacking) << c.copies << " copies, " << c.elixir << " elixir";
        EXPECT_EQ(price.HardCost, c.hard) << c.copies << " copies, " << c.elixir << " elixir";
    }
    // One error for each of the two cases with a rate of zero or less; the other cases add none.
    EXPECT_EQ(log->Count(LogLevel::Error, "Wrong ElixirInHardCoeff!"), 2);
}

TEST_F(CardsTest, HugeCostsStopAtTheLimitInsteadOfWrapping) {
    // With no copies and no elixir held, the whole clamped cost is missing. Pricing those copies
    // at 5 each would overflow again, so the hard cost needs the same limit.
    StartWith({CardItem("Profit_Big_UNCOMMON", 0, 40)});
    const auto card = MyCard("Profit_Big_UNCOMMON");
    EXPECT_EQ(card->ElixirCost->Amount, Max32);       // 2e9 x 40
    EXPECT_EQ(card->CardsAmount.MaxAmount, Max32);    // 2^41
    const auto price = cards->GetUpgradePrice(*card);
    EXPECT_EQ(price.CardsLacking, Max32);
    EXPECT_EQ(price.ElixirLacking, Max32);
    EXPECT_EQ(price.HardCost, Max32);
    cards->UpgradeCard(card, nullptr);
    EXPECT_EQ(calls, progressiontest::Calls{"ui.ShowNotEnoughRess 2147483647 2147483647 2147483647"});
}

TEST_F(CardsTest, ARarityWithoutRequirementsCostsNoElixirAndOneHardPerMissingCopy) {
    // The stored level of 2 also serves as the needed count here, so two copies are missing at 1
    // hard each.
    StartWith({CardItem("Profit_Mine_1_RARE", 0, 2), Elixir(10), Hard(5)});
    const auto card = MyCard("Profit_Mine_1_RARE");
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->ElixirCost);
    EXPECT_EQ(cards->GetHardCostForCard(ERarity::RARE), 1);
    EXPECT_EQ(cards->GetUpgradeCost(ERarity::RARE), nullptr);
    const auto price = cards->GetUpgradePrice(*card);
    EXPECT_EQ(price.ElixirLacking, 0);
    EXPECT_EQ(price.CardsLacking, 2);  // the needed count keeps the stored level
    EXPECT_EQ(price.HardCost, 2);
    cards->UpgradeCard(card, nullptr);
    // Copies are missing, so the upgrade waits in the offer. Accepting it takes 2 of the 5 hard
    // and leaves the elixir alone, as this card has no elixir cost.
    ASSERT_TRUE(hud->OfferAction);
    hud->OfferAction();
    EXPECT_EQ(card->Lvl, 3);
    EXPECT_EQ(Held("Resource", "HARD"), 3);
    EXPECT_EQ(Held("Resource", "ELIXIR"), 10);
}

TEST_F(CardsTest, ExactlyEnoughUpgradesAtOnceAndWritesTheInventoryItem) {
    StartWith({CardItem(MineCard, 4), Elixir(50)});
    const auto card = MyCard();
    // Having exactly the needed amounts counts as enough: the upgrade runs without an offer, and
    // no hard currency is involved.
    cards->UpgradeCard(card, nullptr);
    EXPECT_EQ(card->Lvl, 2);
    EXPECT_EQ(card->CardsAmount.Amount, 0);
    EXPECT_EQ(card->CardsAmount.MaxAmount, 8);
    EXPECT_EQ(card->ElixirCost->Amount, 100);
    // Zero and not -1: the spent elixir item stays in the store with nothing left in it.
    EXPECT_EQ(Held("Resource", "ELIXIR"), 0);
    const auto stored = Items().Get("Card", MineCard);
    EXPECT_EQ(stored->Amount, 0);
    // MaxAmount of the stored item is the new level, unlike the card's own MaxAmount of 8 checked
    // above.
    EXPECT_EQ(stored->MaxAmount, 2);
    EXPECT_FLOAT_EQ(Coef(MineCard), 1.21f);
    EXPECT_EQ(coefs, progressiontest::Calls{"Profit_Mine_1_COMMON=1.210"});
    // The order is part of the expectation: the change is announced before the sound and the
    // panel. The panel gets the coefficient from before the upgrade, 1.10, although 1.21 is
    // already in force.
    EXPECT_EQ(calls, (progressiontest::Calls{"changed Profit_Mine_1_COMMON", "audio.PlaySound UpgradeClick -1",
                                             "ui.ShowUpgradeSuccessfulPanel Profit_Mine_1_COMMON x1.10"}));
}

TEST_F(CardsTest, SurplusCopiesStayAndTheCountNeverGoesBelowZero) {
    // Level 2 needs 8 copies, so 9 leave 1 over.
    StartWith({CardItem(MineCard, 9, 2), Elixir(100)});
    cards->UpgradeCard(MyCard(), nullptr);
    EXPECT_EQ(MyCard()->CardsAmount.Amount, 1);
    EXPECT_EQ(MyCard()->Lvl, 3);
    MyCard()->CardsAmount.Amount = 0;
    // Called directly to get past the offer UpgradeCard would make. Level 3 needs 16 copies and
    // none are held, so a plain subtraction would give -16.
    cards->UpgradeCardAfterPayment(MyCard());
    EXPECT_EQ(MyCard()->CardsAmount.Amount, 0);
}

// A closable panel that counts its closings. Being a component, it can also be destroyed while an
// offer still refers to it.
struct StandInPanel final : engine::Component, Tolvar::IClosablePanel {
    int closed = 0;
    void Close() override { ++closed; }
};

TEST_F(CardsTest, AnOfferAcceptedWithEnoughHardPaysTheLackAndTheElixirHeld) {
    struct Case {
        std::int32_t copies, elixir, hard;
        const char* offer;
        std::int32_t hardLeft, elixirLeft;
    };
    // The last case lacks 30 elixir and one copy, so it costs 5 + ceil(30 / 16) = 7 hard, exactly
    // what is held, and the 20 elixir go as well. In the second case 60 - 50 leaves 10 elixir,
    // since missing copies do not change the elixir cost.
    const Case cases[] = {
        {4, 49, 5, "ui.ShowNotEnoughRess 1 0 1", 4, 0},    // one elixir short: all the elixir held goes
        {2, 60, 20, "ui.ShowNotEnoughRess 0 2 10", 10, 10},  // copies short: the full elixir cost goes
        {3, 20, 7, "ui.ShowNotEnoughRess 30 1 7", 0, 0},
    };
    for (const Case& c : cases) {
        NewLevel();
        Level();
        StartWith({CardItem(MineCard, c.copies), Elixir(c.elixir), Hard(c.hard)});
        auto* panel = Part<StandInPanel>("Popup");
        cards->UpgradeCard(MyCard(), panel);
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front(), c.offer);
        EXPECT_EQ(MyCard()->Lvl, 1);  // nothing happens until the player accepts
        EXPECT_EQ(Held("Resource", "ELIXIR"), c.elixir);
        hud->OfferAction();
        EXPECT_EQ(MyCard()->Lvl, 2) << c.offer;
        EXPECT_EQ(Held("Resource", "HARD"), c.hardLeft) << c.offer;
        EXPECT_EQ(Held("Resource", "ELIXIR"), c.elixirLeft) << c.offer;
        EXPECT_EQ(MyCard()->CardsAmount.Amount, 0) << c.offer;
        // A paid upgrade leaves the asking panel open; it is closed when the shop takes over, as
        // the next test shows.
        EXPECT_EQ(panel->closed, 0);
    }
}

TEST_F(CardsTest, AnOfferAcceptedWithoutEnoughHardOpensTheShopAndClosesTheAskingPanel) {
    // Two missing copies cost 10 hard, so 9 falls short by one. The refusal must leave all
    // balances as they were, with no partial payment.
    StartWith({CardItem(MineCard, 2), Elixir(60), Hard(9)});
    auto* panel = Part<StandInPanel>("Popup");
    cards->UpgradeCard(MyCard(), panel);
    hud->OfferAction();
    EXPECT_EQ(MyCard()->Lvl, 1);
    EXPECT_EQ(Held("Resource", "HARD"), 9);
    EXPECT_EQ(Held("Resource", "ELIXIR"), 60);
    EXPECT_EQ(panel->closed, 1);
    EXPECT_EQ(calls, (progressiontest::Calls{"ui.ShowNotEnoughRess 0 2 10", "ui.ShowShop"}));

    // A panel gone in the meantime is left alone.
    cards->UpgradeCard(MyCard(), panel);
    // The panel goes between the offer and its acceptance, so the stored action must notice that
    // its target no longer exists before closing it.
    engine::DestroyImmediate(&panel->gameObject());
    hud->OfferAction();
    EXPECT_EQ(calls.back(), "ui.ShowShop");
}

TEST_F(CardsTest, ReceivedCopiesAndNewCardsFollowTheGameModesItemChanges) {
    StartWith({CardItem(MineCard, 3)});
    // The cards are changed through the game mode, not the controller, which has to pick up the
    // change by listening: 3 + 2 = 5 copies on the existing card.
    gm->ItemDelta(CardItem(MineCard, 2));
    EXPECT_EQ(MyCard()->CardsAmount.Amount, 5);
    EXPECT_EQ(calls, progressiontest::Calls{"changed Profit_Mine_1_COMMON"});
    EXPECT_EQ(coefs, progressiontest::Calls{"Profit_Mine_1_COMMON=1.100"});  // pushed again

    calls.clear();
    coefs.clear();
    gm->ItemDelta(CardItem("Profit_Big_UNCOMMON", 1));
    // A first copy is announced as new and not as changed as well.
    EXPECT_EQ(calls, progressiontest::Calls{"new Profit_Big_UNCOMMON"});
    EXPECT_EQ(coefs, progressiontest::Calls{"Profit_Big_UNCOMMON=1.100"});

    // An id unknown to the configuration gives an error and no card, while an item of another type
    // passes without an error.
    gm->ItemDelta(CardItem("Profit_Nowhere_RARE", 1));
    gm->ItemDelta(Item("Resource", "ELIXIR", 5));
    EXPECT_EQ(log->Count(LogLevel::Error, "Have not found the card with UID = Profit_Nowhere_RARE"), 1);
    EXPECT_EQ(cards->GetCardByUID("Profit_Nowhere_RARE"), nullptr);
    EXPECT_EQ(Held("Card", "Profit_Nowhere_RARE"), 1);  // the inventory keeps it

    // A second card with the same id is refused, and its copy is not merged into the five already
    // counted.
    EXPECT_FALSE(cards->AddNewCard(config->Get(MineCard), CardItem(MineCard, 1)));
    EXPECT_EQ(log->Count(LogLevel::Error, "Already contains card! Profit_Mine_1_COMMON  -> Merge implementation?"), 1);
    EXPECT_EQ(MyCard()->CardsAmount.Amount, 5);
}

TEST_F(CardsTest, AnUpgradedCardComesBackAtItsLevelInTheNextLevel) {
    // The user record must exist before the first frame, because the level's inventory comes from
    // it here; StartWith gets no items of its own.
    MakeGameInstance();
    instance->User->Items->Add(CardItem(MineCard, 4), true);
    instance->User->Items->Add(Elixir(50), true);
    StartWith({});
    cards->UpgradeCard(MyCard(), nullptr);
    ASSERT_EQ(MyCard()->Lvl, 2);

    coefs.clear();
    NewLevel();
    Level();
    // StartWith is not used for the second level, since it would clear the coefficients announced
    // during BeginPlay, which are what the next check reads.
    Frame(1.0f);
    gm->BeginPlay();
    EXPECT_EQ(coefs, progressiontest::Calls{"Profit_Mine_1_COMMON=1.210"});  // BaseCoef squared
    ASSERT_TRUE(MyCard());
    EXPECT_EQ(MyCard()->Lvl, 2);
    EXPECT_EQ(MyCard()->CardsAmount.MaxAmount, 8);
    EXPECT_FLOAT_EQ(Coef(MineCard), 1.1f * 1.1f);
    // Only the new level's own coefficient table is filled, and only once per card.
    EXPECT_EQ(cards->MyCards->Count(), 1u);
}

TEST_F(CardsTest, TheLevelsEndLeavesTheGameModesItemChanges) {
    StartWith({CardItem(MineCard, 3)});
    // EndPlay must detach the controller from the game mode's item event. Otherwise this change
    // would raise the card to 5 copies and announce it.
    cards->EndPlay();
    gm->ItemDelta(CardItem(MineCard, 2));
    EXPECT_EQ(MyCard()->CardsAmount.Amount, 3);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
