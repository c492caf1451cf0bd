#include "engine/time/local_zone.h"

#include <algorithm>
#include <ctime>
#include <limits>

namespace engine {

namespace {

struct ZoneRule {
    std::int64_t offset = 0;
    bool dst = false;
};

ZoneRule RuleAt(std::int64_t utcSeconds) {
    // Only years 1..9999 (with a day's margin) are asked for; clamping also keeps a 32-bit time_t
    // from wrapping, so far-off years get the zone's earliest or latest rule instead.
    constexpr std::int64_t first = -62'135'596'800 - 2 * 86'400;  // 0001-01-01
    constexpr std::int64_t last = 253'402'300'800 + 2 * 86'400;   // 10000-01-01
    const std::int64_t lo = std::max<std::int64_t>(first, std::numeric_limits<std::time_t>::min());
    const std::int64_t hi = std::min<std::int64_t>(last, std::numeric_limits<std::time_t>::max());
    const auto t = static_cast<std::time_t>(std::clamp(utcSeconds, lo, hi));
    std::tm local{};
    if (!localtime_r(&t, &local)) return {};
    return {local.tm_gmtoff, local.tm_isdst > 0};
}

}  // namespace

std::int64_t LocalZone::OffsetAtUtc(std::int64_t utcSeconds) {
    tzset();  // localtime_r alone may keep a TZ that the process has since changed
    return RuleAt(utcSeconds).offset;
}

std::int64_t LocalZone::OffsetAtLocal(std::int64_t localSeconds) {
    tzset();
    // The rules a day either side are the only candidates for one transition near this wall time.
    const ZoneRule before = RuleAt(localSeconds - 86'400);
    const ZoneRule after = RuleAt(localSeconds + 86'400);
    const auto fits = [&](const ZoneRule& r) { return RuleAt(localSeconds - r.offset).offset == r.offset; };
    const bool beforeFits = fits(before);
    const bool afterFits = fits(after);
    const ZoneRule& standard = before.dst ? after : before;
    if (beforeFits && afterFits) return before.offset == after.offset ? before.offset : standard.offset;
    if (beforeFits) return before.offset;
    if (afterFits) return after.offset;
    return standard.offset;
}

}  // namespace engine
