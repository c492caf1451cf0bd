/*
 * Checks the manual, simulated and system clocks, and the switch that decides which of them the
 * rest of the program sees. A clock carries two readings: a wall time, which can be set, and a
 * count of real seconds, which moves only forward. Stepping a clock moves both, while setting the
 * wall time must leave the real seconds alone.
 */
#include "engine/time/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>

namespace {

using engine::Clock;
using engine::DateTime;
using engine::DateTimeKind;

// Reads the system clock without going through the engine, as an independent value to compare
// with.
double SystemUnixSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

TEST(ManualClock, StartsAtItsGivenMomentAndAdvancesWallAndRealTimeTogether) {
    engine::ManualClock clock;
    const DateTime start = DateTime::FromParts(2024, 1, 1, 12, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(clock.UtcNow(), start);
    EXPECT_EQ(clock.UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(clock.RealTimeSeconds(), 0.0);

    clock.Advance(1.5);
    EXPECT_EQ(clock.UtcNow(), start.AddSeconds(1.5));
    EXPECT_EQ(clock.RealTimeSeconds(), 1.5);

    clock.Advance(-10);  // time does not run backwards here
    clock.Advance(std::nan(""));
    EXPECT_EQ(clock.UtcNow(), start.AddSeconds(1.5));
    EXPECT_EQ(clock.RealTimeSeconds(), 1.5);
}

TEST(ManualClock, ManySmallStepsDoNotDrift) {
    engine::ManualClock clock(DateTime::FromParts(2030, 6, 1, 0, 0, 0, DateTimeKind::Utc));
    // This is 108,000 frames, one hour in all. A frame of 1/30 second is 333,333.33 ticks of 100
    // ns, so dropping the fraction at each step would lose about 3.6 ms by the end, far beyond the
    // tolerance.
    for (int frame = 0; frame < 30 * 3600; ++frame) clock.Advance(1.0 / 30.0);
    EXPECT_NEAR(clock.UtcNow().SecondsSince(DateTime::FromParts(2030, 6, 1, 1, 0, 0)), 0.0, 1e-6);
    EXPECT_NEAR(clock.RealTimeSeconds(), 3600.0, 1e-6);
}

TEST(ManualClock, SettingTheWallClockBackLeavesRealTimeAlone) {
    engine::ManualClock clock;
    clock.Advance(10);
    const DateTime earlier = DateTime::FromParts(2023, 12, 31, 23, 0, 0);  // kind is forced to UTC
    clock.SetUtcNow(earlier);
    EXPECT_EQ(clock.UtcNow(), earlier);
    EXPECT_EQ(clock.UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(clock.RealTimeSeconds(), 10.0);
    // Both readings go on from where they stand: the wall time from the earlier moment, the real
    // time from 10 to 12.
    clock.Advance(2);
    EXPECT_EQ(clock.UtcNow(), earlier.AddSeconds(2));
    EXPECT_EQ(clock.RealTimeSeconds(), 12.0);
    EXPECT_EQ(clock.LocalNow(), clock.UtcNow().ToLocalTime());
    EXPECT_EQ(clock.LocalNow().Kind(), DateTimeKind::Local);
}

TEST(SimulatedClock, StartsAtTheSystemTimeAndMovesOnlyWhenStepped) {
    // Two system readings bracket the construction, so the start can be checked without knowing
    // the exact moment; the millisecond allows for rounding.
    const double before = SystemUnixSeconds();
    engine::SimulatedClock clock;
    const double after = SystemUnixSeconds();
    const double start = clock.UtcNow().UnixSeconds();
    EXPECT_GE(start, before - 0.001);
    EXPECT_LE(start, after + 0.001);
    clock.Advance(40);
    EXPECT_NEAR(clock.UtcNow().UnixSeconds() - start, 40.0, 1e-6);
    EXPECT_EQ(clock.RealTimeSeconds(), 40.0);
}

TEST(ClockCurrent, DefaultsToTheSystemClockAndCanBeSwapped) {
    EXPECT_NE(dynamic_cast<engine::SystemClock*>(&Clock::Current()), nullptr);
    EXPECT_NEAR(Clock::Current().UtcNow().UnixSeconds(), SystemUnixSeconds(), 5.0);
    const double r1 = Clock::Current().RealTimeSeconds();
    EXPECT_GE(Clock::Current().RealTimeSeconds(), r1);

    auto manual = std::make_shared<engine::ManualClock>();
    Clock::SetCurrent(manual);
    EXPECT_EQ(&Clock::Current(), manual.get());
    // Stepping through the test's own pointer shows up in Current, since both refer to the same
    // object.
    manual->Advance(3);
    EXPECT_EQ(Clock::Current().RealTimeSeconds(), 3.0);

    // Null brings the system clock back. It also keeps the manual clock from leaking into later
    // tests, and is reached even if an expectation above fails.
    Clock::SetCurrent(nullptr);
    EXPECT_NE(dynamic_cast<engine::SystemClock*>(&Clock::Current()), nullptr);
}

}  // namespace
