#pragma once
// TimerFormat: countdowns and durations as short texts ("01h 05m", "3d", "05:07:09"). The unit
// letters are localisable; until the locale sets them they are "d", "h", "m", "s".

#include <cstdint>
#include <string>
#include <vector>

namespace ZarnPlugin {

// A duration split into whole units, each truncated toward zero (so a negative duration has
// negative parts).
struct TimeSpan {
    std::int64_t Days = 0;
    int Hours = 0;
    int Minutes = 0;
    int Seconds = 0;

    // Rounded to whole milliseconds first, half away from zero. NaN reads as 0; anything past
    // about 29,000 years either way is held at that limit.
    [[nodiscard]] static TimeSpan FromSeconds(double seconds) noexcept;
};

class TimerFormat {
public:
    [[nodiscard]] static std::string OneDigitTime(double Seconds);
    [[nodiscard]] static std::string ShortTime_ZeroesFree(double Seconds);
    [[nodiscard]] static std::string ShortTime(double seconds);
    [[nodiscard]] static std::string ShortTime(const TimeSpan& time, const std::vector<std::string>& timePostfixes);
    [[nodiscard]] static std::string LongTime(double seconds);
    [[nodiscard]] static std::string LongTime(const TimeSpan& time, const std::vector<std::string>& timePostfixes);
    [[nodiscard]] static std::string TimeWithoutLocale(double seconds);

    // Days, hours, minutes, seconds; a list of fewer than four leaves the postfixes alone.
    static void SetTimePostfixes(std::vector<std::string> newTimeIds);

private:
    static inline std::vector<std::string> TimeIds{"d", "h", "m", "s"};
};

}  // namespace ZarnPlugin
