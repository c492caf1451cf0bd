#include "engine/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Listener {
    std::vector<int>* seen;
    int tag;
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
    ev.Remove(added);
    ev.Raise();
    EXPECT_EQ(log.size(), 1u);  // "first" again (it adds another, uncalled, handler)
}

TEST(Event, TokensAreExactAndCopiesCarryNoHandlers) {
    engine::Event<int> ev;
    int sum = 0;
    auto t1 = ev.Add([&](int v) { sum += v; });
    ev.Add([&](int v) { sum += 10 * v; });
    engine::Event<int> copy = ev;
    EXPECT_TRUE(copy.Empty());
    ev.Remove(t1);
    ev.Raise(1);
    EXPECT_EQ(sum, 10);
}

}  // namespace
