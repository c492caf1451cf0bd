#pragma once
// InfoPanelType: the kinds of information toast. A toast given no text of its own shows the id
// "SID_" followed by the member's name.

#include <cstdint>
#include <string>

namespace ZarnPlugin {

enum class InfoPanelType : std::int32_t {
    NO_ADS = 0,
    ADSFREE = 1,
    NO_INTERNET = 2,
    COMING_SOON = 3,
    ERROR = 4,
    NO_LEVELS = 5,
    NO_RES = 6,
};

// "SID_NO_ADS" and so on; "SID_" with the number for a value outside the list.
[[nodiscard]] std::string InfoPanelTypeSid(InfoPanelType Type);

}  // namespace ZarnPlugin
