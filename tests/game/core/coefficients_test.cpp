/*
 * Checks what Coefficients answers for ids it does not hold and how it multiplies a list of them.
 * An absent or empty id counts as 1, the neutral factor, so a list may name such ids without
 * changing the product.
 */
#include "game/core/coefficients.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Tolvar::Coefficients;

TEST(Coefficients, MissingAndEmptyIdsReadAsOneAndEmptyIdsAreRefused) {
    Coefficients coefs;
    EXPECT_EQ(coefs.GetCoef("Profit_Mine"), 1.f);
    EXPECT_EQ(coefs.GetCoef(""), 1.f);
    EXPECT_FALSE(coefs.UpdateCoef("", 3.f));
    EXPECT_EQ(coefs.Data.Count(), 0u);

    EXPECT_TRUE(coefs.UpdateCoef("Profit_Mine", 2.f));
    // The value is replaced, not multiplied into the old one, and the count stays at 1.
    EXPECT_TRUE(coefs.UpdateCoef("Profit_Mine", 2.5f));  // an existing id takes the new value
    EXPECT_EQ(coefs.GetCoef("Profit_Mine"), 2.5f);
    EXPECT_EQ(coefs.Data.Count(), 1u);
}

TEST(Coefficients, CumulativeIsTheProductInListOrder) {
    Coefficients coefs;
    coefs.UpdateCoef("a", 1.5f);
    coefs.UpdateCoef("b", 3.f);
    coefs.UpdateCoef("tiny", 1e-30f);
    coefs.UpdateCoef("huge", 1e30f);
    const std::vector<std::string> none;
    const std::vector<std::string> unknown{"x", "", "y"};
    // 1.5 × 1 × 3 × 1 = 4.5.
    const std::vector<std::string> ab{"a", "missing", "b", ""};
    EXPECT_EQ(coefs.GetCummulativeCoef(nullptr), 1.f);
    EXPECT_EQ(coefs.GetCummulativeCoef(none), 1.f);
    EXPECT_EQ(coefs.GetCummulativeCoef(unknown), 1.f);
    EXPECT_EQ(coefs.GetCummulativeCoef(&ab), 4.5f);
    // Order matters in float: 1e-30 × 1e30 is about 1, 1e30 × 1e30 first would be infinite.
    const std::vector<std::string> smallFirst{"tiny", "huge", "huge"};
    const std::vector<std::string> bigFirst{"huge", "huge", "tiny"};
    EXPECT_EQ(coefs.GetCummulativeCoef(smallFirst), (1.f * 1e-30f) * 1e30f * 1e30f);
    // The product is infinite after the second factor, and multiplying by 1e-30 cannot bring it
    // back.
    EXPECT_TRUE(std::isinf(coefs.GetCummulativeCoef(bigFirst)));
}

}  // namespace
