/*
 * A generator's work is checked against a stepped real-time clock. It gathers seconds multiplied
 * by its speed at ticks one second apart, and completes when the sum reaches the duration, by
 * default 5 at speed 1. SetUp subscribes recorders to its four events, so a test can compare their
 * order in `events` and the completion times in `doneAt`. Tests then start, pause, resume or
 * reconfigure it and move to absolute times with AdvanceTo.
 */
#include "game/board/big_num_generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "framework/numbers/big_num.h"
#include "support/engine_fixture.h"

namespace {

using engine::LogLevel;
using Tolvar::BigNumGenerator;
using ZarnPlugin::BigNum;

constexpr float kEps = 1e-3f;

class GeneratorTest : public testsupport::EngineTest {
protected:
    // Clears the records because Fresh runs this again on the same fixture object, where entries
    // from the previous case would otherwise remain.
    void SetUp() override {
        EngineTest::SetUp();
        events.clear();
        doneAt.clear();
        gen = engine::GameObject::Create("Mine")->AddComponent<BigNumGenerator>();
        gen->EventOnStartBigNumGenerate.Add([this](BigNumGenerator*, std::shared_ptr<BigNum>) { events.push_back("start"); });
        gen->EventOnResumeGeneration.Add([this](BigNumGenerator*, std::shared_ptr<BigNum>) { events.push_back("resume"); });
        gen->EventOnProcessPause.Add([this](BigNumGenerator*, std::shared_ptr<BigNum>) { events.push_back("pause"); });
        gen->EventOnBigNumGenerated.Add([this](BigNumGenerator*, std::shared_ptr<BigNum>) {
            events.push_back("done");
            doneAt.push_back(Now());
        });
    }
    // A fresh engine and generator, for tables of cases.
    void Fresh() {
        // The extra TearDown and SetUp keep the calls paired with the ones the test framework
        // makes around the test. The old generator and log must not be used afterwards; `gen` is
        // set anew.
        TearDown();
        SetUp();
    }
    double Now() const { return clock->RealTimeSeconds(); }
    // Takes an absolute time, which must not lie before the present one. The tests rely on the
    // clock standing at 0 after SetUp: AdvanceTo(1.0) and then AdvanceTo(1.7) steps by 0.7 s.
    void AdvanceTo(double t) { Advance(t - Now()); }

    BigNumGenerator* gen = nullptr;
    std::vector<std::string> events;
    std::vector<double> doneAt;
};

// Work is counted at ticks only: a pause drops the part interval since the last tick.
TEST_F(GeneratorTest, PauseDropsTheUntickedIntervalAndResumeContinuesTheWork) {
    gen->StartGeneration(0);
    EXPECT_TRUE(gen->bActive);
    EXPECT_FLOAT_EQ(gen->ProgressPercent, 0);
    EXPECT_FLOAT_EQ(gen->RemainedTime, 5);

    AdvanceTo(1.0);
    EXPECT_NEAR(gen->ElapsedTime, 1, kEps);
    EXPECT_NEAR(gen->ProgressPercent, 0.2f, kEps);
    EXPECT_NEAR(gen->RemainedTime, 4, kEps);

    AdvanceTo(1.7);
    // The last tick was at 1.0 s, so 0.7 s is discarded: the work stays at 1 of 5, which is 0.2,
    // with 4 s remaining.
    gen->PauseGeneration();
    EXPECT_FALSE(gen->bActive);
    AdvanceTo(5.0);
    EXPECT_NEAR(gen->ElapsedTime, 1, kEps);
    EXPECT_NEAR(gen->ProgressPercent, 0.2f, kEps);  // a paused process reports its progress
    EXPECT_NEAR(gen->RemainedTime, 4, kEps);

    gen->ResumeGeneration(0);
    EXPECT_NEAR(gen->ElapsedTime, 1, kEps);
    // Resuming at 5.0 s restarts the tick interval, so one second later the work is 1 + 1 = 2. The
    // time spent paused adds nothing.
    AdvanceTo(6.0);
    EXPECT_NEAR(gen->ElapsedTime, 2, kEps);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "pause", "resume"}));
}

TEST_F(GeneratorTest, ExtraSecondsAreCountedAtTheCurrentSpeedAtOnce) {
    gen->SpeedUpCoef = 2;
    // The extra time is real time: 1.5 s at speed 2 gives 3 of work, or 0.6 of the duration.
    // RemainedTime is real time as well: (5 - 3) / 2 = 1 s.
    gen->StartGeneration(1.5f);
    EXPECT_NEAR(gen->ElapsedTime, 3, kEps);
    EXPECT_NEAR(gen->ProgressPercent, 0.6f, kEps);
    EXPECT_NEAR(gen->RemainedTime, 1, kEps);

    // Resume on a running process counts the given seconds instead of the time since the tick.
    AdvanceTo(0.5);
    // 0.25 s at speed 2 adds 0.5 to the 3 already done. Adding the half second since the start too
    // would have given 4.5.
    gen->ResumeGeneration(0.25f);
    EXPECT_NEAR(gen->ElapsedTime, 3.5f, kEps);
    EXPECT_TRUE(gen->bActive);
}

