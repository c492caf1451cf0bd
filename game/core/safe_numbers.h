#pragma once
// Float-to-integer steps of the economy formulas. Authored coefficients and edited saves can push
// a float out of range or to NaN; these never convert such a value unchecked.

#include <cmath>
#include <cstdint>
#include <limits>

namespace Tolvar::SafeNumbers {

// NaN gives 0; values beyond the 32-bit range stop at its ends.
[[nodiscard]] inline std::int32_t ClampToInt32(double value) noexcept {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

// Nearest integer, ties to even, of a single-precision value.
[[nodiscard]] inline std::int32_t RoundToInt32(float value) noexcept {
    return ClampToInt32(static_cast<double>(std::nearbyint(value)));
}

[[nodiscard]] inline std::int32_t FloorToInt32(float value) noexcept {
    return ClampToInt32(static_cast<double>(std::floor(value)));
}

[[nodiscard]] inline std::int32_t SaturatingMul(std::int32_t a, std::int32_t b) noexcept {
    std::int32_t product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) != (b < 0) ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
}

}  // namespace Tolvar::SafeNumbers
