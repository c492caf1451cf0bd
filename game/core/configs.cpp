/*
 * Chooses between the level's settings and a function static, which stays valid after the level's
 * holder is gone.
 */
#include "game/core/configs.h"

#include "game/core/general_config_so.h"

namespace Tolvar {

const GeneralConfigSO& Configs::GeneralOrDefaults() {
    static const GeneralConfigSO defaults;
    if (!Exist() || !I().General) return defaults;
    return *I().General;
}

}  // namespace Tolvar
