#pragma once
// One seedable random source for game draws. GUIDs come from the OS, never from here.

#include <cstdint>
#include <string>

namespace engine {

class Random {
public:
    static void InitState(std::uint64_t seed);
    // Upper bound excluded; Range(a, a) and an empty range give a.
    static int Range(int minInclusive, int maxExclusive);
    // Both ends included; the ends may come in either order.
    static float Range(float minInclusive, float maxInclusive);
    // In [0, 1], both ends included.
    static float value();
};

// A random GUID in the 36-character lower-case hyphenated form, from the OS random source.
std::string NewGuid();

}  // namespace engine
