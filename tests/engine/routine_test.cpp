/*
 * Checks coroutines and delayed calls against game time that the tests move by hand with Advance
 * and Frame. Components start routines or book calls, each step appends to a log, and the tests
 * compare that log with the expected order. Much of it concerns lifetime: what stops when an
 * object is deactivated or destroyed, when a parent is stopped, or when a call cancels itself
 * while running.
 */
#include "engine/routine/routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/routine/scheduler.h"
#include "engine/time/time.h"
#include "support/engine_fixture.h"

namespace {

struct Host : engine::Component {
    // What the members below did, in order. The fixture has its own log for engine messages, which
    // is a different thing.
    std::vector<std::string> log;
    int a = 0, b = 0, repeats = 0;

    void A() { ++a; }
    void B() { ++b; }
    void R() { ++repeats; }
    // A repeating call that ends itself on its third run.
    void StopsOnThird() {
        log.push_back("run");
        // Cancelling from inside the running call has to be allowed. The size is read after the
        // push, so the third run is the last.
        if (log.size() == 3) CancelInvoke<&Host::StopsOnThird>();
    }
    // A one-off call that books itself again, twice.
    void BooksAgain() {
        // Records whether the call still counts as booked while it runs, which must be read before
        // it books itself again below.
        log.push_back(IsInvoking<&Host::BooksAgain>() ? "still-booked" : "again");
        if (log.size() < 3) Invoke<&Host::BooksAgain>(0.5f);
    }

    // Never ends by itself. It logs before it waits, so tick0 appears at the start and the number
    // of ticks is one more than the number of periods waited out.
    engine::Routine Ticker(float period, bool realtime) {
        for (int i = 0;; ++i) {
            log.push_back("tick" + std::to_string(i));
            if (realtime) co_await engine::WaitForSecondsRealtime{period};
            else co_await engine::WaitForSeconds{period};
        }
    }
    engine::Routine Child() {
        log.push_back("child-start");
        co_await engine::WaitForSeconds{0.5f};
        log.push_back("child-end");
    }
    engine::Routine Parent() {
        log.push_back("parent-start");
        co_await Child();
        log.push_back("parent-end");
    }
    // Finishes without ever suspending, the edge case for a parent that awaits it.
    engine::Routine Instant() {
        log.push_back("instant");
        co_return;
    }
    engine::Routine NestedInstant() {
        co_await Instant();
        log.push_back("after-instant");
    }
    // The object goes inactive in the middle of a step. The rest of that step still runs, but the
    // wait after it is never resumed.
    engine::Routine DeactivatesItself() {
        log.push_back("step");
        gameObject().SetActive(false);
        log.push_back("step-finishes");
        co_await engine::NextFrame{};
        log.push_back("never");
    }
};

class Routines : public testsupport::EngineTest {
protected:
    Host* host = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        host = engine::GameObject::Create("host")->AddComponent<Host>();
    }
    // Searching backwards from position 0 can only match at the start, so this counts entries that
    // begin with "tick".
    int Ticks() const { return static_cast<int>(std::count_if(host->log.begin(), host->log.end(), [](auto& s) {
        return s.rfind("tick", 0) == 0;
    })); }
};

TEST_F(Routines, FirstPassRunsInsideStartAndWaitsFollowGameTime) {
    host->StartCoroutine(host->Ticker(1.f, false));
    EXPECT_EQ(Ticks(), 1);  // synchronously
    // Just short of the period, so nothing may happen yet; the next 0.1 completes it.
    Advance(0.9);
    EXPECT_EQ(Ticks(), 1);
    Advance(0.1);
    EXPECT_EQ(Ticks(), 2);
    Advance(1.0);
    EXPECT_EQ(Ticks(), 3);
}

TEST_F(Routines, ScaledWaitsStopAtTimeScaleZeroButRealtimeWaitsGoOn) {
    host->StartCoroutine(host->Ticker(1.f, false));
    auto* other = engine::GameObject::Create("other")->AddComponent<Host>();
    other->StartCoroutine(other->Ticker(1.f, true));
    engine::Time::SetTimeScale(0);
    Advance(3.0);
    EXPECT_EQ(Ticks(), 1);
    // The first tick plus one for each of the three seconds, although game time stood still.
    EXPECT_EQ(other->log.size(), 4u);
    // The time scale is global, so it is put back for whatever runs next.
    engine::Time::SetTimeScale(1);
}

