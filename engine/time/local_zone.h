#pragma once
// The process's time zone (TZ), as offsets from UTC in whole seconds. Seconds here are Unix-style
// counts from 1970-01-01 00:00 on the UTC or the local wall clock.

#include <cstdint>

namespace engine {

struct LocalZone {
    // Offset in force at a UTC moment.
    static std::int64_t OffsetAtUtc(std::int64_t utcSeconds);
    // Offset to subtract from a local wall time to get UTC. A repeated hour reads as standard
    // time, and a skipped hour (which no UTC moment shows) takes the standard offset too.
    static std::int64_t OffsetAtLocal(std::int64_t localSeconds);
};

}  // namespace engine
