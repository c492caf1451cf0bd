/*
 * Takes pickups from the object pool, places them on a 6 by 6 board, fills them and has them
 * collected by a tap, a late PickMeUp or a unit dropped on their cell. Payment is read from the
 * soft and item amounts in the game state. Calls to the HUD, sound, gacha and gift spawner are
 * read from one shared list, which the looping tests that count calls clear before each case.
 * Amounts are not reset between cases, so expected totals build up within a test. Pooled objects
 * are reused, so content is set after an object leaves the pool and before it is tapped.
 */
#include "game/board/pickup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/board/big_num_pickup.h"
#include "game/board/gift_pickup.h"
#include "game/board/item_pickup.h"
#include "game/board/pickup_fixture.h"
#include "game/board/unit_pickup.h"
#include "game/core/extension_methods.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Vector2Int;
using pickuptest::PickupBoardTest;
using Tolvar::BigNumPickup;
using Tolvar::GiftPickup;
using Tolvar::ItemPickup;
using Tolvar::UnitPickup;
using ZarnPlugin::BigNum;
using ZarnPlugin::Item;

class PickupTest : public PickupBoardTest {
protected:
    // The base set-up runs first, then the level is built on top of it. MakeLevel ends by clearing
    // the log, so the error counts in the tests start from zero.
    void SetUp() override {
        PickupBoardTest::SetUp();
        MakeLevel({6, 6});
    }
};

// ---- Eggs ----

TEST_F(PickupTest, AnEggTakesHalfTheLevelOfItsObstacleTiesToEvenAtLeastOne) {
    // Halves go to the even neighbour: 3 gives 1.5 and then 2, 5 gives 2.5 and also 2, 7 gives 3.5
    // and then 4. Level 1 would round 0.5 down to 0, so the minimum of one applies, as it does for
    // level 0.
    const std::pair<int, int> cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 3}, {7, 4}, {0, 1}};
    for (auto [obstacleLevel, eggLevel] : cases) {
        Tolvar::Obstacle* O = PutObstacle({0, 0}, obstacleLevel);
        auto* egg = PutPickup<UnitPickup>("UnitPickup", {1, 1});
        // No case expects 9, so an egg that ignored its obstacle would fail in every row.
        egg->UnitLevel = 9;
        egg->BeginPlay(&O->gameObject());
        EXPECT_EQ(egg->UnitLevel, eggLevel) << obstacleLevel;
        // Both objects are released so that the next case can use the same two cells.
        env->ReleaseObject(&O->gameObject());
        env->ReleaseObject(&egg->gameObject());
    }
    // Nothing to take a level from: the egg keeps its own.
    auto* egg = PutPickup<UnitPickup>("UnitPickup", {1, 1});
    egg->UnitLevel = 5;
    // Covers both ways of having no obstacle: an object that isn't one, and no object at all.
    egg->BeginPlay(&controller->gameObject());
    egg->BeginPlay(nullptr);
    EXPECT_EQ(egg->UnitLevel, 5);
}

// ---- Every kind pays once ----

struct FKindCase {
    const char* Tag;
    // Receives the base type and casts down without a check, so the tag in the same row must yield
    // exactly the kind that the function casts to.
    std::function<void(Tolvar::Pickup&)> Fill;
    const char* Sound;
};

