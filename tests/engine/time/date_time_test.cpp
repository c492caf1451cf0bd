/*
 * Checks the date type from its calendar arithmetic through its text forms to zone conversion and
 * saturation. A value is a count of 100 ns ticks from the start of year 1 plus a kind: UTC, local
 * or unspecified. Equality compares the ticks and ignores the kind, so tests check the kind
 * separately where it matters. Out-of-range arithmetic stops at the nearest end, impossible parts
 * give the minimum value, and text that does not parse gives an empty optional. Zone tests set the
 * process time zone for a scope, so results do not depend on the machine.
 */
#include "engine/time/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "support/scoped_time_zone.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

// ParseExact is tested with just these two patterns as valid formats; another pattern, or one of
// these with a trailing space, gives no value.
constexpr const char* Short = "MM/dd/yyyy HH:mm";
constexpr const char* Long = "MM/dd/yyyy HH:mm:ss";
// Central European rules written out, so the tests need no zone database on the machine.
constexpr const char* Berlin = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* MinusThree = "UTC+3";  // POSIX signs run west: three hours behind UTC

using testsupport::ScopedTimeZone;

// Shortens the tables below; the kind stays unspecified unless a test needs one.
DateTime At(int y, int mo, int d, int h, int mi, int s = 0, DateTimeKind kind = DateTimeKind::Unspecified) {
    return DateTime::FromParts(y, mo, d, h, mi, s, kind);
}

TEST(DateTimeCalendar, KnownMomentsAndTheEnds) {
    EXPECT_EQ(At(1970, 1, 1, 0, 0).Ticks(), DateTime::UnixEpochTicks);
    // The last representable moment is one tick before year 10000, so a full second less one tick
    // is added to 23:59:59.
    EXPECT_EQ(At(9999, 12, 31, 23, 59, 59).AddTicks(DateTime::TicksPerSecond - 1), DateTime::MaxValue());
    EXPECT_EQ(At(1, 1, 1, 0, 0), DateTime::MinValue());
    const DateTime leap = At(2024, 2, 29, 23, 59, 58);
    EXPECT_EQ(leap.Year(), 2024);
    EXPECT_EQ(leap.Month(), 2);
    EXPECT_EQ(leap.Day(), 29);
    EXPECT_EQ(leap.Hour(), 23);
    EXPECT_EQ(leap.Minute(), 59);
    EXPECT_EQ(leap.Second(), 58);
    // Days count from Sunday as 0, so Thursday is 4 and the Monday that opens year 1 is 1.
    EXPECT_EQ(leap.DayOfWeek(), 4);  // a Thursday
    EXPECT_EQ(At(1970, 1, 1, 0, 0).DayOfWeek(), 4);
    EXPECT_EQ(DateTime::MinValue().DayOfWeek(), 1);
    EXPECT_EQ(leap.Date(), At(2024, 2, 29, 0, 0));
    // The digits group oddly: this is 12,345,678 ticks, or 1.2345678 seconds. From 58 seconds that
    // gives 59.2345678, whose millisecond part is 234, cut off and not rounded.
    EXPECT_EQ(leap.AddTicks(1'234'5678).Millisecond(), 234);
}

TEST(DateTimeCalendar, EveryMonthEndIsFollowedByTheNextMonthsFirstDay) {
    // Walks the whole supported range, so each leap rule is met, including the century years.
    // Building a month's last day and reading it back checks both directions of the conversion.
    for (int year = 1; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const int last = DateTime::DaysInMonth(year, month);
            const DateTime end = At(year, month, last, 0, 0);
            ASSERT_EQ(end.Year(), year);
            ASSERT_EQ(end.Month(), month);
            ASSERT_EQ(end.Day(), last);
            // December 9999 has no next month that can be represented.
            if (year == 9999 && month == 12) continue;
            const DateTime next = month == 12 ? At(year + 1, 1, 1, 0, 0) : At(year, month + 1, 1, 0, 0);
            ASSERT_EQ(next.Ticks() - end.Ticks(), DateTime::TicksPerDay) << year << "-" << month;
        }
    }
}

