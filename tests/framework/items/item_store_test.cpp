/*
 * Checks a store that keeps one item per type and id, adds and removes amounts, and raises an
 * event with each successful change. The tests cover what is copied and what is shared: Add copies
 * its argument, Get hands out the stored object, and copying a store duplicates its items but not
 * its subscribers. Removal is all or nothing and reports through an output item, whose amount
 * means the shortfall on failure and what is left on success. Data stays unset until an item is
 * first accepted.
 */
#include "framework/items/item_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "framework/core/constants.h"

namespace {

using ZarnPlugin::Item;
using ZarnPlugin::ItemStore;
namespace ItemTypes = ZarnPlugin::Constants::ItemTypes;

struct ItemStoreWithEvents : ::testing::Test {
    // currentAmount is copied while the event runs. The pointer leads to the stored item, which
    // later calls change, so reading it afterwards would give the newest amount for every record.
    struct Raised {
        Item* current;
        int delta;
        bool instant;
        int currentAmount;
    };
    ItemStore store;
    std::vector<Raised> raised;

    ItemStoreWithEvents() {
        store.EventOnItemChanged.Add([this](const std::shared_ptr<Item>& current, int delta, bool instant) {
            raised.push_back({current.get(), delta, instant, current->Amount});
        });
    }
};

TEST_F(ItemStoreWithEvents, AddingTwiceKeepsOneStoredItemAndItsMaxAmount) {
    Item hard(ItemTypes::Resource, "HARD", 5, 7);
    store.Add(hard, true);
    // Were the caller's object stored itself, the amount below would be 1005 and not 10.
    hard.Amount = 1000;  // the store keeps its own copy
    store.Add(Item(ItemTypes::Resource, "HARD", 5, 99), false);

    const std::shared_ptr<Item> stored = store.Get(ItemTypes::Resource, "HARD");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Amount, 10);
    // Only the amount is added up, 5 + 5; the 99 of the second call is dropped in favour of the
    // first MaxAmount.
    EXPECT_EQ(stored->MaxAmount, 7);
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[0].current, stored.get());
    EXPECT_EQ(raised[1].current, stored.get());
    EXPECT_EQ(raised[0].delta, 5);
    EXPECT_EQ(raised[1].delta, 5);
    EXPECT_TRUE(raised[0].instant);
    EXPECT_FALSE(raised[1].instant);
    // The stored amount is already updated when the event arrives: 5 after the first add, 10 after
    // the second.
    EXPECT_EQ(raised[0].currentAmount, 5);
    EXPECT_EQ(raised[1].currentAmount, 10);

    stored->Amount = 1;  // Get hands out the stored object
    // The request's amount of 0 plays no part in the lookup, which goes by type and id.
    EXPECT_EQ(store.Get(Item(ItemTypes::Resource, "HARD", 0))->Amount, 1);
    EXPECT_EQ(store.Get(ItemTypes::Resource)->Count(), 1u);
}

TEST_F(ItemStoreWithEvents, ItemsWithoutTypeOrIdAreNotStored) {
    store.Add(Item("", "HARD", 5), true);
    store.Add(Item(ItemTypes::Resource, "", 5), true);
    // A rejected add must not create the container either, so the store still counts as never
    // used.
    EXPECT_FALSE(store.Data.has_value());
    EXPECT_TRUE(raised.empty());
}

