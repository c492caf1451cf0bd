/*
 * Turns one tick count into calendar fields, text and other time zones, and back again. Reading
 * splits the ticks into a day number and a time of day, and CivilOfDay works out the date. In the
 * other direction FromParts and both parsers go through Compose, which checks the fields before
 * DayNumberOf counts the days. The divisions on stored ticks rely on the constructor, which clamps
 * them to 0..MaxTicks. Zone conversions ask LocalZone for an offset in whole seconds, shift the
 * ticks by it and change the kind to match.
 */
#include "engine/time/date_time.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "engine/time/local_zone.h"

namespace engine {

namespace {

constexpr std::int64_t TicksPerMinute = 60 * DateTime::TicksPerSecond;
constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;

struct Civil {
    int year, month, day;
};

// Day counts run from 0000-03-01, so that a leap day is the last day of its year
// and every count is non-negative for years 1..9999.
constexpr std::int64_t DaysBeforeJanuaryFirstOfYear1 = 306;

// Works in eras of 400 years, or 146,097 days, after which the calendar repeats, with years that
// begin on 1 March. Day 0 gives z 306, yoe 0, doy 306 and mp 10, which comes out as 1 January of
// year 1.
Civil CivilOfDay(std::int64_t dayNumber) {
    const std::int64_t z = dayNumber + DaysBeforeJanuaryFirstOfYear1;
    const std::int64_t era = z / 146'097;
    const std::int64_t doe = z - era * 146'097;
    // Takes the leap days out so that 365 divides what is left: one per 1,460 days, put back once
    // a century, and one more for the era's last day. For doe 146,096 that is 145,999 / 365 = 399;
    // without the last term it would be 400, a year past the era.
    const std::int64_t yoe = (doe - doe / 1'460 + doe / 36'524 - doe / 146'096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // The five months from March span 153 days, and so do the five from August, so a linear
    // formula finds the month without a table: 0 is March and 11 is February.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const auto day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const auto month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February end a year that began in March, so they belong to the next calendar
    // year.
    const auto year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

// The inverse of CivilOfDay, for fields that have already been checked. 2024-02-29 counts as part
// of year 2023: era 5, yoe 23, doy 365 and doe 8,765, which makes day 738,944.
std::int64_t DayNumberOf(int year, int month, int day) {
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = y / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146'097 + doe - DaysBeforeJanuaryFirstOfYear1;
}

Civil CivilOf(std::int64_t ticks) { return CivilOfDay(ticks / DateTime::TicksPerDay); }

// Joins checked calendar fields into ticks. fractionTicks is not checked, so callers must keep it
// below one second.
std::optional<DateTime> Compose(int year, int month, int day, int hour, int minute, int second,
                                std::int64_t fractionTicks, DateTimeKind kind) {
    // DaysInMonth gives 0 for a year or month out of range, so this refuses those too, before
    // DayNumberOf sees them.
    if (day < 1 || day > DateTime::DaysInMonth(year, month)) return std::nullopt;
    // A second of 60 is refused as well: ticks have no room for leap seconds.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    const std::int64_t ticks = DayNumberOf(year, month, day) * DateTime::TicksPerDay + hour * TicksPerHour +
                               minute * TicksPerMinute + second * DateTime::TicksPerSecond + fractionTicks;
    return DateTime(ticks, kind);
}

// Exact for any tick count, where a plain conversion to double would round away microseconds.
double SecondsOf(std::int64_t ticks) {
    return static_cast<double>(ticks / DateTime::TicksPerSecond) +
           static_cast<double>(ticks % DateTime::TicksPerSecond) / static_cast<double>(DateTime::TicksPerSecond);
}

// llround has no defined result outside the 64-bit range, so huge and infinite values are cut to
// MaxTicks or its negative first. NaN slips past both comparisons, so callers must filter it out.
std::int64_t SecondsToTicks(double seconds) {
    const double ticks = seconds * static_cast<double>(DateTime::TicksPerSecond);
    if (ticks >= static_cast<double>(DateTime::MaxTicks)) return DateTime::MaxTicks;
    if (ticks <= -static_cast<double>(DateTime::MaxTicks)) return -DateTime::MaxTicks;
    return std::llround(ticks);
}

// Whole seconds since 1970 on the value's own clock, rounded down.
std::int64_t UnixWholeSeconds(std::int64_t ticks) {
    const std::int64_t t = ticks - DateTime::UnixEpochTicks;
    // Integer division truncates toward zero, so a negative remainder takes one more off: one tick
    // before 1970 gives 0 - 1 = -1.
    return t / DateTime::TicksPerSecond - (t % DateTime::TicksPerSecond < 0 ? 1 : 0);
}

// Reads a fixed-shape text left to right; any mismatch fails the whole parse.
struct TextReader {
    std::string_view rest;

    // Consumes the digits only if all of them match; after a failure, value may hold part of a
    // number.
    bool Digits(int count, int& value) {
        if (rest.size() < static_cast<std::size_t>(count)) return false;
        value = 0;
        for (int i = 0; i < count; ++i) {
            const char c = rest[static_cast<std::size_t>(i)];
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        rest.remove_prefix(static_cast<std::size_t>(count));
        return true;
    }
    // A mismatch consumes nothing, which lets ParseIso8601 try one optional character after
    // another.
    bool Literal(char c) {
        if (rest.empty() || rest.front() != c) return false;
        rest.remove_prefix(1);
        return true;
    }
    // One to seven digits of a second, as ticks.
    bool Fraction(std::int64_t& ticks) {
        int count = 0;
        ticks = 0;
        while (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') {
            if (++count > 7) return false;
            ticks = ticks * 10 + (rest.front() - '0');
            rest.remove_prefix(1);
        }
        // Pads to seven places, because a tick is a ten-millionth of a second: ".5" reads as 5 and
        // becomes 5,000,000.
        for (int i = count; i < 7; ++i) ticks *= 10;
        return count > 0;
    }
    [[nodiscard]] bool AtEnd() const { return rest.empty(); }
};

}  // namespace

bool DateTime::IsLeapYear(int year) noexcept { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) noexcept {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
    // An hour, minute or second out of range gives MinValue too, and its kind is unspecified
    // whatever kind was asked for.
    return Compose(year, month, day, hour, minute, second, 0, kind).value_or(MinValue());
}

DateTime DateTime::FromUnixSeconds(double seconds, DateTimeKind kind) {
    // NaN gives the earliest moment, while infinities saturate at either end through AddSeconds.
    if (std::isnan(seconds)) return DateTime(0, kind);
    return DateTime(UnixEpochTicks, kind).AddSeconds(seconds);
}

int DateTime::Year() const { return CivilOf(ticks).year; }
int DateTime::Month() const { return CivilOf(ticks).month; }
int DateTime::Day() const { return CivilOf(ticks).day; }
// The time fields take the remainder within the next larger unit and divide it by their own.
int DateTime::Hour() const { return static_cast<int>(ticks % TicksPerDay / TicksPerHour); }
int DateTime::Minute() const { return static_cast<int>(ticks % TicksPerHour / TicksPerMinute); }
int DateTime::Second() const { return static_cast<int>(ticks % TicksPerMinute / TicksPerSecond); }
int DateTime::Millisecond() const { return static_cast<int>(ticks % TicksPerSecond / 10'000); }
int DateTime::DayOfWeek() const { return static_cast<int>((ticks / TicksPerDay + 1) % 7); }  // 0001-01-01 was a Monday
DateTime DateTime::Date() const { return DateTime(ticks - ticks % TicksPerDay, kind); }
double DateTime::UnixSeconds() const { return SecondsOf(ticks - UnixEpochTicks); }

DateTime DateTime::AddSeconds(double seconds) const {
    if (std::isnan(seconds)) return *this;
    return AddTicks(SecondsToTicks(seconds));
}

DateTime DateTime::AddTicks(std::int64_t delta) const {
    // With ticks in 0..MaxTicks and delta clamped to ±MaxTicks the sum cannot overflow;
    // the constructor then saturates it.
    return DateTime(ticks + std::clamp(delta, -MaxTicks, MaxTicks), kind);
}

// Kinds are neither compared nor converted, so the result is elapsed time only if both values are
// on the same clock.
double DateTime::SecondsSince(const DateTime& other) const { return SecondsOf(ticks - other.ticks); }

// An unspecified value counts as local here and as UTC in ToLocalTime, as .NET treats it.
DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) return *this;
    // The lookup uses whole seconds, but the shift is made on the ticks, so the fraction survives.
    // With an offset of 7,200 s, 12:00 local becomes 10:00 UTC.
    const std::int64_t offset = LocalZone::OffsetAtLocal(UnixWholeSeconds(ticks));
    return DateTime(ticks - offset * TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    // A value that is already local must not be shifted a second time.
    if (kind == DateTimeKind::Local) return *this;
    const std::int64_t offset = LocalZone::OffsetAtUtc(UnixWholeSeconds(ticks));
    return DateTime(ticks + offset * TicksPerSecond, DateTimeKind::Local);
}

std::string DateTime::ToShortText() const {
    const Civil c = CivilOf(ticks);
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}", c.month, c.day, c.year, Hour(), Minute());
}

std::string DateTime::ToLongText() const { return fmt::format("{}:{:02}", ToShortText(), Second()); }

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format) {
    // Just these two format strings are understood; another one gives nullopt even if the text
    // would fit it.
    const bool withSeconds = format == "MM/dd/yyyy HH:mm:ss";
    if (!withSeconds && format != "MM/dd/yyyy HH:mm") return std::nullopt;
    TextReader in{text};
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!(in.Digits(2, month) && in.Literal('/') && in.Digits(2, day) && in.Literal('/') && in.Digits(4, year) &&
          in.Literal(' ') && in.Digits(2, hour) && in.Literal(':') && in.Digits(2, minute)))
        return std::nullopt;
    if (withSeconds && !(in.Literal(':') && in.Digits(2, second))) return std::nullopt;
    if (!in.AtEnd()) return std::nullopt;
    return Compose(year, month, day, hour, minute, second, 0, DateTimeKind::Unspecified);
}

std::string DateTime::ToIso8601() const {
    // Old local mean times have offsets in seconds (Berlin +00:53:28), some past 14 hours. The text
    // shows an offset the reader takes, with the wall time moved to match: it is still this moment.
    DateTime shown = *this;
    std::int64_t shownOffset = 0;
    if (kind == DateTimeKind::Local) {
        const std::int64_t offset = LocalZone::OffsetAtLocal(UnixWholeSeconds(ticks));
        // Cuts toward zero to whole minutes: 3,208 s becomes 3,180, shown as +00:53, and the wall
        // time moves back 28 s.
        shownOffset = std::clamp<std::int64_t>(offset / 60 * 60, -14 * 3600, 14 * 3600);
        shown = AddTicks((shownOffset - offset) * TicksPerSecond);
    }
    const Civil c = CivilOf(shown.ticks);
    std::string out = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", c.year, c.month, c.day, shown.Hour(),
                                  shown.Minute(), shown.Second());
    if (const std::int64_t fraction = shown.ticks % TicksPerSecond; fraction != 0) {
        // Padding to seven digits keeps the leading zeros, so 50 ticks give 0000050 and then
        // 000005 once the trailing zeros are cut.
        std::string digits = fmt::format("{:07}", fraction);
        digits.erase(digits.find_last_not_of('0') + 1);
        out += '.' + digits;
    }
    if (kind == DateTimeKind::Utc) {
        out += 'Z';
    } else if (kind == DateTimeKind::Local) {
        const std::int64_t minutes = std::abs(shownOffset) / 60;
        out += fmt::format("{}{:02}:{:02}", shownOffset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    }
    return out;
}

// Reads the fixed part, then an optional fraction, and lets the remainder decide the kind: nothing
// leaves it unspecified, Z makes it UTC, and an offset leads to local time.
std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    TextReader in{text};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!(in.Digits(4, year) && in.Literal('-') && in.Digits(2, month) && in.Literal('-') && in.Digits(2, day) &&
          in.Literal('T') && in.Digits(2, hour) && in.Literal(':') && in.Digits(2, minute) && in.Literal(':') &&
          in.Digits(2, second)))
        return std::nullopt;
    std::int64_t fraction = 0;
    if (in.Literal('.') && !in.Fraction(fraction)) return std::nullopt;
    const auto wall = Compose(year, month, day, hour, minute, second, fraction, DateTimeKind::Unspecified);
    if (!wall) return std::nullopt;
    if (in.AtEnd()) return wall;
    if (in.Literal('Z')) return in.AtEnd() ? std::optional(wall->WithKind(DateTimeKind::Utc)) : std::nullopt;

    const bool ahead = in.Literal('+');
    if (!ahead && !in.Literal('-')) return std::nullopt;
    int offsetHours = 0, offsetMinutes = 0;
    if (!(in.Digits(2, offsetHours) && in.Literal(':') && in.Digits(2, offsetMinutes) && in.AtEnd()))
        return std::nullopt;
    // The same 14-hour limit that ToIso8601 keeps to when writing: 14:00 passes and 14:01 fails.
    if (offsetMinutes > 59 || offsetHours * 60 + offsetMinutes > 14 * 60) return std::nullopt;
    // Subtracted to reach UTC, so 10:00 at +02:00 is 08:00 UTC; a minus sign makes it an addition.
    const std::int64_t offset = (offsetHours * TicksPerHour + offsetMinutes * TicksPerMinute) * (ahead ? 1 : -1);
    // A moment with an offset lands on this machine's local clock.
    return DateTime(wall->Ticks() - offset, DateTimeKind::Utc).ToLocalTime();
}

std::ostream& operator<<(std::ostream& os, const DateTime& t) { return os << t.ToIso8601(); }

}  // namespace engine
