#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "framework/items/item_with_price.h"
#include "framework/pool/pool_object.h"
#include "framework/pool/the_object_pool.h"
#include "game/core/game_mode.h"
#include "game/core/game_mode_fixture.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using gamemodetest::Calls;
using Tolvar::EBuildingState;
using Tolvar::GameMode;
using ZarnPlugin::BigNum;
using ZarnPlugin::Item;

class GameModeEconomyTest : public gamemodetest::GameModeTest {
protected:
    void SetUp() override {
        GameModeTest::SetUp();
        AllParts();
        StartWithoutBoard();
        // Starting the game mode may log calls of its own; clearing here leaves each test with
        // only what it causes.
        calls.clear();
    }
    // Gives 0 both for an item never stored and for one spent down to nothing. A test that must
    // tell these apart asks the store itself, as the buying test does.
    [[nodiscard]] std::int32_t Stored(const std::string& type, const std::string& uid) const {
        const auto item = gm->GState->Items->Get(type, uid);
        return item ? item->Amount : 0;
    }
};

// A slot-machine outcome as the slot machine hands it over.
struct SpinResult {
    std::vector<Item> Reward;
};

// The id TIME appears under three types to show the order of the checks. As a LootBox it is opened
// as a box, since that type is looked at first; as a Boost or a Resource the id wins and time is
// skipped. Only then does the Boost type send the rest to the boosts, and what is left is stored.
TEST_F(GameModeEconomyTest, AGrantedItemIsRoutedByTypeThenByIdThenByType) {
    struct Case {
        Item item;
        Calls expected;
        bool bStored;
    };
    const std::vector<Case> cases = {
        {Item("LootBox", "TIME", 1), {"gacha.OpenMultiBox TIME"}, false},
        {Item("Boost", "TIME", 60), {"ui.ShowTimeSkipPanel 0 60"}, false},  // zero: no building earns
        {Item("Resource", "TIME", 30), {"ui.ShowTimeSkipPanel 0 30"}, false},
        {Item("Boost", "Profit_Mine_Boost", 1), {"boosts.AddBoost Profit_Mine_Boost 1"}, false},
        {Item("Resource", "HARD", 3), {}, true},
        {Item("Card", "Profit_Mine_1", 2), {}, true},
    };
    int changes = 0;
    // Adds the flag rather than 1, so only instant changes count: a change announced as not
    // instant would leave the count at 0 and fail the stored cases.
    gm->EventItemChange.Add([&](const std::shared_ptr<Item>&, std::int32_t, bool bInstant) { changes += bInstant; });
    for (const Case& c : cases) {
        calls.clear();
        changes = 0;
        gm->ItemDelta(c.item);
        EXPECT_EQ(calls, c.expected) << c.item.ToString();
        EXPECT_EQ(Stored(c.item.Type, c.item.UID), c.bStored ? c.item.Amount : 0) << c.item.ToString();
        EXPECT_EQ(changes, c.bStored ? 1 : 0) << c.item.ToString();
    }
}

// One automated building at two coins a second over 3600 seconds gives 7200, credited in one go
// and shown on the panel with the seconds skipped. Zero and negative times are refused before
// anything is logged.
TEST_F(GameModeEconomyTest, ASkippedHourPaysAutomatedBuildingsAndAdvancesTheObstacles) {
    AddBuilding(EBuildingState::PRODUCTION, true, 2, 1);  // two coins a second
    calls.clear();
    std::vector<std::string> credits;
    gm->EventOnBigNumChange.Add([&](const BigNum& current, const BigNum* delta) {
        // Marks a credit that carries a delta. The expected "7200" has no mark, so a time skip
        // passes null there and a listener has to allow for it.
        credits.push_back(current.Amount.get_str() + (delta ? "+delta" : ""));
    });
    gm->SkipTime(0);
    gm->SkipTime(-5);
    EXPECT_TRUE(calls.empty());
    gm->SkipTime(3600);
    EXPECT_EQ(calls, (Calls{"ui.ShowTimeSkipPanel 7200 3600"}));
    EXPECT_EQ(credits, std::vector<std::string>{"7200"});
    EXPECT_EQ(GameMode::GetSoft(), 7200);
}

