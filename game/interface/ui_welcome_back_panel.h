#pragma once
// UIWelcomeBackPanel: the scene's pop-up that reports what the automated mines earned while the
// player was away (already credited when it opens) and offers to double it for a rewarded
// advertisement.

#include <cstdint>

#include "engine/core/object.h"
#include "framework/numbers/big_num.h"
#include "game/interface/ui_level_panels.h"
#include "game/interface/ui_panel_pop_up.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Tolvar {

class UIWelcomeBackPanel final : public UIPanelPopUp, public IUIWelcomeBackPanel {
public:
    static constexpr const char* Placement = "double_offline_profit";

    engine::Ref<engine::Text> LevelNameText;
    engine::Ref<engine::Text> GoneForText;
    engine::Ref<engine::Text> IncomeText;
    engine::Ref<engine::Text> IncomeAmountText;
    engine::Ref<engine::Button> AdButton;
    engine::Ref<engine::Button> GetButton;
    engine::Ref<engine::GameObject> DoubledGO;
    ZarnPlugin::BigNum OffProfit;

    // Ignored while the panel is open, so the income shown is never replaced.
    void Init(const ZarnPlugin::BigNum& OfflineProfit, std::int32_t OfflineSec) override;
    void OnOkClick();
    void OnDoubleClick();
    void OnFinishAds(bool Success);
    void OnAdDismissed();
    void Unsubscribe();

    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace Tolvar
