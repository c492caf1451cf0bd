#pragma once
// Coefficients: the running level's named multipliers (cards, boosts, the forge). A missing id
// reads as 1, so a part that never wrote its coefficient changes nothing.

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/ordered_map.h"

namespace Tolvar {

class Coefficients {
public:
    ZarnPlugin::OrderedMap<float> Data;

    // False, and nothing stored, for an empty id.
    bool UpdateCoef(std::string_view UID, float NewValue);
    [[nodiscard]] float GetCoef(std::string_view UID) const;
    // Product in list order, from 1; a missing (null) or empty list gives 1.
    [[nodiscard]] float GetCummulativeCoef(const std::vector<std::string>* UIDs) const;
    [[nodiscard]] float GetCummulativeCoef(const std::vector<std::string>& UIDs) const;
};

}  // namespace Tolvar
