/*
 * Draws numbers for the game from one process-wide Mersenne Twister and builds GUIDs straight from
 * the kernel's random bytes. InitState reseeds that shared engine, so the draws that follow repeat
 * for the same seed, while NewGuid is unaffected by it.
 */
#include "engine/random.h"

#include <sys/random.h>

#include <array>
#include <cstdio>
#include <random>

namespace engine {

namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}
}  // namespace

void Random::InitState(std::uint64_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<long long> dist(minInclusive, static_cast<long long>(maxExclusive) - 1);
    return static_cast<int>(dist(Engine()));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (!(minInclusive < maxInclusive)) {
        if (minInclusive == maxInclusive || !(maxInclusive < minInclusive)) return minInclusive;  // equal or NaN
        std::swap(minInclusive, maxInclusive);
    }
    return minInclusive + (maxInclusive - minInclusive) * value();
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    const auto bits = static_cast<std::uint32_t>(Engine()() >> 40);
    // A float holds each integer up to 2^24 exactly, so the largest draw, 16777215, divides to
    // exactly 1.
    return static_cast<float>(bits) / 16777215.0f;
}

std::string NewGuid() {
    std::array<unsigned char, 16> b{};
    std::size_t got = 0;
    while (got < b.size()) {
        const ssize_t n = getrandom(b.data() + got, b.size() - got, 0);
        // getrandom may deliver fewer bytes than asked or be interrupted, so the loop resumes
        // after the bytes already received.
        if (n > 0) got += static_cast<std::size_t>(n);
    }
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // variant 1
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

}  // namespace engine