TEST(DateTimeCalendar, ImpossiblePartsGiveMinValue) {
    // The year 1900 is divisible by 100 but not by 400, so it has no 29 February, while 2000 does,
    // as checked after the loop. The other rows put one part just outside its range.
    const int cases[][6] = {
        {2023, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2024, 4, 31, 0, 0, 0}, {2024, 13, 1, 0, 0, 0},
        {2024, 0, 1, 0, 0, 0},  {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0}, {2024, 1, 1, 24, 0, 0},
        {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60}, {2024, 1, 1, -1, 0, 0}, {2024, 1, 0, 0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateTime::FromParts(c[0], c[1], c[2], c[3], c[4], c[5]), DateTime::MinValue()) << c[0] << "-" << c[1];
    EXPECT_EQ(At(2000, 2, 29, 0, 0).Day(), 29);
}

TEST(DateTimeText, InvariantFormsParseStrictlyAndRoundTrip) {
    struct Case {
        const char* text;
        const char* format;
        // Empty means that the text must be refused.
        std::optional<DateTime> parsed;
    };
    const Case cases[] = {
        {"03/01/2024 10:05", Short, At(2024, 3, 1, 10, 5)},
        {"12/31/9999 23:59:59", Long, At(9999, 12, 31, 23, 59, 59)},
        {"02/29/2024 00:00", Short, At(2024, 2, 29, 0, 0)},
        {"02/29/2000 00:00:07", Long, At(2000, 2, 29, 0, 0, 7)},
        {"01/01/0001 00:00", Short, DateTime::MinValue()},
        {"02/30/2024 10:00", Short, std::nullopt},
        {"02/29/2023 10:00", Short, std::nullopt},
        {"02/29/1900 10:00", Short, std::nullopt},
        {"13/01/2024 10:00", Short, std::nullopt},
        {"00/01/2024 10:00", Short, std::nullopt},
        {"01/01/0000 10:00", Short, std::nullopt},
        {"03/01/2024 24:00", Short, std::nullopt},
        {"03/01/2024 10:60", Short, std::nullopt},
        {"03/01/2024 10:00:60", Long, std::nullopt},
        {" 03/01/2024 10:00", Short, std::nullopt},
        {"03/01/2024 10:00 ", Short, std::nullopt},
        {"1/01/2024 10:00", Short, std::nullopt},
        {"+3/01/2024 10:00", Short, std::nullopt},
        {"03-01-2024 10:00", Short, std::nullopt},
        {"03/01/2024T10:00", Short, std::nullopt},
        {"03/01/2024 10:00:00", Short, std::nullopt},  // the other pattern
        {"03/01/2024 10:00", Long, std::nullopt},
        {"", Short, std::nullopt},
        {"03/01/2024 10:00", "MM/dd/yyyy HH:mm ", std::nullopt},
        {"2024-03-01", "yyyy-MM-dd", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = DateTime::ParseExact(c.text, c.format);
        // Stops the test when one side has a value and the other does not, so both can be
        // dereferenced below.
        ASSERT_EQ(parsed.has_value(), c.parsed.has_value()) << '"' << c.text << "\" as " << c.format;
        if (!parsed) continue;
        EXPECT_EQ(*parsed, *c.parsed) << c.text;
        EXPECT_EQ(parsed->Kind(), DateTimeKind::Unspecified) << c.text;
        // Writing the value back must give the exact input. The format is turned into a string
        // first so that its text is compared, not two pointers.
        EXPECT_EQ(std::string(c.format) == Long ? parsed->ToLongText() : parsed->ToShortText(), c.text);
    }
}

TEST(DateTimeText, MinValueIsWrittenWithAFourDigitYearAndReadsBack) {
    EXPECT_EQ(DateTime::MinValue().ToShortText(), "01/01/0001 00:00");
    EXPECT_EQ(DateTime::MinValue().ToLongText(), "01/01/0001 00:00:00");
    // Year 1 needs its leading zeros here, since the strict parser would refuse a shorter year.
    EXPECT_EQ(DateTime::ParseExact(DateTime::MinValue().ToLongText(), Long), DateTime::MinValue());
    EXPECT_EQ(At(2024, 3, 1, 10, 5, 59).ToShortText(), "03/01/2024 10:05");  // seconds dropped, not rounded
}

TEST(DateTimeIso8601, WritesAndReadsEveryKind) {
    struct Case {
        const char* zone;
        const char* text;
        DateTime parsed;
        // Set where reading loses the original spelling: trailing zeros of a fraction are dropped,
        // and a foreign offset is replaced by the local one.
        const char* written;  // nullptr: written back as read
    };
    const DateTime tenUtc = At(2024, 3, 1, 10, 0, 0, DateTimeKind::Utc);
    const Case cases[] = {
        {Berlin, "2024-03-01T10:00:00Z", tenUtc, nullptr},
        {Berlin, "2024-03-01T10:00:00", At(2024, 3, 1, 10, 0), nullptr},
        {Berlin, "2024-03-01T10:00:00.1234567Z", tenUtc.AddTicks(1'234'567), nullptr},
        {Berlin, "2024-03-01T10:00:00.0000001", At(2024, 3, 1, 10, 0).AddTicks(1), nullptr},
        {Berlin, "2024-03-01T10:00:00.5Z", tenUtc.AddTicks(5'000'000), nullptr},
        {Berlin, "2024-03-01T10:00:00.1200000Z", tenUtc.AddTicks(1'200'000), "2024-03-01T10:00:00.12Z"},
        {Berlin, "2024-03-01T10:00:00.000Z", tenUtc, "2024-03-01T10:00:00Z"},
        {Berlin, "0001-01-01T00:00:00", DateTime::MinValue(), nullptr},
        {Berlin, "9999-12-31T23:59:59.9999999Z", DateTime::MaxValue().WithKind(DateTimeKind::Utc), nullptr},
        // An offset lands on the local clock, with the local offset written back.
        {Berlin, "2024-01-15T08:30:00+01:00", At(2024, 1, 15, 8, 30, 0, DateTimeKind::Local), nullptr},
        {Berlin, "2024-07-01T12:00:00+02:00", At(2024, 7, 1, 12, 0, 0, DateTimeKind::Local), nullptr},
        {Berlin, "2024-07-01T10:00:00-03:00", At(2024, 7, 1, 15, 0, 0, DateTimeKind::Local),
         "2024-07-01T15:00:00+02:00"},
        {MinusThree, "2024-01-15T12:00:00.25+00:00", At(2024, 1, 15, 9, 0, 0, DateTimeKind::Local).AddTicks(2'500'000),
         "2024-01-15T09:00:00.25-03:00"},
        {"XYZ+3:30", "2024-01-15T12:00:00Z", At(2024, 1, 15, 12, 0, 0, DateTimeKind::Utc), nullptr},
    };
    for (const auto& c : cases) {
        // Set before parsing and kept until the text is written, because both steps use the local
        // offset. For example, 10:00 at -03:00 is 13:00 UTC, which is 15:00 in Berlin's summer and
        // is written with +02:00.
        const ScopedTimeZone zone(c.zone);
        const auto parsed = DateTime::ParseIso8601(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        // Ticks and kind are compared separately because equality would not notice a wrong kind.
        EXPECT_EQ(parsed->Ticks(), c.parsed.Ticks()) << c.text;
        EXPECT_EQ(parsed->Kind(), c.parsed.Kind()) << c.text;
        EXPECT_EQ(parsed->ToIso8601(), c.written ? c.written : c.text);
    }
    // A POSIX zone of +3:30 lies west of UTC, so the written sign is reversed. The half hour
    // checks that the offset's minutes are written too.
    const ScopedTimeZone zone("XYZ+3:30");
    EXPECT_EQ(At(2024, 1, 15, 8, 30, 0, DateTimeKind::Local).ToIso8601(), "2024-01-15T08:30:00-03:30");
}

TEST(DateTimeIso8601, RejectsAnythingElse) {
    // Covers missing parts, stray characters at either end, a fraction with no digits or with
    // eight, impossible dates and times, malformed or too large offsets and a lower-case z.
    const char* cases[] = {
        "",
        "garbage",
        "2024-03-01",
        "2024-03-01T10:00",
        "2024-03-01 10:00:00Z",
        " 2024-03-01T10:00:00Z",
        "2024-03-01T10:00:00Z ",
        "2024-03-01T10:00:00Zjunk",
        "2024-03-01T10:00:00.Z",
        "2024-03-01T10:00:00.12345678Z",
        "2024-02-30T10:00:00Z",
        "2024-03-01T25:00:00Z",
        "0000-01-01T00:00:00",
        "2024-3-01T10:00:00Z",
        "2024-03-01T10:00:00+2:00",
        "2024-03-01T10:00:00+0200",
        "2024-03-01T10:00:00+15:00",
        "2024-03-01T10:00:00+01:60",
        "2024-03-01T10:00:00*01:00",
        "2024-03-01T10:00:00z",
    };
    for (const char* text : cases) EXPECT_FALSE(DateTime::ParseIso8601(text).has_value()) << '"' << text << '"';
}

TEST(DateTimeZone, ConvertsThroughTheProcessZoneIncludingTransitions) {
    const ScopedTimeZone zone(Berlin);
    using K = DateTimeKind;
    // Summer time adds two hours, so 10:00 UTC is 12:00; the January cases below differ by one
    // hour.
    EXPECT_EQ(At(2024, 7, 1, 10, 0, 0, K::Utc).ToLocalTime(), At(2024, 7, 1, 12, 0));
    EXPECT_EQ(At(2024, 7, 1, 10, 0, 0, K::Utc).ToLocalTime().Kind(), K::Local);
    EXPECT_EQ(At(2024, 1, 1, 10, 0, 0, K::Local).ToUniversalTime(), At(2024, 1, 1, 9, 0));
    EXPECT_EQ(At(2024, 1, 1, 10, 0, 0, K::Local).ToUniversalTime().Kind(), K::Utc);
    // Unspecified reads as UTC when made local and as local when made UTC.
    EXPECT_EQ(At(2024, 1, 1, 10, 0).ToLocalTime(), At(2024, 1, 1, 11, 0));
    // The same unspecified 10:00 goes to 11:00 or to 09:00 depending on the direction, so
    // converting it there and back does not start from a neutral value.
    EXPECT_EQ(At(2024, 1, 1, 10, 0).ToUniversalTime(), At(2024, 1, 1, 9, 0));
    // Already of the asked kind: unchanged.
    EXPECT_EQ(At(2024, 1, 1, 10, 0, 0, K::Utc).ToUniversalTime(), At(2024, 1, 1, 10, 0));
    // The repeated hour reads as standard time; the skipped hour takes the standard offset.
    EXPECT_EQ(At(2024, 10, 27, 2, 30, 0, K::Local).ToUniversalTime(), At(2024, 10, 27, 1, 30));
    EXPECT_EQ(At(2024, 3, 31, 2, 30, 0, K::Local).ToUniversalTime(), At(2024, 3, 31, 1, 30));
    // One second apart across the spring change: 00:59:59 UTC is still 01:59:59 local, and
    // 01:00:00 UTC is already 03:00.
    EXPECT_EQ(At(2024, 3, 31, 0, 59, 59, K::Utc).ToLocalTime(), At(2024, 3, 31, 1, 59, 59));
    EXPECT_EQ(At(2024, 3, 31, 1, 0, 0, K::Utc).ToLocalTime(), At(2024, 3, 31, 3, 0));
    // Years far outside a 32-bit time_t still follow the zone, and the ends saturate.
    EXPECT_EQ(At(1, 1, 2, 0, 30, 0, K::Local).ToUniversalTime(), At(1, 1, 1, 23, 30));
    EXPECT_EQ(At(9999, 7, 1, 0, 0, 0, K::Utc).ToLocalTime(), At(9999, 7, 1, 2, 0));
    // Berlin is ahead of UTC, so going to UTC would fall before year 1 and going to local time
    // would pass the end of year 9999. Both stay at the end they started from.
    EXPECT_EQ(DateTime::MinValue().WithKind(K::Local).ToUniversalTime(), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().WithKind(K::Utc).ToLocalTime(), DateTime::MaxValue());
}

TEST(DateTimeArithmetic, SaturatesAtBothEnds) {
    const DateTime mid = At(2024, 2, 28, 12, 0, 0, DateTimeKind::Utc);
    // Added to or taken from a date in 2024, these limits would leave the range of valid dates,
    // and the positive one would also overflow a 64-bit sum.
    constexpr auto big = std::numeric_limits<std::int64_t>::max();
    constexpr auto small = std::numeric_limits<std::int64_t>::min();
    struct Case {
        DateTime from;
        double seconds;
        DateTime expected;
    };
    // Infinity behaves like a huge number and saturates, while NaN leaves the date as it was. The
    // row of 86,400 seconds is one day and lands on the leap day.
    const Case cases[] = {
        {DateTime::MaxValue(), 1, DateTime::MaxValue()},
        {DateTime::MinValue(), -1, DateTime::MinValue()},
        {mid, 1e300, DateTime::MaxValue()},
        {mid, -1e300, DateTime::MinValue()},
        {mid, std::numeric_limits<double>::infinity(), DateTime::MaxValue()},
        {mid, std::nan(""), mid},
        {mid, 86'400, At(2024, 2, 29, 12, 0)},
        {mid, 0.00000006, mid.AddTicks(1)},  // to the nearest tick, not towards zero
    };
    for (const auto& c : cases) {
        const DateTime got = c.from.AddSeconds(c.seconds);
        EXPECT_EQ(got, c.expected) << c.seconds;
        // The kind must survive even when the result was cut off at an end.
        EXPECT_EQ(got.Kind(), c.from.Kind()) << c.seconds;
    }
    EXPECT_EQ(mid.AddTicks(big), DateTime::MaxValue());
    EXPECT_EQ(mid.AddTicks(small), DateTime::MinValue());
    // The constructor clamps a raw tick count in the same way as the arithmetic does.
    EXPECT_EQ(DateTime(big), DateTime::MaxValue());
    EXPECT_EQ(DateTime(-5), DateTime::MinValue());
    // Two days from 28 February reach 1 March because 2024 has a 29th.
    EXPECT_EQ(mid.AddDays(2), At(2024, 3, 1, 12, 0));
}

TEST(DateTimeArithmetic, SecondsSinceAndUnixSecondsKeepEveryTick) {
    const DateTime late = At(9999, 12, 31, 0, 0);
    // Ticks this late are about 3.2e18, beyond the 2^53 up to which a double holds every integer.
    // Converting each side before subtracting would lose the single tick, so the difference has to
    // be taken in integers.
    EXPECT_DOUBLE_EQ(late.AddTicks(1).SecondsSince(late), 1e-7);
    EXPECT_DOUBLE_EQ(At(2024, 1, 1, 0, 0).SecondsSince(At(2024, 1, 1, 0, 1, 30)), -90.0);
    // The whole range is 315,537,897,600 seconds less one tick, and the sign follows the order of
    // the two dates.
    EXPECT_DOUBLE_EQ(DateTime::MaxValue().SecondsSince(DateTime::MinValue()), 315'537'897'599.9999999);
    EXPECT_DOUBLE_EQ(DateTime::MinValue().SecondsSince(DateTime::MaxValue()), -315'537'897'599.9999999);

    EXPECT_EQ(DateTime::FromUnixSeconds(0), At(1970, 1, 1, 0, 0));
    EXPECT_EQ(DateTime::FromUnixSeconds(0).Kind(), DateTimeKind::Utc);
    // A quarter second is exact in binary, so the round trip should not blur it.
    EXPECT_DOUBLE_EQ(DateTime::FromUnixSeconds(1'700'000'000.25).UnixSeconds(), 1'700'000'000.25);
    // Moments before 1970 count down from zero.
    EXPECT_DOUBLE_EQ(At(1969, 12, 31, 23, 59, 59).UnixSeconds(), -1.0);
    EXPECT_EQ(DateTime::FromUnixSeconds(-1e20), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromUnixSeconds(1e20), DateTime::MaxValue());
    // There is no date to keep here, so NaN gives the minimum value, unlike in AddSeconds, where
    // the date stays unchanged.
    EXPECT_EQ(DateTime::FromUnixSeconds(std::nan("")), DateTime::MinValue());
}

}  // namespace
