#pragma once
// Where "now" comes from: the system in a window, a scripted clock in tests, a stepped clock
// in headless runs. Everything that reads the wall clock or real time asks Clock::Current().

#include <chrono>
#include <memory>

#include "engine/time/date_time.h"

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;

    virtual DateTime UtcNow() = 0;
    virtual DateTime LocalNow() { return UtcNow().ToLocalTime(); }
    // Monotonic seconds since this clock started.
    virtual double RealTimeSeconds() = 0;

    static Clock& Current();
    // A null clock puts the system clock back.
    static void SetCurrent(std::shared_ptr<Clock> clock);
};

class SystemClock final : public Clock {
public:
    DateTime UtcNow() override;
    double RealTimeSeconds() override;

private:
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

// Stands still until told to move.
class ManualClock : public Clock {
public:
    // 2024-01-01 12:00:00 UTC.
    static DateTime DefaultStart();

    explicit ManualClock(DateTime utcStart = DefaultStart());

    DateTime UtcNow() override;
    double RealTimeSeconds() override { return realTime; }

    // Moves wall time and real time forward together; a negative or NaN step is ignored.
    void Advance(double seconds);
    // Moves the wall clock alone, as a player setting the device clock (back or forth) does.
    void SetUtcNow(DateTime utc);

private:
    DateTime base;
    double sinceBase = 0;  // summed in double so that many small steps do not drift by rounding
    double realTime = 0;
};

// Starts at the system's time and then moves only by Advance, so a headless run of N stepped
// seconds sees N seconds pass on every clock, however fast it runs.
class SimulatedClock final : public ManualClock {
public:
    SimulatedClock();
};

}  // namespace engine
