#pragma once
// Calendar time as 100-ns ticks from 0001-01-01 00:00, with a kind (UTC, local or unspecified),
// and the invariant text forms the game stores.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00

    constexpr DateTime() = default;
    // Ticks outside MinValue..MaxValue saturate, so every value is a real calendar moment.
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks(ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks), kind(kind) {}
    // Calendar fields; an impossible date gives MinValue.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime FromUnixSeconds(double seconds, DateTimeKind kind = DateTimeKind::Utc);

    static constexpr DateTime MinValue() { return DateTime(0); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }

    static bool IsLeapYear(int year) noexcept;
    // 0 for a month or year outside the calendar.
    static int DaysInMonth(int year, int month) noexcept;

    [[nodiscard]] constexpr std::int64_t Ticks() const noexcept { return ticks; }
    [[nodiscard]] constexpr DateTimeKind Kind() const noexcept { return kind; }
    [[nodiscard]] int Year() const;
    [[nodiscard]] int Month() const;
    [[nodiscard]] int Day() const;
    [[nodiscard]] int Hour() const;
    [[nodiscard]] int Minute() const;
    [[nodiscard]] int Second() const;
    [[nodiscard]] int Millisecond() const;
    [[nodiscard]] int DayOfWeek() const;  // 0 = Sunday
    [[nodiscard]] DateTime Date() const;  // midnight of the same day, same kind
    [[nodiscard]] double UnixSeconds() const;

    // Saturating: the result stays within MinValue..MaxValue.
    [[nodiscard]] DateTime AddSeconds(double seconds) const;
    [[nodiscard]] DateTime AddTicks(std::int64_t delta) const;
    [[nodiscard]] DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
    // (this - other) in seconds.
    [[nodiscard]] double SecondsSince(const DateTime& other) const;

    // Conversion between UTC and local time through the process's time zone.
    [[nodiscard]] DateTime ToUniversalTime() const;
    [[nodiscard]] DateTime ToLocalTime() const;
    [[nodiscard]] DateTime WithKind(DateTimeKind k) const { return DateTime(ticks, k); }

    // "MM/dd/yyyy HH:mm" and "MM/dd/yyyy HH:mm:ss", invariant.
    [[nodiscard]] std::string ToShortText() const;
    [[nodiscard]] std::string ToLongText() const;
    // Strict: exact digits and separators, a real calendar date, no blanks. Kind unspecified.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format);

    // ISO 8601 round trip: "2024-03-01T10:00:00" (unspecified), with "Z" (UTC) or with the
    // local offset ("+02:00"); fraction digits only as needed, up to 7.
    [[nodiscard]] std::string ToIso8601() const;
    static std::optional<DateTime> ParseIso8601(std::string_view text);

    friend constexpr bool operator==(const DateTime& a, const DateTime& b) noexcept { return a.ticks == b.ticks; }
    friend constexpr auto operator<=>(const DateTime& a, const DateTime& b) noexcept { return a.ticks <=> b.ticks; }

    // Its ISO 8601 text, so that logs and test failures show the moment.
    friend std::ostream& operator<<(std::ostream& os, const DateTime& t);

private:
    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

}  // namespace engine
