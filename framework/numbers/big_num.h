#pragma once
// BigNum: an arbitrary-precision signed amount tagged with an id ("SOFT" is the soft currency).

#include <gmpxx.h>

#include <string>

#include "framework/json/json_fields.h"

namespace ZarnPlugin {

struct BigNum {
    std::string UID = "None";
    mpz_class Amount;

    // Amount × Coef, with the coefficient counted to hundredths and the result truncated.
    void ApplyCoef(float Coef);

    [[nodiscard]] std::string ToString() const;
};

ZARN_FIELDS(BigNum, UID, Amount)

}  // namespace ZarnPlugin