// A box announces itself after its contents have been granted, and granting a box opens it, so
// INNER is reported before OUTER. OUTER still reports 2 rewards, as the inner box counts as one of
// them.
TEST_F(GameModeEconomyTest, BoxesInsideBoxesOpenInnermostFirst) {
    gacha->Boxes["OUTER"] = {Item("LootBox", "INNER", 1), Item("Resource", "HARD", 1)};
    gacha->Boxes["INNER"] = {Item("Resource", "ELIXIR", 2)};
    std::vector<std::string> opened;
    gm->EventOnGachaBoxOpen.Add([&](const std::string& uid, const std::vector<Item>& rewards) {
        opened.push_back(uid + " " + std::to_string(rewards.size()));
    });
    gm->ItemDelta(Item("LootBox", "OUTER", 1));
    EXPECT_EQ(opened, (std::vector<std::string>{"INNER 1", "OUTER 2"}));
    EXPECT_EQ(Stored("Resource", "HARD"), 1);
    EXPECT_EQ(Stored("Resource", "ELIXIR"), 2);
    EXPECT_EQ(Stored("LootBox", "INNER"), 0);  // opened, not kept
}

// LOOP contains itself and would open without end. Each opening also grants one HARD, so the
// stored amount must equal the number of openings, and the refused box logs a single error instead
// of one per level on the way back.
TEST_F(GameModeEconomyTest, ABoxChainStopsEightDeepWithOneMessage) {
    gacha->Boxes["LOOP"] = {Item("LootBox", "LOOP", 1), Item("Resource", "HARD", 1)};
    int opened = 0;
    gm->EventOnGachaBoxOpen.Add([&](const std::string&, const std::vector<Item>&) { ++opened; });
    gm->ItemDelta(Item("LootBox", "LOOP", 1));
    EXPECT_EQ(opened, GameMode::MaxLootBoxDepth);
    EXPECT_EQ(Stored("Resource", "HARD"), GameMode::MaxLootBoxDepth);
    EXPECT_EQ(log->Count(LogLevel::Error, "Loot boxes nested deeper"), 1);

    // The depth is per chain: the next box opens as usual.
    gacha->Boxes["PLAIN"] = {Item("Resource", "HARD", 1)};
    // Opens only if the depth went back to zero after the stopped chain; a depth left at the limit
    // would refuse this box too.
    gm->OpenMultiBox("PLAIN");
    EXPECT_EQ(opened, GameMode::MaxLootBoxDepth + 1);
}

// The gacha is asked, but with nothing to give there is no opening event, so listeners never get
// an empty box to show.
TEST_F(GameModeEconomyTest, AnUnknownBoxOpensNothingAndRaisesNothing) {
    int opened = 0;
    gm->EventOnGachaBoxOpen.Add([&](const std::string&, const std::vector<Item>&) { ++opened; });
    gm->OpenMultiBox("NOSUCHBOX");
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(calls, Calls{"gacha.OpenMultiBox NOSUCHBOX"});
}

