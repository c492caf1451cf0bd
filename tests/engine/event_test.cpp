/*
 * Pins down how events call, drop and outlive their handlers. A raise walks the handlers present
 * when it began, so edits made by a handler show up only in later or nested raises, except that a
 * handler whose scoped connection is destroyed is skipped straight away. Handlers can be taken
 * away by method and object, by token or through a connection, and a connection may outlast the
 * event itself.
 */
#include "engine/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Listener {
    std::vector<int>* seen;
    int tag;
    // Packs the listener and the value into one number, so tag 2 hearing 5 logs 205; the two stay
    // apart while values are below 100.
    void OnValue(int v) { seen->push_back(tag * 100 + v); }
};

TEST(Event, MemberHandlersRemoveExactlyOneOfTwoIdenticalSubscriptions) {
    std::vector<int> seen;
    Listener a{&seen, 1};
    Listener b{&seen, 2};
    engine::Event<int> ev;
    ev.Add<&Listener::OnValue>(&a);
    ev.Add<&Listener::OnValue>(&a);
    ev.Add<&Listener::OnValue>(&b);
    // Matching is by method and object, and one call takes away one of a's two subscriptions,
    // leaving a single 105.
    ev.Remove<&Listener::OnValue>(&a);
    ev.Raise(5);
    EXPECT_EQ(seen, (std::vector<int>{105, 205}));
    ev.Remove<&Listener::OnValue>(&b);  // removing b leaves a alone
    seen.clear();
    ev.Raise(1);
    EXPECT_EQ(seen, (std::vector<int>{101}));
}

TEST(Event, RaiseWalksASnapshot) {
    engine::Event<> ev;
    std::vector<std::string> log;
    // Both tokens are declared ahead because the first handler captures them by reference, and
    // second gets its value only after that handler is added.
    engine::EventToken second;
    engine::EventToken added;
    ev.Add([&] {
        log.push_back("first");
        ev.Remove(second);                                      // removed during the raise: still called
        added = ev.Add([&] { log.push_back("added"); });       // added during the raise: not called
    });
    second = ev.Add([&] { log.push_back("second"); });
    ev.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    // Without this, the handler added in the first raise would run now and log a second entry. The
    // next raise also removes second once more, which has to be harmless.
    ev.Remove(added);
    ev.Raise();
    EXPECT_EQ(log.size(), 1u);  // "first" again (it adds another, uncalled, handler)
}

TEST(Event, TokensAreExactAndCopiesCarryNoHandlers) {
    engine::Event<int> ev;
    int sum = 0;
    auto t1 = ev.Add([&](int v) { sum += v; });
    ev.Add([&](int v) { sum += 10 * v; });
    // The copy starts empty. On the original only the tenfold handler is left after the removal,
    // giving 10 rather than 11.
    engine::Event<int> copy = ev;
    EXPECT_TRUE(copy.Empty());
    ev.Remove(t1);
    ev.Raise(1);
    EXPECT_EQ(sum, 10);
}

// ---- Connections ----

TEST(EventConnection, AScopedConnectionCutsWhenItsOwnerGoes) {
    std::vector<int> seen;
    engine::Event<int> ev;
    // Members are destroyed in reverse order, so the connection is cut while the listener it
    // points to still exists; swapping the two would lose that.
    struct Owner {
        Listener listener;
        engine::ScopedConnection connection;
    };
    {
        Owner owner{{&seen, 1}, {}};
        owner.connection = ev.Add<&Listener::OnValue>(&owner.listener);
        ev.Raise(1);
    }
    ev.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{101}));
    EXPECT_TRUE(ev.Empty());
}

TEST(EventConnection, ConnectionsOutliveTheirEvent) {
    std::vector<int> seen;
    Listener a{&seen, 1};
    engine::Connection plain;
    engine::ScopedConnection scoped;
    engine::ScopedConnections several;
    {
        engine::Event<int> ev;
        plain = ev.Add<&Listener::OnValue>(&a);
        scoped = ev.Add([&](int v) { seen.push_back(v); });
        several += ev.Add<&Listener::OnValue>(&a);
        EXPECT_TRUE(plain.Connected() && scoped.Connected());
    }
    EXPECT_FALSE(plain.Connected());
    EXPECT_FALSE(scoped.Connected());
    plain.Disconnect();
    scoped.Disconnect();
    several.Disconnect();  // nothing left to reach: no harm either way
    EXPECT_TRUE(seen.empty());
}

