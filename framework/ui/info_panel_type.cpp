/*
 * Maps each toast kind to its text id through explicit cases, so a new kind needs its own case
 * here.
 */
#include "framework/ui/info_panel_type.h"

namespace ZarnPlugin {

std::string InfoPanelTypeSid(InfoPanelType Type) {
    switch (Type) {
        case InfoPanelType::NO_ADS: return "SID_NO_ADS";
        case InfoPanelType::ADSFREE: return "SID_ADSFREE";
        case InfoPanelType::NO_INTERNET: return "SID_NO_INTERNET";
        case InfoPanelType::COMING_SOON: return "SID_COMING_SOON";
        case InfoPanelType::ERROR: return "SID_ERROR";
        case InfoPanelType::NO_LEVELS: return "SID_NO_LEVELS";
        case InfoPanelType::NO_RES: return "SID_NO_RES";
    }
    // Reached only by values outside the enum's list: 9 gives "SID_9".
    return "SID_" + std::to_string(static_cast<std::int32_t>(Type));
}

}  // namespace ZarnPlugin
