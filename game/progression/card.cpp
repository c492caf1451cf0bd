/*
 * Answers from the shared record, or with 1 and an empty id.
 */
#include "game/progression/card.h"

namespace Tolvar {

float Card::Coef() const { return Data ? Data->CoefByLevel(Lvl) : 1.0f; }

const std::string& Card::UID() const {
    static const std::string none;
    return Data ? Data->UID : none;
}

}  // namespace Tolvar