// Raise 1 reaches both handlers, raise 2 only the second and raise 3 none, hence 101, 101, 102.
TEST(EventConnection, DisconnectingTakesAwayExactlyItsOwnHandler) {
    std::vector<int> seen;
    Listener a{&seen, 1};
    engine::Event<int> ev;
    engine::Connection first = ev.Add<&Listener::OnValue>(&a);
    engine::Connection second = ev.Add<&Listener::OnValue>(&a);
    engine::Connection copy = first;
    ev.Raise(1);
    first.Disconnect();
    EXPECT_FALSE(copy.Connected());  // a copy names the same handler
    EXPECT_TRUE(second.Connected());
    ev.Raise(2);
    ev.Remove<&Listener::OnValue>(&a);  // the method and object still take away the other one
    EXPECT_FALSE(second.Connected());
    ev.Raise(3);
    EXPECT_EQ(seen, (std::vector<int>{101, 101, 102}));
}

// The duty to cut passes from inner to outer to moved, and Release ends it. So a hears 1, b hears
// 2 and 3, and nobody hears 4.
TEST(EventConnection, MovingAScopedConnectionMovesTheCut) {
    std::vector<int> seen;
    Listener a{&seen, 1};
    Listener b{&seen, 2};
    engine::Event<int> ev;
    engine::ScopedConnection outer;
    {
        engine::ScopedConnection inner = ev.Add<&Listener::OnValue>(&a);
        outer = std::move(inner);
    }  // the moved-from connection cuts nothing
    ev.Raise(1);
    engine::ScopedConnection moved(std::move(outer));
    EXPECT_FALSE(outer.Connected());
    EXPECT_TRUE(moved.Connected());
    moved = ev.Add<&Listener::OnValue>(&b);  // assigning cuts the handler it held
    ev.Raise(2);
    engine::Connection kept = moved.Release();
    { engine::ScopedConnection gone = std::move(moved); }
    ev.Raise(3);  // released: no longer cut by its scope
    kept.Disconnect();
    ev.Raise(4);
    EXPECT_EQ(seen, (std::vector<int>{101, 202, 203}));
}

TEST(EventConnection, DisconnectDuringARaise) {
    struct Case {
        const char* name;
        bool bScopeDies;  // the subscriber is destroyed, not just unsubscribed
        std::vector<std::string> firstRaise;
    };
    const Case cases[] = {
        {"disconnected: that raise still calls it", false, {"cutter", "victim"}},
        {"its owner died: never called again", true, {"cutter"}},
    };
    for (const Case& c : cases) {
        engine::Event<> ev;
        std::vector<std::string> log;
        // Held by pointer so that the handler can destroy the connection in the middle of a raise.
        auto victim = std::make_unique<engine::ScopedConnection>();
        engine::ScopedConnection cutter = ev.Add([&] {
            log.push_back("cutter");
            // This runs in the second raise too, so resetting an empty pointer and disconnecting
            // twice both have to do nothing.
            if (c.bScopeDies) victim.reset();
            else if (victim) victim->Disconnect();
        });
        *victim = ev.Add([&] { log.push_back("victim"); });
        ev.Raise();
        EXPECT_EQ(log, c.firstRaise) << c.name;
        log.clear();
        ev.Raise();
        EXPECT_EQ(log, (std::vector<std::string>{"cutter"})) << c.name;
    }
}

TEST(EventConnection, AnEventDestroyedByItsOwnHandlerFinishesTheRaise) {
    auto ev = std::make_unique<engine::Event<>>();
    std::vector<std::string> log;
    engine::ScopedConnection first = ev->Add([&] {
        log.push_back("first");
        ev.reset();
    });
    engine::ScopedConnection second = ev->Add([&] { log.push_back("second"); });
    // The event is destroyed while its first handler runs, yet second is still called, so the list
    // being walked has to outlive the event.
    ev->Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(first.Connected());
}

TEST(EventConnection, EditsDuringNestedRaisesLeaveEachRaiseItsSnapshot) {
    engine::Event<int> ev;
    std::vector<std::string> log;
    engine::ScopedConnections added;
    engine::ScopedConnection outer = ev.Add([&](int depth) {
        log.push_back("outer" + std::to_string(depth));
        // Only the outermost call raises again; without this check the recursion would not end.
        if (depth == 0) {
            added += ev.Add([&](int d) { log.push_back("late" + std::to_string(d)); });
            ev.Raise(1);  // the inner raise sees the late handler, the outer one does not
        }
    });
    ev.Raise(0);
    EXPECT_EQ(log, (std::vector<std::string>{"outer0", "outer1", "late1"}));
    added.Disconnect();
    EXPECT_EQ(ev.Count(), 1u);
}

}  // namespace
