/*
 * Stores named multipliers in an ordered map, and builds the list products on the single read, so
 * the fallback to 1 is decided in GetCoef alone.
 */
#include "game/core/coefficients.h"

namespace Tolvar {

bool Coefficients::UpdateCoef(std::string_view UID, float NewValue) {
    if (UID.empty()) return false;
    Data.Set(UID, NewValue);
    return true;
}

float Coefficients::GetCoef(std::string_view UID) const {
    if (UID.empty()) return 1.0f;
    const float* value = Data.Find(UID);
    return value ? *value : 1.0f;
}

float Coefficients::GetCummulativeCoef(const std::vector<std::string>* UIDs) const {
    return UIDs ? GetCummulativeCoef(*UIDs) : 1.0f;
}

// Stored values 2 and 1.5 beside an unknown id give 2 * 1.5 * 1 = 3. An id listed twice multiplies
// twice.
float Coefficients::GetCummulativeCoef(const std::vector<std::string>& UIDs) const {
    float product = 1.0f;
    for (const std::string& UID : UIDs) product *= GetCoef(UID);
    return product;
}

}  // namespace Tolvar