TEST(ItemStoreRemove, AllOrNothingWithRemainedTellingShortfallOrWhatIsLeft) {
    struct Case {
        const char* name;
        const char* type;
        const char* uid;
        int amount;
        bool removeIfZero;
        bool ok;
        int remained;
        int hardAfter;      // -1: the HARD entry is gone
        bool resourceTypeKept;
    };
    // The store holds 5 HARD (and, for the last cases, nothing else of its type).
    const Case cases[] = {
        {"shortfall", "Resource", "HARD", 8, false, false, 3, 5, true},
        {"exact leaves a zero entry", "Resource", "HARD", 5, false, true, 0, 0, true},
        {"part", "Resource", "HARD", 2, false, true, 3, 3, true},
        {"id never stored", "Resource", "ELIXIR", 4, false, false, 4, 5, true},
        {"type never stored", "LootBox", "HARD", 4, false, false, 4, 5, true},
        {"empty type", "", "HARD", 4, false, false, 4, 5, true},
        {"empty id", "Resource", "", 4, false, false, 4, 5, true},
        {"negative adds", "Resource", "HARD", -2, false, true, 7, 7, true},
        {"remove-if-zero drops id and empty type", "Resource", "HARD", 5, true, true, 0, -1, false},
        {"remove-if-zero keeps what is left", "Resource", "HARD", 2, true, true, 3, 3, true},
    };
    for (const auto& c : cases) {
        ItemStore store;
        store.Add(Item(ItemTypes::Resource, "HARD", 5), true);
        std::vector<int> deltas;
        store.EventOnItemChanged.Add([&](const std::shared_ptr<Item>&, int delta, bool) { deltas.push_back(delta); });

        // Filled with stale values to show that all four fields are overwritten, on failure as
        // well as on success.
        Item remained("stale", "stale", 123, 456);
        // Asking for 8 of 5 fails, leaves 5 and reports 3 missing. Asking for 2 succeeds and
        // reports 3 left. An entry that was never stored is short by the full 4. Removing -2 gives
        // 5 + 2 = 7 and an event delta of 2.
        EXPECT_EQ(store.Remove(c.type, c.uid, c.amount, remained, true, c.removeIfZero), c.ok) << c.name;
        EXPECT_EQ(remained.Type, c.type) << c.name;
        EXPECT_EQ(remained.UID, c.uid) << c.name;
        EXPECT_EQ(remained.Amount, c.remained) << c.name;
        EXPECT_EQ(remained.MaxAmount, 0) << c.name;
        const auto hard = store.Get(ItemTypes::Resource, "HARD");
        // -1 stands for a missing entry, which keeps it apart from an entry that stays with amount
        // 0. Only remove-if-zero turns the second into the first.
        EXPECT_EQ(hard ? hard->Amount : -1, c.hardAfter) << c.name;
        EXPECT_EQ(store.Data->ContainsKey(ItemTypes::Resource), c.resourceTypeKept) << c.name;
        // A successful removal raises one event with the negated amount; a failed one raises none.
        EXPECT_EQ(deltas, c.ok ? std::vector<int>{-c.amount} : std::vector<int>{}) << c.name;
    }
}

TEST(ItemStoreRemove, RemoveIfZeroKeepsATypeThatStillHasOtherIds) {
    ItemStore store;
    store.Add(Item(ItemTypes::Resource, "HARD", 5), true);
    store.Add(Item(ItemTypes::Resource, "ELIXIR", 1), true);
    Item remained;
    EXPECT_TRUE(store.Remove(Item(ItemTypes::Resource, "HARD", 5), remained, true, true));
    // HARD is dropped at zero, but its type still holds ELIXIR and must survive; a type goes only
    // with its last id.
    EXPECT_FALSE(store.Get(ItemTypes::Resource, "HARD"));
    ASSERT_TRUE(store.Get(ItemTypes::Resource));
    EXPECT_EQ(store.Get(ItemTypes::Resource)->Count(), 1u);
}

TEST(ItemStoreRemove, RemainedMayBeTheRequestItself) {
    ItemStore store;
    store.Add(Item(ItemTypes::Resource, "HARD", 5), true);
    Item request(ItemTypes::Resource, "HARD", 5);
    // The same object is both input and output. Clearing the output first would lose the type and
    // id before the lookup.
    EXPECT_TRUE(store.Remove(request, request, true, true));  // its texts are read before it is overwritten
    EXPECT_EQ(request.Amount, 0);
    EXPECT_EQ(request.UID, "HARD");
    EXPECT_FALSE(store.Data->ContainsKey(ItemTypes::Resource));
}

