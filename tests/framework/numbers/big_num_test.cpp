/*
 * Checks the arithmetic and the text form of BigNum. ApplyCoef scales an amount of any size
 * through a whole number of hundredths, and the tables walk its rounding, its truncation and the
 * range beyond which it refuses.
 */
#include "framework/numbers/big_num.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/log.h"

namespace {

using ZarnPlugin::BigNum;

TEST(BigNum, ApplyCoefCountsHundredthsAndTruncates) {
    struct Case {
        // Text, because some of the amounts are too large for an integer literal.
        const char* amount;
        float coef;
        const char* expected;
    };
    const Case cases[] = {
        {"1000", 1.15f, "1150"},
        {"1000", 0.125f, "120"},   // 12.5 hundredths go to the even 12
        {"1000", 0.375f, "380"},   // 37.5 go to the even 38
        {"1000", 1.005f, "1000"},  // 1.005f × 100 is exactly 100.5 in single precision: 100
        {"199", 0.5f, "99"},
        {"-199", 0.5f, "-99"},     // truncated toward zero, not floored
        {"1000000000000000000000000000000", 1.5f, "1500000000000000000000000000000"},
        {"123456789", 0.004f, "0"},
        {"-7", 1.0f, "-7"},        // exactly 1: untouched
        {"1000", 0.0f, "0"},
        {"1000", -0.5f, "-500"},
        {"3", 2.0f, "6"},
        {"1267650600228229401496703205376", 0.01f, "12676506002282294014967032053"},
    };
    for (const auto& c : cases) {
        BigNum num{"SOFT", mpz_class(c.amount)};
        num.ApplyCoef(c.coef);
        EXPECT_EQ(num.Amount.get_str(), c.expected) << c.amount << " x " << c.coef;
        EXPECT_EQ(num.UID, "SOFT");
    }
}

TEST(BigNum, ApplyCoefOutsideIntRangeLeavesAmountAndLogs) {
    // 21474836 × 100 rounds up to 2^31 in single precision, one past the range.
    const float cases[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 3e7f,
                           -3e7f, 21474836.0f};
    // The amount has to survive a refusal unchanged. 3e7 × 100 is 3 × 10^9, above the int limit of
    // 2147483647.
    for (const float coef : cases) {
        engine::LogCapture capture;
        BigNum num{"SOFT", 1000};
        num.ApplyCoef(coef);
        EXPECT_EQ(num.Amount, 1000) << coef;
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1) << coef;
    }
    BigNum edge{"SOFT", 100};
    edge.ApplyCoef(1e7f);  // 10^9 hundredths still fit
    EXPECT_EQ(edge.Amount, 1000000000);
}

TEST(BigNum, DefaultsAndText) {
    const BigNum fresh;
    EXPECT_EQ(fresh.UID, "None");
    EXPECT_EQ(fresh.Amount, 0);
    EXPECT_EQ(fresh.ToString(), "BigNum [ None , 0 ]");
    // The extra parentheses keep the macro from splitting the braced initializer at its comma.
    EXPECT_EQ((BigNum{"SOFT", mpz_class("-1267650600228229401496703205376")}.ToString()),
              "BigNum [ SOFT , -1267650600228229401496703205376 ]");
}

}  // namespace
