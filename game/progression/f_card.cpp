/*
 * Raises a card's base to the power of its level and maps a rarity to its printable name.
 */
#include "game/progression/f_card.h"

#include <cmath>

namespace Tolvar {

// Level 0 gives 1 whatever the base; a base of 1.5 at level 2 gives 2.25.
float FCard::CoefByLevel(std::int32_t Lvl) const { return std::pow(BaseCoef, static_cast<float>(Lvl)); }

const char* RarityName(FCard::ERarity Rarity) {
    switch (Rarity) {
        case FCard::ERarity::COMMON: return "COMMON";
        case FCard::ERarity::UNCOMMON: return "UNCOMMON";
        case FCard::ERarity::RARE: return "RARE";
        case FCard::ERarity::LEGENDARY: return "LEGENDARY";
    }
    return "COMMON";
}

}  // namespace Tolvar
