/*
 * Checks how a duration in seconds becomes text in each of the TimerFormat forms. The seconds are
 * first rounded to milliseconds and split by TimeSpan into days, hours, minutes and seconds, and
 * each form then chooses which parts to write. The unit postfixes are shared static state, so the
 * fixture sets them before each test and puts them back afterwards. The last test checks the split
 * on its own, without any formatting.
 */
#include "framework/time/timer_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using ZarnPlugin::TimerFormat;
using ZarnPlugin::TimeSpan;

struct Case {
    double seconds;
    const char* text;
};

class TimerFormatTest : public ::testing::Test {
protected:
    void SetUp() override { TimerFormat::SetTimePostfixes({"d", "h", "m", "s"}); }
    // Restores the shared postfixes even after a test that changed them, so that no later test
    // depends on the order in which they run.
    void TearDown() override { TimerFormat::SetTimePostfixes({"d", "h", "m", "s"}); }
};

TEST_F(TimerFormatTest, OneDigitTimeShowsTheLargestNonZeroUnit) {
    // Rounding comes before the choice of unit: 59.9996 becomes 60.000 and shows 1m, while 59.9994
    // stays at 59.999 and shows 59s. Smaller units are dropped, not rounded up, so 86399 is 23h.
    const Case cases[] = {
        {0, "0s"},         {3600, "1h"},       {86399, "23h"},  {59.9996, "1m"}, {59.9994, "59s"},
        {3 * 86400, "3d"}, {2 * 3600 + 300, "2h"}, {45, "45s"}, {0.9, "0s"},     {-5, "-5s"},
        {-3600, "-1h"},    {90061, "1d"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimerFormat::OneDigitTime(c.seconds), c.text) << c.seconds;
}

TEST_F(TimerFormatTest, ShortTimeWritesTwoUnitsOfTwoDigits) {
    // The pair starts at days if there are any, else at hours, else at minutes. Each part carries
    // its own sign, and the sign does not count towards the two digits: -65 is -01m -05s. Two
    // digits is a minimum, so 100 days are written in full.
    const Case cases[] = {
        {90061, "01d 01h"}, {3599, "59m 59s"}, {7.9, "00m 07s"},   {30, "00m 30s"},   {3900, "01h 05m"},
        {86400, "01d 00h"}, {0, "00m 00s"},    {-5, "00m -05s"},  {-65, "-01m -05s"}, {12 * 86400, "12d 00h"},
        {100 * 86400 + 3600, "100d 01h"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimerFormat::ShortTime(c.seconds), c.text) << c.seconds;
}

TEST_F(TimerFormatTest, ShortTimeZeroesFreeDropsLeadingZeros) {
    // The same pairs without padding. A part that is zero is still written, as in 1d 0h.
    const Case cases[] = {
        {3660, "1h 1m"}, {86400, "1d 0h"}, {7, "0m 7s"}, {3900, "1h 5m"}, {90061, "1d 1h"}, {0, "0m 0s"}, {-5, "0m -5s"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimerFormat::ShortTime_ZeroesFree(c.seconds), c.text) << c.seconds;
}

TEST_F(TimerFormatTest, LongTimeWritesHoursMinutesSecondsAndDaysWhenThereAreAny) {
    const Case cases[] = {
        {3725, "01h 02m 05s"}, {90061, "01d 01h 01m 01s"}, {0, "00h 00m 00s"}, {86400, "01d 00h 00m 00s"},
        {-5, "00h 00m -05s"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimerFormat::LongTime(c.seconds), c.text) << c.seconds;
}

TEST_F(TimerFormatTest, TimeWithoutLocaleJoinsTwoDigitFieldsWithColons) {
    // Hours appear only when they or the days are not zero: 65 gives 01:05, but a full day gives
    // 01:00:00:00 so that the position of each field stays clear.
    const Case cases[] = {
        {3725, "01:02:05"}, {65, "01:05"},        {90061, "01:01:01:01"}, {0, "00:00"},
        {7, "00:07"},       {86400, "01:00:00:00"}, {3600, "01:00:00"},   {-5, "00:-05"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimerFormat::TimeWithoutLocale(c.seconds), c.text) << c.seconds;
}

TEST_F(TimerFormatTest, PostfixesOfAnotherLanguageReachEveryFormButTheColonOne) {
    TimerFormat::SetTimePostfixes({"д", "ч", "м", "с"});
    EXPECT_EQ(TimerFormat::OneDigitTime(3600), "1ч");
    EXPECT_EQ(TimerFormat::ShortTime(90061), "01д 01ч");
    EXPECT_EQ(TimerFormat::ShortTime_ZeroesFree(3660), "1ч 1м");
    EXPECT_EQ(TimerFormat::LongTime(90061), "01д 01ч 01м 01с");
    EXPECT_EQ(TimerFormat::TimeWithoutLocale(90061), "01:01:01:01");
}

TEST_F(TimerFormatTest, ShortPostfixListsAreIgnoredAndLongOnesUseTheFirstFour) {
    // A list of fewer than four is refused as a whole, so the postfixes from SetUp are still in
    // use after both calls.
    TimerFormat::SetTimePostfixes({"x", "y", "z"});
    TimerFormat::SetTimePostfixes({});
    EXPECT_EQ(TimerFormat::ShortTime(90061), "01d 01h");
    // A postfix is written whole, whatever its length.
    TimerFormat::SetTimePostfixes({"days", "hrs", "min", "sec", "extra"});
    EXPECT_EQ(TimerFormat::ShortTime(90061), "01days 01hrs");
    EXPECT_EQ(TimerFormat::OneDigitTime(7), "7sec");
}

TEST_F(TimerFormatTest, ExplicitPostfixListsMayBeShortWithoutHarm) {
    const TimeSpan span = TimeSpan::FromSeconds(3725);
    // 3725 seconds are 1h 2m 5s. A unit whose postfix is missing from the given list is written
    // bare, without falling back to the shared postfixes, so an empty list leaves only the
    // numbers.
    EXPECT_EQ(TimerFormat::ShortTime(span, {"D", "H", "M", "S"}), "01H 02M");
    EXPECT_EQ(TimerFormat::ShortTime(span, {"D", "H"}), "01H 02");
    EXPECT_EQ(TimerFormat::LongTime(span, {}), "01 02 05");
}

// Not-a-number counts as zero, and anything too large is held at the widest span with its sign
// kept. The limit has to be applied before the value becomes an integer, since C++ leaves the
// conversion of an out-of-range double undefined.
TEST_F(TimerFormatTest, DurationsOutsideATimeSpanAreHeldAtItsLimits) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(TimerFormat::OneDigitTime(nan), "0s");
    EXPECT_EQ(TimerFormat::TimeWithoutLocale(nan), "00:00");
    // 10675199.02:48:05 is the widest span there is.
    EXPECT_EQ(TimerFormat::OneDigitTime(inf), "10675199d");
    EXPECT_EQ(TimerFormat::OneDigitTime(-inf), "-10675199d");
    EXPECT_EQ(TimerFormat::LongTime(1e300), "10675199d 02h 48m 05s");
    EXPECT_EQ(TimerFormat::TimeWithoutLocale(-1e300), "-10675199:-02:-48:-05");
    EXPECT_EQ(TimerFormat::ShortTime(std::numeric_limits<double>::max()), "10675199d 02h");
}

TEST(TimeSpan, SplitsAfterRoundingToMillisecondsHalfAwayFromZero) {
    struct Split {
        double seconds;
        TimeSpan parts;
    };
    // 59.9995 is half a millisecond short of a minute and rounds up to it, and -59.9995 mirrors
    // that. 86399.999 is already whole milliseconds, so it stays within the day. The half second
    // of 90061.5 belongs to none of the four parts.
    const Split cases[] = {
        {90061.5, {1, 1, 1, 1}},    {59.9995, {0, 0, 1, 0}}, {59.9994, {0, 0, 0, 59}},
        {-59.9995, {0, 0, -1, 0}}, {-90061, {-1, -1, -1, -1}}, {86399.999, {0, 23, 59, 59}},
    };
    for (const auto& c : cases) {
        const TimeSpan t = TimeSpan::FromSeconds(c.seconds);
        EXPECT_EQ(t.Days, c.parts.Days) << c.seconds;
        EXPECT_EQ(t.Hours, c.parts.Hours) << c.seconds;
        EXPECT_EQ(t.Minutes, c.parts.Minutes) << c.seconds;
        EXPECT_EQ(t.Seconds, c.parts.Seconds) << c.seconds;
    }
}

}  // namespace