// Each outcome takes its own route: HARD is stored, TIME skips 60 seconds, and JACKPOT, an id with
// no route, is dropped without being stored.
TEST_F(GameModeEconomyTest, ASpinGrantsEachRewardByItsId) {
    // The upper bound sets the bomb's level: 6 / 2 = 3. The 50 on the BOMB item plays no part in
    // it.
    obstacles->MinMaxObstacleLevel = {1, 6};
    auto* slots = GameObject::Create("Slots");
    // Away from the origin on purpose: the bomb is expected at 0,0, so a bomb placed at the
    // machine would be noticed.
    slots->transform().SetPosition({2, 3, 0});
    gm->OnSpinComplete(SpinResult{{Item("Resource", "HARD", 4), Item("Slot", "BOMB", 50), Item("Slot", "TIME", 60),
                                   Item("Slot", "JACKPOT", 1)}},
                       &slots->transform());
    const Calls expected = {"ui.SetResVFXForItem HARD x2", "ui.ShowAddAmountVFX HARD",
                            "bombs.SpawnNewBombInternal 3 at 0,0",  // half of obstacle level 6, where an egg would go
                            "ui.ShowTimeSkipPanel 0 60"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(Stored("Resource", "HARD"), 4);
    EXPECT_EQ(Stored("Slot", "BOMB"), 50);  // the bomb is counted in the store as well
    EXPECT_EQ(Stored("Slot", "JACKPOT"), 0);
}

// A price of 15 against 10 in store is refused and leaves both sides untouched, while a price
// equal to the balance is accepted and brings it to 0.
TEST_F(GameModeEconomyTest, BuyingTakesTheWholePriceOrNothing) {
    gm->GState->Items->Add(Item("Resource", "HARD", 10), true);
    ZarnPlugin::ItemWithPrice offer("Card", "Profit_Mine_1", 1);
    offer.Cost = Item("Resource", "HARD", 15);
    EXPECT_FALSE(gm->BuyItem(offer));
    EXPECT_EQ(Stored("Resource", "HARD"), 10);
    EXPECT_EQ(Stored("Card", "Profit_Mine_1"), 0);

    offer.Cost = Item("Resource", "HARD", 10);
    EXPECT_TRUE(gm->BuyItem(offer));
    EXPECT_EQ(Stored("Resource", "HARD"), 0);
    ASSERT_NE(gm->GState->Items->Get("Resource", "HARD"), nullptr);  // a spent entry stays
    EXPECT_EQ(Stored("Card", "Profit_Mine_1"), 1);

    gm->GState->Items->Add(Item("Resource", "HARD", 5), true);
    ZarnPlugin::ItemWithPrice box("LootBox", "RARE", 1);
    box.Cost = Item("Resource", "HARD", 5);
    EXPECT_TRUE(gm->BuyItem(box));
    // A bought item takes the same route as a granted one, so the box is opened at once. The log
    // holds nothing else: the card bought before it asked no part for anything.
    EXPECT_EQ(calls, Calls{"gacha.OpenMultiBox RARE"});
    EXPECT_FALSE(gm->BuyItem(ZarnPlugin::ItemWithPrice("Card", "Profit_Mine_1", 1)));  // no price named
}

// Here the amount is passed on as it stands: a TIME gift of 2 skips 2 seconds and a BOMB gift of 2
// spawns level 2 at the gift's place, unlike a spin, where the obstacle level decides. An unknown
// id does nothing.
TEST_F(GameModeEconomyTest, GiftsGoWhereTheirContentBelongs) {
    struct Case {
        const char* uid;
        Calls expected;
    };
    const std::vector<Case> cases = {
        {"HARD", {"ui.SetResVFXForItem HARD x1"}},
        {"TIME", {"ui.ShowTimeSkipPanel 0 2"}},
        {"BOMB", {"bombs.SpawnNewBombInternal 2 at 4,5"}},
        {"SOMETHING", {}},
    };
    for (const Case& c : cases) {
        calls.clear();
        const Item gift("Gift", c.uid, 2);
        gm->GiveGiftReward(&gift, nullptr, {4, 5, 0});
        EXPECT_EQ(calls, c.expected) << c.uid;
    }
    // A gift is stored under its own type, "Gift", not as a Resource.
    EXPECT_EQ(Stored("Gift", "HARD"), 2);

    calls.clear();
    const Item ignored("Gift", "HARD", 9);
    const BigNum soft{"SOFT", 40};
    // When both are given, the coins win and the item is ignored: soft becomes 40 and the stored
    // gift stays at 2, not 11.
    gm->GiveGiftReward(&ignored, &soft, {4, 5, 0});
    EXPECT_EQ(calls, Calls{"ui.SetResVFXForBigNum"});
    EXPECT_EQ(GameMode::GetSoft(), 40);
    EXPECT_EQ(Stored("Gift", "HARD"), 2);
    // With neither an item nor coins the call has only to return; no result is checked.
    gm->GiveGiftReward(nullptr, nullptr, {});
}

// Both the resource and the coins fly to a counter. The card is credited but has no flight, hence
// two log entries for three pickups.
TEST_F(GameModeEconomyTest, PickupsCreditAndFlyToTheirCounters) {
    gm->OnPickUp(Item("Resource", "ELIXIR", 5), {1, 1, 0});
    gm->OnPickUp(Item("Card", "Profit_Mine_1", 1), {1, 1, 0});
    gm->OnPickUp(BigNum{"SOFT", 12}, {1, 1, 0});
    EXPECT_EQ(calls, (Calls{"ui.SetResVFXForItem ELIXIR x1", "ui.SetResVFXForBigNum"}));
    EXPECT_EQ(Stored("Resource", "ELIXIR"), 5);
    EXPECT_EQ(Stored("Card", "Profit_Mine_1"), 1);
    EXPECT_EQ(GameMode::GetSoft(), 12);
}

// The world add-amount label, on the pooled effect.
struct AddLabel final : engine::Component, Tolvar::IUIAddItemVFX {
    // One entry per BeginPlay, as "id amount", so a label started twice for one pickup would show
    // up as a second entry.
    std::vector<std::string> shown;
    void BeginPlay(const Item& I) override { shown.push_back(I.UID + " " + std::to_string(I.Amount)); }
    void BeginPlay(const BigNum& BN) override { shown.push_back(BN.UID + " " + BN.Amount.get_str()); }
};

TEST_F(GameModeEconomyTest, TheAddAmountLabelComesFromThePoolAtThePickup) {
    // Runs before the pool exists and must return quietly; the label is an extra that the pickup
    // does not depend on.
    gm->ShowAddAmountVFX(Item("Resource", "HARD", 1), {});  // no pool: nothing
    {
        engine::BuildScope scope;
        auto* pool = GameObject::Create("TheObjectPool")->AddComponent<ZarnPlugin::TheObjectPool>();
        // The label sits on a child of the pooled root, so it has to be looked up with
        // GetComponentInChildren, while the root carries the PoolObject and the position.
        const engine::Prefab effect("AddItem", [](GameObject& r) {
            r.AddComponent<ZarnPlugin::PoolObject>();
            engine::GameObject::Create("Label", &r)->AddComponent<AddLabel>();
        });
        pool->Pools = {ZarnPlugin::Pool{"VFX_AddItem", {effect}, 1, ZarnPlugin::ResizePolicy::LIMIT}};
    }
    gm->OnPickUp(Item("Resource", "HARD", 3), {2, 6, 0});
    GameObject* effect = nullptr;
    engine::World::ForEachObject([&](GameObject& go) {
        // Being active is what marks the effect as handed out; an idle one in the pool must not be
        // taken for it.
        if (go.activeInHierarchy() && go.GetComponent<ZarnPlugin::PoolObject>()) effect = &go;
    });
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().position(), (engine::Vector3{2, 6, 0}));
    EXPECT_EQ(effect->GetComponentInChildren<AddLabel>()->shown, std::vector<std::string>{"HARD 3"});
}

