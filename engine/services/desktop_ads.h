#pragma once
// The desktop stand-in of the advertising mediation SDK, for a run in a window. A rewarded
// advertisement "loads" after a moment (or fails to, by the fill rate), and showing it covers
// the screen with an "advertisement" on a canvas above everything: a countdown, at whose end
// the reward is received, and a close button. Its behaviour is set in the settings:
//   ads_fill_rate         share of loads that fill, 0..1 (default 1)
//   ads_fail_to_display   every showing fails to display (default false)
//   ads_countdown_seconds seconds until the reward (default 5)
//   ads_load_seconds      seconds a load takes (default 1)

#include <memory>

#include "engine/services/ad_mediation.h"

namespace engine::services {

[[nodiscard]] std::unique_ptr<IAdMediation> MakeDesktopAdMediation();

}  // namespace engine::services