TEST_F(GeneratorTest, AStartCoveringTheDurationCompletesBeforeTheStartEvent) {
    gen->SpeedUpCoef = 2;
    // 3 s at speed 2 makes 6, which covers the duration of 5, so the completion is raised inside
    // this call before it gets to its own start event.
    gen->StartGeneration(3);
    EXPECT_EQ(events, (std::vector<std::string>{"done", "start"}));
    EXPECT_FALSE(gen->bActive);
    EXPECT_FLOAT_EQ(gen->ProgressPercent, -1);
    EXPECT_NEAR(gen->ElapsedTime, 6, kEps);  // the final work stays
}

TEST_F(GeneratorTest, ARestartFromTheCompletionHandlerChainsCycles) {
    gen->Duration = 2;
    // Works only if the process is already inactive when the completion event is raised; otherwise
    // this start would be refused with an error, which the log check at the end would catch.
    gen->EventOnBigNumGenerated.Add([this](BigNumGenerator* g, std::shared_ptr<BigNum>) { g->StartGeneration(0); });
    gen->StartGeneration(0);
    AdvanceTo(6.0);
    ASSERT_EQ(doneAt.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(doneAt[i], 2.0 * (i + 1), kEps) << i;
    EXPECT_TRUE(gen->bActive);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

// A handler passing the overshoot on completes again inside its own start.
TEST_F(GeneratorTest, ARestartWithTheOvershootCompletesInsideTheCompletion) {
    gen->EventOnBigNumGenerated.Add([](BigNumGenerator* g, std::shared_ptr<BigNum>) {
        // The overshoot is in work seconds and StartGeneration multiplies by the speed, hence the
        // division.
        g->StartGeneration((g->ElapsedTime - g->Duration) / g->SpeedUpCoef);
    });
    // 12 overshoots the duration of 5 by 7, the restart with 7 overshoots by 2, and the restart
    // with 2 keeps running. That gives two completions and three starts; the starts come last
    // because each call raises its own only after the nested ones have returned.
    gen->StartGeneration(12);
    EXPECT_EQ(events, (std::vector<std::string>{"done", "done", "start", "start", "start"}));
    EXPECT_TRUE(gen->bActive);
    EXPECT_NEAR(gen->ElapsedTime, 2, kEps);
    EXPECT_NEAR(gen->ProgressPercent, 0.4f, kEps);
}

TEST_F(GeneratorTest, ProgressIsMinusOneWhenIdleAndZeroOrMoreWhenPaused) {
    EXPECT_FLOAT_EQ(gen->ProgressPercent, -1);
    gen->StartGeneration(0);
    gen->PauseGeneration();
    EXPECT_FLOAT_EQ(gen->ProgressPercent, 0);
    AdvanceTo(2.0);
    gen->StartGeneration(0);  // a start from paused begins again from zero
    // Counted from the restart at 2.0 s, the duration of 5 ends at 7.0 s. The paused process must
    // not produce a completion of its own.
    AdvanceTo(7.0);
    EXPECT_FLOAT_EQ(gen->ProgressPercent, -1);
    EXPECT_FALSE(gen->bActive);
    ASSERT_EQ(doneAt.size(), 1u);
    EXPECT_NEAR(doneAt[0], 7.0, kEps);
}

TEST_F(GeneratorTest, ASpeedChangeCountsForTheWholeIntervalSinceTheLastTick) {
    gen->StartGeneration(0);
    AdvanceTo(0.5);
    gen->SpeedUpCoef = 3;
    // The tick at 1.0 s multiplies the whole second by the new speed, giving 3. Splitting the
    // interval at the change would give 0.5 + 1.5 = 2. What remains is (5 - 3) / 3 s.
    AdvanceTo(1.0);
    EXPECT_NEAR(gen->ElapsedTime, 3, kEps);
    EXPECT_NEAR(gen->RemainedTime, 2.f / 3.f, kEps);
}

TEST_F(GeneratorTest, SetupKeepsTheWorkAndAShorterDurationCompletesAtTheNextTick) {
    auto profit = std::make_shared<BigNum>(BigNum{"SOFT", 40});
    gen->StartGeneration(0);
    AdvanceTo(2.0);
    // The 2 s of work already exceed nothing yet, being below 2.5. The next tick brings them to 3,
    // so the completion comes at 3.0 s and not at the exact 2.5 s.
    gen->Setup(2.5f, profit);
    EXPECT_NEAR(gen->ElapsedTime, 2, kEps);
    std::shared_ptr<BigNum> handed;
    gen->EventOnBigNumGenerated.Add([&](BigNumGenerator*, std::shared_ptr<BigNum> num) { handed = num; });
    AdvanceTo(3.0);
    ASSERT_EQ(doneAt.size(), 1u);
    EXPECT_NEAR(doneAt[0], 3.0, kEps);
    EXPECT_EQ(handed, profit);  // the same object, not a copy
}

TEST_F(GeneratorTest, AStartWhileRunningIsRefusedAndChangesNothing) {
    gen->StartGeneration(0);
    AdvanceTo(1.0);
    // The 3 extra seconds are dropped along with the start, so the work stays at 1 and no second
    // start event is raised.
    gen->StartGeneration(3);
    EXPECT_EQ(log->Count(LogLevel::Error, "Proccess already running!"), 1);
    EXPECT_EQ(log->Entries().back().message, "Proccess already running!");
    EXPECT_EQ(log->Entries().back().context, "Mine");
    EXPECT_NEAR(gen->ElapsedTime, 1, kEps);
    EXPECT_EQ(events, (std::vector<std::string>{"start"}));
}

TEST_F(GeneratorTest, OnGeneratedCompletesAtOnce) {
    gen->StartGeneration(0);
    // Completes with no work done at all: the amount gathered so far is not consulted.
    gen->OnGenerated();
    EXPECT_FALSE(gen->bActive);
    EXPECT_FLOAT_EQ(gen->ProgressPercent, -1);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "done"}));
}