// The gate is UNLOCKED itself, yet the first check passes, so a gate does not count as a mine.
// Passing the gate limits the question to mines below it: with the gate at 5, the mine at 0 counts
// and the one at 9 does not.
TEST_F(GameModeEconomyTest, AllMinesAreActivatedWhenNoneIsLockedOrWaiting) {
    using S = EBuildingState;
    auto* gate = AddBuilding(S::UNLOCKED, false, 0, 1, 5, Tolvar::Building::EType::LEVEL_GATE);
    EXPECT_TRUE(gm->AreAllMinesActivated());
    auto* low = AddBuilding(S::PRODUCTION, false, 0, 1, 0);
    auto* high = AddBuilding(S::READY_TO_CLAIM, false, 0, 1, 9);
    EXPECT_TRUE(gm->AreAllMinesActivated());
    struct Case {
        S low, high;
        bool bAll, bUpToGate;
    };
    // A LOCKED mine above the gate fails only the full check, while an UNLOCKED one below it fails
    // both, since it still waits to be activated. NONE holds nothing back.
    const Case cases[] = {
        {S::PRODUCTION, S::NONE, true, true},     {S::PRODUCTION, S::LOCKED, false, true},
        {S::UNLOCKED, S::PRODUCTION, false, false}, {S::LOCKED, S::LOCKED, false, false},
    };
    for (const Case& c : cases) {
        low->CurrentState = c.low;
        high->CurrentState = c.high;
        EXPECT_EQ(gm->AreAllMinesActivated(), c.bAll);
        EXPECT_EQ(gm->AreAllMinesActivated(gate), c.bUpToGate);
        EXPECT_EQ(buildings->Hooks.AreAllMinesActivated(gate), c.bUpToGate);  // what the gateways ask
    }
    // Without the building controller there are no mines to wait for, so the answer is true.
    engine::DestroyImmediate(&buildings->gameObject());
    EXPECT_TRUE(gm->AreAllMinesActivated());
}

