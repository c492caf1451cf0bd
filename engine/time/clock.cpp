/*
 * Gives the program one replaceable clock, the system's until SetCurrent installs another. Manual
 * clocks stand still until Advance moves them.
 */
#include "engine/time/clock.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {

std::shared_ptr<Clock>& SystemInstance() {
    static std::shared_ptr<Clock> system = std::make_shared<SystemClock>();
    return system;
}

std::shared_ptr<Clock>& CurrentInstance() {
    static std::shared_ptr<Clock> current = SystemInstance();
    return current;
}

DateTime SystemUtcNow() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, DateTime::TicksPerSecond>>;
    const auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    // The system clock counts from the Unix epoch, so its ticks are added to that epoch's place on
    // DateTime's own scale.
    return DateTime(DateTime::UnixEpochTicks, DateTimeKind::Utc).AddTicks(sinceEpoch.count());
}

}  // namespace

Clock& Clock::Current() { return *CurrentInstance(); }

void Clock::SetCurrent(std::shared_ptr<Clock> clock) {
    // Null brings back the same system clock object, so its RealTimeSeconds goes on from its first
    // start.
    CurrentInstance() = clock ? std::move(clock) : SystemInstance();
}

DateTime SystemClock::UtcNow() { return SystemUtcNow(); }

double SystemClock::RealTimeSeconds() {
    // The steady clock is not moved when the system time is changed.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

DateTime ManualClock::DefaultStart() { return DateTime::FromParts(2024, 1, 1, 12, 0, 0, DateTimeKind::Utc); }

ManualClock::ManualClock(DateTime utcStart) : base(utcStart.WithKind(DateTimeKind::Utc)) {}

DateTime ManualClock::UtcNow() { return base.AddSeconds(sinceBase); }

void ManualClock::Advance(double seconds) {
    // Written this way round so that NaN is refused along with zero and negative steps.
    if (!(seconds > 0)) return;
    sinceBase += seconds;
    realTime += seconds;
}

// Moves the date but not realTime: after Advance(90) and a jump to 08:00, UtcNow gives 08:00 and
// realTime keeps the 90 seconds.
void ManualClock::SetUtcNow(DateTime utc) {
    base = utc.WithKind(DateTimeKind::Utc);
    sinceBase = 0;
}

SimulatedClock::SimulatedClock() : ManualClock(SystemUtcNow()) {}

}  // namespace engine
