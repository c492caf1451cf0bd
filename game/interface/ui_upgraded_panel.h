#pragma once
// UIUpgradedPanel: the card's new level, shown full screen: the old bonus first, then, with a
// punch, the new one in green, and a hint to tap anywhere that fades in after a moment.

#include <memory>

#include "engine/core/math.h"
#include "engine/connection.h"
#include "engine/core/object.h"
#include "game/interface/ui_level_panels.h"
#include "game/interface/ui_panel_big.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Tolvar {

class Card;
class UICardView;

class UIUpgradedPanel final : public UIPanelBig, public IUIUpgradedPanel {
public:
    static constexpr float PunchDelaySec = 0.6f;
    static constexpr float PunchSec = 0.7f;
    static constexpr float HintDelaySec = 2.f;
    static constexpr float HintFadeSec = 0.5f;
    static constexpr float HintAlpha = 0.5f;

    engine::Ref<engine::Button> Overlay;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Text> RarityText;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> BoostText;
    engine::Ref<engine::Text> HintText;
    engine::Ref<Tolvar::UICardView> UICardView;
    engine::Color ColorGreen = engine::Color::Hex(0x2EC4B6);

    void Init(const std::shared_ptr<Card>& MyCard, float OldCoeff) override;
    void OnShowFinish() override;
    void OnCloseStart() override;
    void OnDestroy() override;
    void OnOverlayClick() { Close(); }

private:
    void KillTextTweens();

    engine::ScopedConnection OverlayEvents;
};

}  // namespace Tolvar
