/*
 * Scales a big integer by a float coefficient using integer arithmetic, and formats it for logs.
 */
#include "framework/numbers/big_num.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/log.h"

namespace ZarnPlugin {

void BigNum::ApplyCoef(float Coef) {
    if (Coef == 1.0f) return;
    const float hundredths = Coef * 100.0f;  // single precision: 1.005f gives exactly 100.5, so 100
    const double rounded = std::nearbyint(static_cast<double>(hundredths));  // ties to even
    // NaN needs its own test because it compares false with both bounds.
    if (std::isnan(rounded) || rounded < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        engine::Debug::LogError("BigNum.ApplyCoef: coefficient out of range, amount left unchanged");
        return;
    }
    const auto C = static_cast<std::int32_t>(rounded);
    // Multiplying first keeps the fraction: 7 × 1.5 becomes 1050, then 10. A coefficient of 0.004
    // counts as 0 and clears the amount.
    Amount *= C;
    mpz_tdiv_q_ui(Amount.get_mpz_t(), Amount.get_mpz_t(), 100);  // toward zero: −199 × 0.5 is −99
}

std::string BigNum::ToString() const { return "BigNum [ " + UID + " , " + Amount.get_str() + " ]"; }

}  // namespace ZarnPlugin
