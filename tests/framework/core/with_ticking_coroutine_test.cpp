/*
 * Checks a coroutine that can be switched on and off by looking at the game times at which it
 * ticks. Ticker opens up the protected switch and appends the current time on every tick; the
 * fixture puts one on an object named "Mine", and the tests move the clock with Advance and
 * compare the recorded times. A tick can happen inside the switch-on call itself, so the order of
 * On, Off, SetActive and Advance decides the expected list. The error log is checked beside it,
 * because a refused second switch-on is reported there.
 */
#include "framework/core/with_ticking_coroutine.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "support/engine_fixture.h"

namespace {

using engine::LogLevel;

struct Ticker : ZarnPlugin::WithTickingCoroutine {
    std::vector<float> ticks;  // game time of every tick
    bool bStopInFirstTick = false;
    void On() { ToggleTickCoroutine(true); }
    void Off() { ToggleTickCoroutine(false); }

protected:
    void TickRoutine() override {
        ticks.push_back(engine::Time::time());
        // The push comes first, so a size of 1 means this is the first tick. That tick runs inside
        // On(), so the switch goes off before the switch-on call has returned.
        if (bStopInFirstTick && ticks.size() == 1) ToggleTickCoroutine(false);
    }
};

constexpr const char* kAlreadyRunning = "Coroutine is already running!";

class TickingTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ticker = engine::GameObject::Create("Mine")->AddComponent<Ticker>();
    }
    void ExpectTicks(const std::vector<float>& want) {
        // ASSERT leaves only this helper, not the calling test; it keeps the loop below from
        // indexing past a shorter list.
        ASSERT_EQ(ticker->ticks.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(ticker->ticks[i], want[i], 1e-4f) << i;
    }
    Ticker* ticker = nullptr;
};

TEST_F(TickingTest, TicksAtOnceInsideTheSwitchOnThenEveryPeriod) {
    ticker->On();
    ExpectTicks({0});  // before the call returned
    EXPECT_TRUE(ticker->bTickCoroutineIsRunning);
    Advance(2.0);
    ExpectTicks({0, 1, 2});
}

TEST_F(TickingTest, ASecondSwitchOnIsLoggedOnceAndDoesNotDoubleTheRate) {
    ticker->On();
    ticker->On();
    EXPECT_EQ(log->Count(LogLevel::Error, kAlreadyRunning), 1);
    // The message carries the object's name as its context, so a log reader can tell which object
    // was switched on twice.
    EXPECT_EQ(log->Entries().back().context, "Mine");
    Advance(2.0);
    ExpectTicks({0, 1, 2});
}