TEST_F(PickupTest, EveryKindPaysExactlyOnceLeavesTheGridAndGoesBackToThePool) {
    gifts->NextItem = Item("Resource", "HARD", 3, 0);  // a free gift of three gems
    const FKindCase kinds[] = {
        {"BigNumPickup", [](Tolvar::Pickup& P) { static_cast<BigNumPickup&>(P).Profit = BigNum{"SOFT", 250}; }, "Coin"},
        {"HardPickup", [](Tolvar::Pickup& P) { static_cast<ItemPickup&>(P).AddMe = Item("Resource", "HARD", 4); },
         "CollectSound"},
        {"ElixirPickup", [](Tolvar::Pickup& P) { static_cast<ItemPickup&>(P).AddMe = Item("Resource", "ELIXIR", 6); },
         "CollectSound"},
        {"LootBoxPickup", [](Tolvar::Pickup& P) { static_cast<ItemPickup&>(P).AddMe = Item("LootBox", "RARE", 1); },
         "CollectSound"},
        {"UnitPickup", [](Tolvar::Pickup& P) { static_cast<UnitPickup&>(P).UnitLevel = 3; }, "Spawn"},
        {"GiftPickup", [](Tolvar::Pickup&) {}, "Click"},
    };
    BeginPlay();
    const Vector2Int cell{2, 2};
    for (const FKindCase& kind : kinds) {
        SCOPED_TRACE(kind.Tag);
        calls.clear();
        // Balances are taken before each kind because earlier payments remain: the 4 gems of the
        // hard pickup are still there when the gift adds its 3.
        const std::string soft = Soft();
        const int hard = Items("Resource", "HARD"), elixir = Items("Resource", "ELIXIR");
        auto* pickup = PutPickup<Tolvar::Pickup>(kind.Tag, cell);
        // Stops here if the pool has no such tag, since filling would dereference null.
        ASSERT_NE(pickup, nullptr);
        kind.Fill(*pickup);

        Tap(pickup);
        Tap(pickup);          // the same frame: already taken
        pickup->PickMeUp();   // and a unit arriving late
        EXPECT_TRUE(InPool(pickup));
        Tap(pickup);  // back in the pool: nothing
        // Noted compares whole strings, so the name and the trailing -1 must both match. One note
        // after four attempts to take the pickup shows that the repeats did nothing.
        EXPECT_EQ(Noted("audio.PlaySound " + std::string(kind.Sound) + " -1"), 1);

        const std::string tag = kind.Tag;
        const std::string paidSoft = tag == "BigNumPickup" ? std::to_string(std::stoll(soft) + 250) : soft;
        EXPECT_EQ(Soft(), paidSoft);
        EXPECT_EQ(Items("Resource", "HARD"), hard + (tag == "HardPickup" ? 4 : tag == "GiftPickup" ? 3 : 0));
        EXPECT_EQ(Items("Resource", "ELIXIR"), elixir + (tag == "ElixirPickup" ? 6 : 0));
        EXPECT_EQ(Noted("gacha.OpenMultiBox RARE"), tag == "LootBoxPickup" ? 1 : 0);
        EXPECT_EQ(Noted("bonuses.GetGift"), tag == "GiftPickup" ? 1 : 0);
        // The egg leaves a unit on its own cell. It has to go from both the grid and the
        // controller, or the cell would still be occupied when the next kind is placed and the
        // check below would fail.
        if (tag == "UnitPickup") {
            Tolvar::Unit* hatched = UnitAt(cell);
            ASSERT_NE(hatched, nullptr);
            EXPECT_EQ(hatched->Lvl, 3);
            env->RemoveObjFromGrid(&hatched->gameObject());
            controller->RemoveUnit(hatched);
        }
        EXPECT_EQ(At(cell), nullptr);
    }
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(PickupTest, APickupOutOfThePoolAgainCanBeTakenAgain) {
    auto* coin = PutPickup<BigNumPickup>("BigNumPickup", {1, 1});
    coin->Profit = BigNum{"SOFT", 10};
    Tap(coin);
    // The pool hands its other coins out first, then this one again.
    GameObject* again = nullptr;
    // Coins drawn here are not given back, so the pool eventually reaches the used one. The limit
    // of 20 ends the loop if it never comes, and the assertion below then reports it.
    for (int i = 0; i < 20 && again != &coin->gameObject(); ++i) again = ZarnPlugin::TheObjectPool::Get("BigNumPickup");
    ASSERT_EQ(again, &coin->gameObject());
    ASSERT_TRUE(env->PlaceObjOnGrid(again->GetComponent<Tolvar::GridObject>(), {3, 3}));
    // New content of 5 on top of the first 10 makes 15, so the second tap must pay, and must pay
    // the new amount.
    coin->Profit = BigNum{"SOFT", 5};
    Tap(coin);
    EXPECT_EQ(Soft(), "15");
}

TEST_F(PickupTest, AUnitDroppedOnACoinTakesItLikeATap) {
    BeginPlay();
    auto* coin = PutPickup<BigNumPickup>("BigNumPickup", {4, 4});
    coin->Profit = BigNum{"SOFT", 70};
    Tolvar::Unit* unit = PutUnit({0, 0}, 1);
    Drag(unit, {4, 4});
    EXPECT_EQ(Soft(), "70");
    EXPECT_TRUE(InPool(coin));
    // The unit ends on the coin's cell, which is possible only because the coin gave it up.
    EXPECT_EQ(UnitAt({4, 4}), unit);
    EXPECT_EQ(Noted("ui.SetResVFXForBigNum"), 1);
}

// ---- Content from the cleared obstacle, and labels ----

TEST_F(PickupTest, ARewardTakesItsContentFromTheClearedObstacle) {
    Tolvar::Obstacle* O = PutObstacle({0, 0}, 4);
    // Set before BeginPlay, because the gem picks its item by the obstacle's type as well as its
    // level.
    O->ObstacleType = Tolvar::EObstacleType::HARD;
    auto* coin = PutPickup<BigNumPickup>("BigNumPickup", {1, 1});
    auto* gem = PutPickup<ItemPickup>("HardPickup", {2, 2});
    coin->BeginPlay(&O->gameObject());
    gem->BeginPlay(&O->gameObject());
    // The expected amounts are asked from the game state with the same level, so changed balance
    // figures don't break this test.
    const BigNum profit = state->GetObstacleProfit(4, nullptr);
    ASSERT_TRUE(coin->Profit);
    EXPECT_EQ(coin->Profit->Amount, profit.Amount);
    EXPECT_EQ(coin->AmountLabel->text, Tolvar::ExtensionMethods::GetBigNumWithPrefix(profit.Amount.get_str()));
    ASSERT_TRUE(gem->AddMe);
    EXPECT_EQ(gem->AddMe->UID, "HARD");
    EXPECT_EQ(gem->AddMe->Amount, state->GetItemObstacleProfit(Tolvar::EObstacleType::HARD, 4, nullptr).Amount);
    EXPECT_EQ(gem->AmountLabel->text, std::to_string(gem->AddMe->Amount));
    EXPECT_EQ(log->Count(LogLevel::Error), 0);

    // From anything else it keeps what it had.
    coin->BeginPlay(&controller->gameObject());
    gem->BeginPlay(nullptr);
    EXPECT_EQ(coin->Profit->Amount, profit.Amount);
    EXPECT_EQ(gem->AddMe->UID, "HARD");
    // One error from the coin, whose source has no obstacle, and one from the gem, which got null.
    EXPECT_EQ(log->Count(LogLevel::Error, "Unable to find Obstacle component!"), 2);
}

TEST_F(PickupTest, LabelsShowSoftInTheShortFormAndTimeAsATime) {
    auto* coin = PutPickup<BigNumPickup>("BigNumPickup", {0, 0});
    // The short form puts a space before its suffix even when there is none, hence the trailing
    // space after 5. Amounts are given as text because the number type has arbitrary precision.
    const std::pair<const char*, const char*> soft[] = {{"5", "5 "}, {"1234567", "1.23 M"}, {"1000", "1.00 K"}};
    for (auto [amount, text] : soft) {
        coin->Profit = BigNum{"SOFT", mpz_class(amount)};
        coin->UpdateAmountLabel();
        EXPECT_EQ(coin->AmountLabel->text, text) << amount;
    }
    auto* item = PutPickup<ItemPickup>("HardPickup", {1, 1});
    // The item's UID picks the format: 3600 is a duration for TIME but a plain count for HARD.
    // Exactly one hour still reads as 60m, and hours first appear in the 5400 row.
    const std::tuple<const char*, int, const char*> items[] = {
        {"TIME", 3600, "60m"}, {"TIME", 5400, "1h 30m"}, {"HARD", 3600, "3600"}, {"ELIXIR", 12, "12"}};
    for (auto [uid, amount, text] : items) {
        item->AddMe = Item("Resource", uid, amount);
        item->UpdateAmountLabel();
        EXPECT_EQ(item->AmountLabel->text, text) << uid << " " << amount;
    }
}

// ---- Gifts ----

TEST_F(PickupTest, AFreeGiftIsGrantedAndAnOfferedOneOpensTheOfferEitherWayThePickupIsGone) {
    struct FGiftCase {
        std::optional<Item> Gift;
        std::optional<BigNum> Soft;
        const char* Panel;  // the offer shown, or none
        const char* SoftAfter;
        int HardAfter;
    };
    // The item's last value decides the route, even when the gift is soft: 0 grants at once, 1
    // only shows the offer. Totals carry over, so the second row expects the 5 gems of the first
    // and no more, and the fourth keeps the 40 soft of the third.
    const FGiftCase cases[] = {
        {Item("Resource", "HARD", 5, 0), std::nullopt, nullptr, "0", 5},
        {Item("Resource", "HARD", 5, 1), std::nullopt, "ui.ShowAdGiftPanel HARD", "0", 5},
        {Item("", "", 0, 0), BigNum{"SOFT", 40}, nullptr, "40", 5},
        {Item("", "", 0, 1), BigNum{"SOFT", 40}, "ui.ShowAdGiftPanel SOFT", "40", 5},
        {Item("", "", 0, 0), std::nullopt, nullptr, "40", 5},  // nothing drawn: nothing granted
    };
    for (const FGiftCase& c : cases) {
        calls.clear();
        // Set before the tap, because the draw happens while the pickup is being taken.
        gifts->NextItem = c.Gift;
        gifts->NextBN = c.Soft;
        auto* gift = PutPickup<GiftPickup>("GiftPickup", {3, 3});
        Tap(gift);
        EXPECT_EQ(Noted("bonuses.GetGift"), 1);
        // Both panels are summed, so an offer of the wrong kind, or a second one, is caught as
        // well as a missing one.
        EXPECT_EQ(Noted("ui.ShowAdGiftPanel HARD") + Noted("ui.ShowAdGiftPanel SOFT"), c.Panel ? 1 : 0);
        if (c.Panel) {
            EXPECT_EQ(Noted(c.Panel), 1);
        }
        EXPECT_EQ(Soft(), c.SoftAfter);
        EXPECT_EQ(Items("Resource", "HARD"), c.HardAfter);
        EXPECT_TRUE(InPool(gift));
        EXPECT_EQ(At({3, 3}), nullptr);
    }
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

}  // namespace