TEST_F(Routines, DeactivationAndDestructionStopRoutines) {
    host->StartCoroutine(host->Ticker(1.f, false));
    host->gameObject().SetActive(false);
    // Activating again does not revive the routine: two more seconds add no tick.
    host->gameObject().SetActive(true);
    Advance(2.0);
    EXPECT_EQ(Ticks(), 1);

    host->StartCoroutine(host->Ticker(1.f, false));
    engine::Destroy(&host->gameObject());
    Frame();
    EXPECT_EQ(engine::RoutineScheduler::ActiveCount(), 0);
}

TEST_F(Routines, AStepThatDeactivatesItsOwnerStillFinishes) {
    host->StartCoroutine(host->DeactivatesItself());
    Advance(1.0);
    EXPECT_EQ(host->log, (std::vector<std::string>{"step", "step-finishes"}));
}

TEST_F(Routines, StopByHandleAndStartingOnAnInactiveObjectIsRefused) {
    auto handle = host->StartCoroutine(host->Ticker(1.f, false));
    EXPECT_TRUE(handle.IsRunning());
    host->StopCoroutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    Advance(2.0);
    EXPECT_EQ(Ticks(), 1);

    host->gameObject().SetActive(false);
    // The refused start returns a handle that tests false, and one error is logged.
    EXPECT_FALSE(host->StartCoroutine(host->Ticker(1.f, false)));
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "inactive"), 1);
}

TEST_F(Routines, NestedRoutinesResumeTheirParentWhenTheyEnd) {
    host->StartCoroutine(host->Parent());
    // The child's first step also runs inside StartCoroutine, before any time passes.
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent-start", "child-start"}));
    Advance(1.0);
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}));

    host->log.clear();
    host->StartCoroutine(host->NestedInstant());
    // No time is advanced here: a child that ends at once lets its parent go on within the same
    // call.
    EXPECT_EQ(host->log, (std::vector<std::string>{"instant", "after-instant"}));
}

TEST_F(Routines, StoppingAParentStopsItsChild) {
    auto handle = host->StartCoroutine(host->Parent());
    host->StopCoroutine(handle);
    Advance(1.0);
    // The child was waiting half a second when its parent was stopped, so a "child-end" here would
    // mean it had lived on alone.
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent-start", "child-start"}));
}