TEST_F(TickingTest, OffThenOnTicksAtOnceWithTheCurrentPeriod) {
    ticker->On();
    // With the new period a tick would fall at 0.5, so the single tick at 0.9 shows the old one is
    // in force. After the restart at 2.0 the new period gives 2, 2.5 and 3.
    ticker->TickDeltaTimeInSec = 0.5f;  // the running period stays
    Advance(0.9);
    ExpectTicks({0});
    ticker->Off();
    EXPECT_FALSE(ticker->bTickCoroutineIsRunning);
    Advance(1.1);
    ExpectTicks({0});
    ticker->On();
    Advance(1.0);
    ExpectTicks({0, 2, 2.5f, 3});
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(TickingTest, SwitchingOffWhatNeverRanIsSilent) {
    ticker->Off();
    Advance(1.0);
    EXPECT_TRUE(ticker->ticks.empty());
    EXPECT_TRUE(log->Entries().empty());
}

TEST_F(TickingTest, ClearingTheFlagEndsTheLoopAndFreesTheSwitch) {
    ticker->On();
    // Writes the public flag directly instead of calling Off(). The loop must notice this by
    // itself and stop, and the later On() at 2.0 must not be refused as already running.
    ticker->bTickCoroutineIsRunning = false;
    Advance(2.0);
    ExpectTicks({0});
    ticker->On();
    ExpectTicks({0, 2});
    EXPECT_EQ(log->Count(LogLevel::Error, kAlreadyRunning), 0);
}

TEST_F(TickingTest, ASwitchOffInsideTheFirstTickHolds) {
    ticker->bStopInFirstTick = true;
    ticker->On();
    Advance(2.0);
    ExpectTicks({0});
    ticker->On();  // and the switch is free again
    ExpectTicks({0, 2});
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

// Pooled obstacles and buildings are switched off and on with their object.
TEST_F(TickingTest, ADeactivatedObjectTicksAgainWhenActivated) {
    ticker->On();
    Advance(1.0);
    ExpectTicks({0, 1});
    ticker->gameObject().SetActive(false);
    Advance(2.0);
    ExpectTicks({0, 1});
    ticker->gameObject().SetActive(true);
    // Activation ticks at once, at 1 + 2 = 3, and the period counts from there. The ticks missed
    // at 2 and during the pause are not made up.
    ExpectTicks({0, 1, 3});
    Advance(1.0);
    ExpectTicks({0, 1, 3, 4});
    ticker->On();  // it really is running: one loop, one message
    EXPECT_EQ(log->Count(LogLevel::Error, kAlreadyRunning), 1);
    Advance(1.0);
    ExpectTicks({0, 1, 3, 4, 5});
}

// A progress bar is switched on while its panel is still hidden.
TEST_F(TickingTest, SwitchedOnWhileInactiveItStartsWhenItsObjectBecomesActive) {
    struct Case {
        const char* what;
        bool bHideParent;
        bool bOffBeforeShown;
    };
    const Case cases[] = {
        {"its own object hidden", false, false},
        {"a parent hidden", true, false},
        {"switched off again before shown", false, true},
    };
    for (const Case& c : cases) {
        log->Clear();
        auto* parent = engine::GameObject::Create("Panel");
        auto* hidden = engine::GameObject::Create("UIProgress", parent)->AddComponent<Ticker>();
        engine::GameObject& toHide = c.bHideParent ? *parent : hidden->gameObject();
        toHide.SetActive(false);
        // The clock runs on from one case to the next, so the first tick is measured against this
        // start and not against zero.
        const float start = engine::Time::time();

        hidden->On();
        hidden->On();  // the widgets' guard may ask again: still one loop
        if (c.bOffBeforeShown) hidden->Off();
        Advance(2.0);
        EXPECT_TRUE(hidden->ticks.empty()) << c.what;
        toHide.SetActive(true);
        Advance(1.0);
        // Shown after 2 seconds and then run for 1 more: one tick on activation and one a period
        // later. A switch-off while hidden cancels the waiting start, which leaves none.
        const std::size_t expected = c.bOffBeforeShown ? 0 : 2;  // at once, then a period later
        ASSERT_EQ(hidden->ticks.size(), expected) << c.what;
        if (expected) {
            EXPECT_NEAR(hidden->ticks[0] - start, 2.0f, 0.05f) << c.what;
        }
        EXPECT_EQ(hidden->bTickCoroutineIsRunning, !c.bOffBeforeShown) << c.what;
        EXPECT_EQ(log->Count(LogLevel::Error), 0) << c.what;
    }
}

TEST_F(TickingTest, ASwitchOffWhileInactiveKeepsItOffOnActivation) {
    ticker->On();
    ticker->gameObject().SetActive(false);
    // Off must also cancel the restart that activation would otherwise bring, although no tick can
    // run at this moment.
    ticker->Off();
    ticker->gameObject().SetActive(true);
    Advance(2.0);
    ExpectTicks({0});
    ticker->On();
    ExpectTicks({0, 2});
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

}  // namespace

namespace {

// An event heard while the object is being destroyed (a blasted obstacle's ring) must not try
// to start a routine on it.
TEST_F(TickingTest, SwitchedOnWhileItsObjectIsBeingDestroyedItStaysSilent) {
    // The switch-on follows in the same frame, before Frame() runs, while the pointer to the
    // component is still used.
    engine::Destroy(&ticker->gameObject());
    ticker->On();
    EXPECT_TRUE(log->Entries().empty());
    EXPECT_TRUE(ticker->ticks.empty());
    Frame();
}

}  // namespace
