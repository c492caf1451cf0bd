/*
 * Formats a number of seconds as countdown text. Each formatter taking seconds first goes through
 * TimeSpan::FromSeconds, which rounds, limits and splits the value, and then chooses which units
 * to print. The postfixes come from the shared TimeIds list or from the caller's own, in the order
 * days, hours, minutes, seconds. TimeWithoutLocale uses colons and no postfixes.
 */
#include "framework/time/timer_format.h"

#include <cmath>
#include <cstddef>

namespace ZarnPlugin {

namespace {

// The widest duration a time span holds, in milliseconds (Int64 ticks / 10,000).
constexpr double MaxMilliseconds = 922337203685477.0;

std::string TwoDigits(std::int64_t value) {
    // The minus sign goes in front of the padded digits: -5 is "-05".
    const bool negative = value < 0;
    // Negating as unsigned also works for the lowest int64, whose magnitude has no signed form.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return negative ? "-" + digits : digits;
}

// A caller's own postfix list may be short; a missing unit prints nothing rather than crash.
const std::string& Postfix(const std::vector<std::string>& postfixes, std::size_t index) {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string none;
    return index < postfixes.size() ? postfixes[index] : none;
}

std::string Pair(std::int64_t value, const std::vector<std::string>& postfixes, std::size_t index) {
    return TwoDigits(value) + Postfix(postfixes, index);
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) noexcept {
    // NaN is replaced first because it would pass both limit checks and reach the integer cast.
    // Rounding before the split carries upward: 59.9996 s becomes 60,000 ms, which is 1 minute and
    // 0 seconds.
    double millis = std::isnan(seconds) ? 0.0 : std::round(seconds * 1000.0);
    // Infinities end at these limits too, so the cast below stays within int64.
    if (millis > MaxMilliseconds) millis = MaxMilliseconds;
    if (millis < -MaxMilliseconds) millis = -MaxMilliseconds;
    const auto ms = static_cast<std::int64_t>(millis);
    TimeSpan span;
    span.Days = ms / 86'400'000;
    // Division truncates and % keeps the sign: 90,061 s splits into 1, 1, 1, 1, and -3,661 s into
    // 0, -1, -1, -1.
    span.Hours = static_cast<int>(ms / 3'600'000 % 24);
    span.Minutes = static_cast<int>(ms / 60'000 % 60);
    span.Seconds = static_cast<int>(ms / 1'000 % 60);
    return span;
}

// Prints the largest non-zero unit and drops the rest: 7,199 s is "1h" and 0 is "0s" with the
// default postfixes.
std::string TimerFormat::OneDigitTime(double Seconds) {
    const TimeSpan t = TimeSpan::FromSeconds(Seconds);
    if (t.Days != 0) return std::to_string(t.Days) + Postfix(TimeIds, 0);
    if (t.Hours != 0) return std::to_string(t.Hours) + Postfix(TimeIds, 1);
    if (t.Minutes != 0) return std::to_string(t.Minutes) + Postfix(TimeIds, 2);
    return std::to_string(t.Seconds) + Postfix(TimeIds, 3);
}

// Prints two neighbouring units without padding, and keeps a zero in the second: 86,400 s is "1d
// 0h".
std::string TimerFormat::ShortTime_ZeroesFree(double Seconds) {
    const TimeSpan t = TimeSpan::FromSeconds(Seconds);
    const auto pair = [](std::int64_t a, std::size_t ia, std::int64_t b, std::size_t ib) {
        return std::to_string(a) + Postfix(TimeIds, ia) + " " + std::to_string(b) + Postfix(TimeIds, ib);
    };
    if (t.Days != 0) return pair(t.Days, 0, t.Hours, 1);
    if (t.Hours != 0) return pair(t.Hours, 1, t.Minutes, 2);
    return pair(t.Minutes, 2, t.Seconds, 3);
}

std::string TimerFormat::ShortTime(double seconds) { return ShortTime(TimeSpan::FromSeconds(seconds), TimeIds); }

// Starts at the largest non-zero unit but never below minutes, so 45 s is "00m 45s".
std::string TimerFormat::ShortTime(const TimeSpan& time, const std::vector<std::string>& timePostfixes) {
    const auto& p = timePostfixes;
    if (time.Days != 0) return Pair(time.Days, p, 0) + " " + Pair(time.Hours, p, 1);
    if (time.Hours != 0) return Pair(time.Hours, p, 1) + " " + Pair(time.Minutes, p, 2);
    return Pair(time.Minutes, p, 2) + " " + Pair(time.Seconds, p, 3);
}

std::string TimerFormat::LongTime(double seconds) { return LongTime(TimeSpan::FromSeconds(seconds), TimeIds); }

// Hours are printed even when zero, days only when not: 45 s is "00h 00m 45s".
std::string TimerFormat::LongTime(const TimeSpan& time, const std::vector<std::string>& timePostfixes) {
    const auto& p = timePostfixes;
    std::string text = Pair(time.Hours, p, 1) + " " + Pair(time.Minutes, p, 2) + " " + Pair(time.Seconds, p, 3);
    if (time.Days != 0) text = Pair(time.Days, p, 0) + " " + text;
    return text;
}

std::string TimerFormat::TimeWithoutLocale(double seconds) {
    const TimeSpan t = TimeSpan::FromSeconds(seconds);
    std::string text = TwoDigits(t.Minutes) + ":" + TwoDigits(t.Seconds);
    // Hours also appear when only days are non-zero, so the columns keep their meaning: 86,405 s
    // is "01:00:00:05".
    if (t.Days != 0 || t.Hours != 0) text = TwoDigits(t.Hours) + ":" + text;
    if (t.Days != 0) text = TwoDigits(t.Days) + ":" + text;
    return text;
}

void TimerFormat::SetTimePostfixes(std::vector<std::string> newTimeIds) {
    // Refusing a short list keeps the four default indices valid in TimeIds.
    if (newTimeIds.size() < 4) return;
    TimeIds = std::move(newTimeIds);
}

}  // namespace ZarnPlugin
