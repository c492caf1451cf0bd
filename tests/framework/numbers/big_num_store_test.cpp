/*
 * Fixes how a BigNumStore keeps amounts by id: adding merges into one stored object, removing may
 * push it below zero, and Has compares a request with what is held. A fixture subscribes to the
 * store's change event and notes addresses along with the amount at that moment, so its tests can
 * tell a shared object from a copy. The table of removals builds a new store and log for each row,
 * which keeps event and error counts from running on.
 */
#include "framework/numbers/big_num.h"
#include "framework/numbers/big_num_store.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"

namespace {

using ZarnPlugin::BigNum;
using ZarnPlugin::BigNumStore;

// Records every change event as it was raised.
struct StoreWithEvents : ::testing::Test {
    // The amount is copied because the stored object goes on changing: read through the pointer
    // later, the first event would show 150, not 100. The pointers serve for identity checks.
    struct Raised {
        BigNum* current;
        const BigNum* delta;
        mpz_class currentAmount;
    };
    BigNumStore store;
    std::vector<Raised> raised;
    engine::LogCapture log;

    // The address of delta means something only while the caller's number lives, so the test that
    // compares it adds named variables, not temporaries.
    StoreWithEvents() {
        store.EventOnBigNumChange.Add([this](const std::shared_ptr<BigNum>& current, const BigNum& delta) {
            raised.push_back({current.get(), &delta, current->Amount});
        });
    }
};

TEST_F(StoreWithEvents, AddKeepsOneStoredObjectThatGetAndTheEventShare) {
    BigNum first{"SOFT", 100};
    ASSERT_TRUE(store.Add(first));
    first.Amount = 999;  // the store took a copy
    BigNum second{"SOFT", 50};
    ASSERT_TRUE(store.Add(second));

    const std::shared_ptr<BigNum> stored = store.Get("SOFT");
    EXPECT_EQ(stored->Amount, 150);
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[0].current, stored.get());
    EXPECT_EQ(raised[1].current, stored.get());
    EXPECT_EQ(raised[0].delta, &first);  // the caller's own object, not a copy
    EXPECT_EQ(raised[1].delta, &second);
    EXPECT_EQ(raised[0].currentAmount, 100);  // raised after the change
    EXPECT_EQ(raised[1].currentAmount, 150);

    stored->Amount = 7;  // Get hands out the stored object: no event, but the store changes
    EXPECT_EQ(store.Get("SOFT")->Amount, 7);
    EXPECT_EQ(store.Get("SOFT"), stored);
    EXPECT_EQ(raised.size(), 2u);
}

TEST_F(StoreWithEvents, GetOfAMissingIdIsADetachedZero) {
    const auto soft = store.Get("SOFT");
    EXPECT_EQ(soft->UID, "SOFT");
    EXPECT_EQ(soft->Amount, 0);
    // Neither reading nor the refused Add of an empty id below may bring the map into being.
    EXPECT_FALSE(store.BigData.has_value());
    soft->Amount = 5;
    EXPECT_EQ(store.Get("SOFT")->Amount, 0);
    EXPECT_EQ(store.Get("")->UID, "");

    EXPECT_FALSE(store.Add(BigNum{"", 5}));
    EXPECT_FALSE(store.BigData.has_value());
    EXPECT_TRUE(raised.empty());
}

TEST(BigNumStoreRemove, TakesWithoutFloorAndFailsOnlyForUnknownIds) {
    struct Case {
        const char* name;
        std::optional<long> stored;  // SOFT held before, none when the store never got an Add
        BigNum remove;
        bool ok;
        long after;
        int errors;
    };
    // An error is due when the map exists but lacks the id. An empty id and a store without a map
    // fail silently.
    const Case cases[] = {
        {"enough", 300, {"SOFT", 200}, true, 100, 0},
        {"all", 300, {"SOFT", 300}, true, 0, 0},
        {"more than held goes negative", 300, {"SOFT", 500}, true, -200, 0},
        {"negative removal adds", 300, {"SOFT", -50}, true, 350, 0},
        {"id not stored", 300, {"HARD", 1}, false, 300, 1},
        {"empty id", 300, {"", 1}, false, 300, 0},
        {"store never added to", std::nullopt, {"SOFT", 1}, false, 0, 0},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        BigNumStore store;
        // Seeded before the handler is attached, so this Add is not among the counted events.
        if (c.stored) store.Add(BigNum{"SOFT", *c.stored});
        int events = 0;
        store.EventOnBigNumChange.Add([&](const std::shared_ptr<BigNum>&, const BigNum& delta) {
            ++events;
            EXPECT_EQ(&delta, &c.remove) << c.name;
        });
        EXPECT_EQ(store.Remove(c.remove), c.ok) << c.name;
        // In the row without a map the expected 0 is the detached zero that Get makes up, not a
        // stored entry.
        EXPECT_EQ(store.Get("SOFT")->Amount, c.after) << c.name;
        EXPECT_EQ(events, c.ok ? 1 : 0) << c.name;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "Unable remove BigNum -> there is no such number!"), c.errors)
            << c.name;
        // The total is compared too, so a message of another level or wording would also fail the
        // row.
        EXPECT_EQ(log.Entries().size(), static_cast<std::size_t>(c.errors)) << c.name;
    }
}

TEST(BigNumStoreHas, NeedsAStoredIdWithEnough) {
    BigNumStore store;
    EXPECT_FALSE(store.Has(BigNum{"SOFT", 0}));  // no map yet
    store.Add(BigNum{"SOFT", 300});
    store.Add(BigNum{"DEBT", -10});
    // The id must be stored before amounts are compared: HARD fails even for -5, while DEBT at -10
    // covers -10 but not 0. The last amount is 2^100, whose low 64 bits are zero, so a narrowed
    // comparison would wrongly accept it.
    const std::pair<BigNum, bool> cases[] = {
        {{"SOFT", 300}, true}, {{"SOFT", 301}, false}, {{"SOFT", -1}, true}, {{"HARD", 0}, false},
        {{"HARD", -5}, false}, {{"", 0}, false},       {{"DEBT", -10}, true}, {{"DEBT", 0}, false},
        {{"SOFT", mpz_class("1267650600228229401496703205376")}, false},
    };
    for (const auto& [num, expected] : cases) EXPECT_EQ(store.Has(num), expected) << num.ToString();
}

TEST(BigNumStore, CopyHoldsItsOwnNumbersAndNoSubscriptions) {
    BigNumStore store;
    store.Add(BigNum{"SOFT", 10});
    int events = 0;
    store.EventOnBigNumChange.Add([&](const std::shared_ptr<BigNum>&, const BigNum&) { ++events; });

    // Copying has to duplicate the numbers themselves, not the pointers to them. The copy goes to
    // 99 and then to 100, while the source stays at 10 and its handler hears nothing.
    BigNumStore copy = store;
    copy.Get("SOFT")->Amount = 99;
    copy.Add(BigNum{"SOFT", 1});
    EXPECT_EQ(store.Get("SOFT")->Amount, 10);
    EXPECT_EQ(copy.Get("SOFT")->Amount, 100);
    EXPECT_EQ(events, 0);
}

}  // namespace