TEST_F(GameModeEconomyTest, ACoefficientStoredIsAnnounced) {
    std::vector<std::string> updates;
    gm->EventOnCoefUpdate.Add([&](const std::string& uid, float value) {
        // Scaled to a whole number to keep the text short and exact: 2.5 becomes "25", where a
        // float would print with six decimals.
        updates.push_back(uid + "=" + std::to_string(static_cast<int>(value * 10)));
    });
    gm->UpdateCoef("Profit_Mine_Boost", 2.5f);
    // The table refuses an empty id, and a refused value must not be announced; the list therefore
    // keeps its single entry.
    gm->UpdateCoef("", 3.f);  // refused by the table
    EXPECT_EQ(updates, std::vector<std::string>{"Profit_Mine_Boost=25"});
    EXPECT_FLOAT_EQ(gm->GState->Coefs->GetCoef("Profit_Mine_Boost"), 2.5f);
    gm->AddBoostAllMining();
    EXPECT_EQ(calls, Calls{"boosts.AddBoost Profit_AllMining_Boost 0"});
}

TEST_F(GameModeEconomyTest, BoardAndStoreChangesAreRaisedAgain) {
    std::vector<std::string> raised;
    // Read inside the handler, at the moment of the event. The expected 0 shows that the recount
    // comes before the event is raised again, so listeners see the new number.
    const auto count = [this] { return std::to_string(gm->GState->UnitsInGame.x); };
    gm->EventOnUnitAdd.Add([&](Tolvar::Unit*) { raised.push_back("add " + count()); });
    gm->EventOnUnitRemove.Add([&](Tolvar::Unit*) { raised.push_back("remove " + count()); });
    gm->EventOnUnitUpdate.Add([&](Tolvar::Unit*) { raised.push_back("update"); });
    gm->EventOnObstacleRemove.Add([&](Tolvar::Obstacle*) { raised.push_back("obstacle"); });
    gm->EventItemChange.Add([&](const std::shared_ptr<Item>& current, std::int32_t delta, bool) {
        raised.push_back("item " + current->UID + " " + std::to_string(current->Amount) + " " + std::to_string(delta));
    });
    gm->GState->UnitsInGame.x = 7;  // recounted from the unit controller at every add and remove
    units->EventOnUnitAdd.Raise(nullptr);
    // The first recount has already brought the number to 0; without setting it again the remove
    // case would pass even if it recounted nothing.
    gm->GState->UnitsInGame.x = 7;
    units->EventOnUnitRemove.Raise(nullptr);
    units->EventOnUnitUpdate.Raise(nullptr);
    obstacles->EventOnObstacleRemove.Raise(nullptr);
    gm->GState->Items->Add(Item("Resource", "HARD", 2), true);
    // The second add tells total from change: the event carries 5 as the current amount and 3 as
    // the delta, which the first add, 2 and 2, could not show.
    gm->GState->Items->Add(Item("Resource", "HARD", 3), true);
    const std::vector<std::string> expected = {"add 0",        "remove 0",           "update", "obstacle",
                                               "item HARD 2 2", "item HARD 5 3"};
    EXPECT_EQ(raised, expected);
}

TEST_F(GameModeEconomyTest, SoftAndSlotMachineLookUps) {
    EXPECT_EQ(GameMode::GetSoft(), 0);
    gm->BigNumDelta(BigNum{"SOFT", 70});
    EXPECT_EQ(GameMode::GetSoft(), 70);
    EXPECT_TRUE(gm->GetSlotMachine());  // made when play began
    EXPECT_FALSE(log->Contains("Slot machine data is NULL"));
    // Losing the data after play has begun gives null and a log message, not a new machine, so
    // callers have to check the result.
    gm->SMData.reset();
    EXPECT_EQ(gm->GetSlotMachine(), nullptr);
    EXPECT_TRUE(log->Contains("Slot machine data is NULL"));
    // Takes the game mode with it, so gm must not be used from here on; GetSoft() is static and
    // can still be asked.
    engine::DestroyImmediate(root);
    EXPECT_EQ(GameMode::GetSoft(), 0);  // no game mode
}

TEST_F(GameModeEconomyTest, TheUnitCountIsRecountedWhenPlayBegins) {
    gm->GState->UnitsInGame.x = 9;  // as a resumed state may carry it, with no unit on the board
    // Play already began in SetUp, so the running flag is lowered before BeginPlay() is called a
    // second time.
    gm->GState->bRunnnig = false;
    gm->BeginPlay();
    EXPECT_EQ(gm->GState->UnitsInGame.x, 0);
}

}  // namespace