// Pooled objects are switched off and on: the process goes on by the real-time clock.
TEST_F(GeneratorTest, ADeactivatedObjectTicksAgainOnActivation) {
    gen->StartGeneration(0);
    gen->gameObject().SetActive(false);
    AdvanceTo(3.0);
    EXPECT_NEAR(gen->ElapsedTime, 0, kEps);
    // The activation itself ticks: the 3 s spent switched off are counted inside this call,
    // without the clock moving. The process therefore still ends at 5.0 s.
    gen->gameObject().SetActive(true);
    EXPECT_NEAR(gen->ElapsedTime, 3, kEps);
    AdvanceTo(5.0);
    ASSERT_EQ(doneAt.size(), 1u);
    EXPECT_NEAR(doneAt[0], 5.0, kEps);
}

// Authored or computed values that are not positive numbers would leave a process that never
// ends: they are reported and the defaults are used.
TEST_F(GeneratorTest, UnusableDurationOrSpeedIsLoggedAndTheDefaultIsUsed) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A bad field costs one error, so the last row, with both fields bad, expects two.
    const struct {
        float duration, speed;
        int errors;
    } cases[] = {
        {0, 1, 1}, {-3, 1, 1}, {nan, 1, 1}, {inf, 1, 1}, {5, 0, 1}, {5, -2, 1}, {5, nan, 1}, {5, inf, 1}, {0, nan, 2},
    };
    for (const auto& c : cases) {
        // A new engine for each row keeps the error count and the completion list from carrying
        // over.
        Fresh();
        // The fields are written directly, bypassing Setup and SetSpeedUpCoef, so StartGeneration
        // has to catch the bad values itself.
        gen->Duration = c.duration;
        gen->SpeedUpCoef = c.speed;
        gen->StartGeneration(0);
        EXPECT_EQ(log->Count(LogLevel::Error), c.errors) << c.duration << " " << c.speed;
        EXPECT_FLOAT_EQ(gen->Duration, 5);
        EXPECT_FLOAT_EQ(gen->SpeedUpCoef, 1);
        EXPECT_FLOAT_EQ(gen->RemainedTime, 5);
        AdvanceTo(5.0);
        EXPECT_EQ(doneAt.size(), 1u) << c.duration << " " << c.speed;
        EXPECT_EQ(log->Count(LogLevel::Error), c.errors);  // once, not every tick
    }
}

TEST_F(GeneratorTest, UnusableValuesThroughSetupAndSetSpeedUpCoefAreReplacedAtOnce) {
    // The null profit is not reported: the two errors counted below come from the duration and the
    // speed.
    gen->Setup(-1, nullptr);
    gen->SetSpeedUpCoef(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(gen->Duration, 5);
    EXPECT_FLOAT_EQ(gen->SpeedUpCoef, 1);
    EXPECT_EQ(log->Count(LogLevel::Error), 2);
    gen->SetSpeedUpCoef(4);
    EXPECT_FLOAT_EQ(gen->SpeedUpCoef, 4);
}

TEST_F(GeneratorTest, ExtraSecondsThatAreNotARealAmountCountAsNone) {
    for (float e : {-4.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        Fresh();
        gen->StartGeneration(e);
        EXPECT_FLOAT_EQ(gen->ElapsedTime, 0) << e;
        // Progress 0, not -1, shows that the process did start and is running from zero. Infinite
        // extra time taken literally would have completed it at once.
        EXPECT_FLOAT_EQ(gen->ProgressPercent, 0) << e;
    }
}

}  // namespace