TEST_F(Routines, WaitUntilAndAsyncOperations) {
    bool flag = false;
    engine::AsyncOperation op;
    struct Waiter : engine::Component {
        std::vector<std::string> seen;
        // The flag comes as a pointer so that the routine sees the later change. The operation
        // comes by value, and the test completes its own copy, so this passes only if copies share
        // one state.
        engine::Routine Run(bool* flag, engine::AsyncOperation op) {
            co_await engine::WaitUntil{[flag] { return *flag; }};
            seen.push_back("flag");
            co_await engine::WaitAsync{op};
            seen.push_back("op");
        }
    };
    auto* w = engine::GameObject::Create("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->Run(&flag, op));
    Advance(0.5);
    EXPECT_TRUE(w->seen.empty());
    flag = true;
    Frame();
    op.Complete();
    Frame();
    EXPECT_EQ(w->seen, (std::vector<std::string>{"flag", "op"}));
}

TEST_F(Routines, DelayedCallsRunOnceAndCanBeCancelled) {
    host->Invoke<&Host::A>(1.f);
    host->Invoke<&Host::B>(1.f);
    host->InvokeRepeating<&Host::R>(0.f, 0.5f);
    EXPECT_TRUE(host->IsInvoking<&Host::B>());
    host->CancelInvoke<&Host::B>();
    EXPECT_FALSE(host->IsInvoking<&Host::B>());
    EXPECT_TRUE(host->IsInvoking<&Host::A>());
    Advance(2.0);
    EXPECT_EQ(host->a, 1);
    EXPECT_EQ(host->b, 0);
    EXPECT_EQ(host->repeats, 5);  // at 0, 0.5, 1, 1.5, 2
    EXPECT_FALSE(host->IsInvoking<&Host::A>());
}

TEST_F(Routines, DelayedCallsRunWhileDisabledAndEndWithTheirComponent) {
    // Counts into an int owned by the test, because the component is gone by the time the result
    // is read.
    struct Counter : engine::Component {
        int* runs = nullptr;
        void Run() { ++*runs; }
    };
    int runs = 0;
    auto* other = engine::GameObject::Create("other")->AddComponent<Counter>();
    other->runs = &runs;
    host->Invoke<&Host::A>(0.5f);
    // Disabling the component does not hold back its booked call, which still runs once.
    host->SetEnabled(false);
    other->Invoke<&Counter::Run>(0.5f);
    other->InvokeRepeating<&Counter::Run>(0.f, 0.1f);
    Frame();  // the repeating one runs at once
    engine::Destroy(other);
    Advance(1.0);
    EXPECT_EQ(host->a, 1);
    // Only the run before the destruction counts. The one-off call and the further repeats booked
    // within the next second must all have gone with the component.
    EXPECT_EQ(runs, 1);
}

TEST_F(Routines, CancelInvokeWithoutAMemberCancelsEveryCallOfThatComponentOnly) {
    auto* other = engine::GameObject::Create("other")->AddComponent<Host>();
    host->Invoke<&Host::A>(0.5f);
    host->InvokeRepeating<&Host::R>(0.f, 0.25f);
    other->Invoke<&Host::A>(0.5f);
    // The repeating call has no delay, yet it has not run by now: booking never runs it on the
    // spot, so the sum below is 0.
    host->CancelInvoke();
    Advance(1.0);
    EXPECT_EQ(host->a + host->repeats, 0);
    EXPECT_EQ(other->a, 1);
}

TEST_F(Routines, ADelayedCallMayCancelOrBookItselfFromInside) {
    host->InvokeRepeating<&Host::StopsOnThird>(0.f, 0.5f);
    // Long enough for seven runs at half-second steps, so stopping at three is the cancellation's
    // doing.
    Advance(3.0);
    EXPECT_EQ(host->log.size(), 3u);
    EXPECT_FALSE(host->IsInvoking<&Host::StopsOnThird>());

    host->log.clear();
    host->Invoke<&Host::BooksAgain>(0.f);
    Advance(3.0);
    // A one-off call no longer counts as booked while it runs; the booking it makes does.
    EXPECT_EQ(host->log, (std::vector<std::string>{"again", "again", "again"}));
    EXPECT_FALSE(host->IsInvoking<&Host::BooksAgain>());
}

TEST_F(Routines, DueRoutinesResumeInTheOrderTheyStartedWhateverTheirWaits) {
    struct Step : engine::Component {
        std::vector<std::string>* seen = nullptr;
        engine::Routine Run(std::string name, float first, float second) {
            co_await engine::WaitForSeconds{first};
            seen->push_back(name + "1");
            co_await engine::WaitForSeconds{second};
            seen->push_back(name + "2");
        }
        engine::Routine EveryFrame(std::string name, int frames) {
            // Resumes once per frame, so it is always among the routines that are due.
            for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
            seen->push_back(name);
        }
    };
    std::vector<std::string> seen;
    auto* c = engine::GameObject::Create("c")->AddComponent<Step>();
    c->seen = &seen;
    c->StartCoroutine(c->Run("late", 1.f, 0.f));    // started first, sleeps longer
    c->StartCoroutine(c->Run("early", 0.5f, 0.49f));  // due before "late", in the same frame
    c->StartCoroutine(c->EveryFrame("frames", 45));
    Advance(2.0);
    // The second wait of "early" ends at about 0.99, in the same frame as the first wait of "late"
    // at 1. Start order decides there, so late1 precedes early2. The zero wait of "late" still
    // suspends, which is why late2 comes after early2 and not right behind late1.
    EXPECT_EQ(seen, (std::vector<std::string>{"early1", "late1", "early2", "late2", "frames"}));
}

// Stops 300 routines whose 100-second waits are far from due. They must leave the active count
// without waiting for their time, and must not disturb the one live sleeper among them.
TEST_F(Routines, ManyStoppedSleepersAreLetGoAndTheRestStillWake) {
    std::vector<engine::Coroutine> stopped;
    for (int i = 0; i < 300; ++i) stopped.push_back(host->StartCoroutine(host->Ticker(100.f, false)));
    host->StartCoroutine(host->Ticker(1.f, false));
    for (auto& handle : stopped) host->StopCoroutine(handle);
    Advance(2.0);
    EXPECT_EQ(Ticks(), 300 + 3);  // each first pass, then the live one at 1 and 2
    EXPECT_EQ(engine::RoutineScheduler::ActiveCount(), 1);
}

}  // namespace