TEST(ItemStoreRemove, AListRemovesEachElementOnItsOwn) {
    ItemStore store;
    store.Add({Item(ItemTypes::Resource, "HARD", 5), Item(ItemTypes::Resource, "ELIXIR", 3)});
    std::vector<Item> remained{Item("stale", "stale", 1)};
    // The shortfall of HARD, 8 - 5 = 3, does not stop ELIXIR from being reduced to 3 - 2 = 1. The
    // old list content is discarded, so results line up with requests by index.
    store.Remove({Item(ItemTypes::Resource, "HARD", 8), Item(ItemTypes::Resource, "ELIXIR", 2)}, remained);
    ASSERT_EQ(remained.size(), 2u);
    EXPECT_EQ(remained[0].UID, "HARD");
    EXPECT_EQ(remained[0].Amount, 3);  // missing
    EXPECT_EQ(remained[1].UID, "ELIXIR");
    EXPECT_EQ(remained[1].Amount, 1);  // left
    EXPECT_EQ(store.Get(ItemTypes::Resource, "HARD")->Amount, 5);
    EXPECT_EQ(store.Get(ItemTypes::Resource, "ELIXIR")->Amount, 1);
}

TEST(ItemStoreHas, NeedsAStoredItemWithEnough) {
    ItemStore store;
    // Asking for zero is not enough by itself: without a stored entry the answer is still no.
    EXPECT_FALSE(store.Has(ItemTypes::Resource, "HARD", 0));
    store.Add(Item(ItemTypes::Resource, "HARD", 5), true);
    const std::pair<Item, bool> cases[] = {
        {Item(ItemTypes::Resource, "HARD", 5), true},    {Item(ItemTypes::Resource, "HARD", 6), false},
        {Item(ItemTypes::Resource, "ELIXIR", 0), false}, {Item(ItemTypes::LootBox, "HARD", 0), false},
        {Item("", "HARD", 0), false},                    {Item(ItemTypes::Resource, "", 0), false},
    };
    for (const auto& [item, expected] : cases) EXPECT_EQ(store.Has(item), expected) << item.ToString();
}

TEST(ItemStore, AmountsStopAtTheIntLimitsInsteadOfWrapping) {
    ItemStore store;
    store.Add(Item(ItemTypes::Resource, "HARD", INT_MAX), true);
    store.Add(Item(ItemTypes::Resource, "HARD", 1), true);
    EXPECT_EQ(store.Get(ItemTypes::Resource, "HARD")->Amount, INT_MAX);

    int delta = 0;
    // Subscribed after the HARD adds, and each event overwrites delta, so the check below sees the
    // one from the removal.
    store.EventOnItemChanged.Add([&](const std::shared_ptr<Item>&, int d, bool) { delta = d; });
    store.Add(Item(ItemTypes::Resource, "DEBT", INT_MIN + 1), true);
    Item remained;
    // The exact result is INT_MIN + 1 - INT_MIN = 1, which fits although negating the amount alone
    // does not. Negating and clamping first would give 0, so the subtraction must be done in a
    // wider type or an equivalent way.
    EXPECT_TRUE(store.Remove(ItemTypes::Resource, "DEBT", INT_MIN, remained));
    EXPECT_EQ(delta, INT_MAX);  // −INT_MIN does not fit
    EXPECT_EQ(remained.Amount, 1);
}

TEST(ItemStore, ClearEmptiesWithoutEventsAndCopiesAreDeep) {
    ItemStore store;
    store.Add(Item(ItemTypes::Resource, "HARD", 5), true);
    int events = 0;
    store.EventOnItemChanged.Add([&](const std::shared_ptr<Item>&, int, bool) { ++events; });

    ItemStore copy = store;
    copy.Get(ItemTypes::Resource, "HARD")->Amount = 50;
    copy.Add(Item(ItemTypes::LootBox, "Chest", 1), true);
    EXPECT_EQ(store.Get(ItemTypes::Resource, "HARD")->Amount, 5);
    EXPECT_FALSE(store.Get(ItemTypes::LootBox));
    EXPECT_EQ(events, 0);  // the copy has no subscribers

    store.Clear();
    // After Clear the container exists and is empty, unlike in a store that never accepted an
    // item.
    ASSERT_TRUE(store.Data.has_value());
    EXPECT_TRUE(store.Data->Empty());
    EXPECT_EQ(events, 0);
    EXPECT_EQ(copy.Get(ItemTypes::Resource, "HARD")->Amount, 50);
}

}  // namespace
