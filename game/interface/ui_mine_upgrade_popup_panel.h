#pragma once
// UIMineUpgradePopupPanel: the mine's automation offer. It sits on one object with the card
// pop-up of the mine's card and adds the requirement: a bar of the card's level against the
// level the mine asks for, and the automate button, usable once the card is there. A card not
// found yet shows only the button to go and find it.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/connection.h"
#include "engine/core/object.h"
#include "framework/ui/panel.h"
#include "game/interface/ui_level_panels.h"
#include "game/progression/f_card.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectMask2D;
class RectTransform;
class Text;
}  // namespace engine

namespace Tolvar {

class Card;
class CardsController;
class Mine;
class UICardUpgradePopupPanel;

class UIMineUpgradePopupPanel final : public ZarnPlugin::Panel, public IUIMineUpgradePopupPanel {
public:
    static constexpr float BarWidth = 506;
    static constexpr float BarSec = 0.3f;

    engine::Ref<Tolvar::UICardUpgradePopupPanel> CardUpgradePopupPanel;
    engine::Ref<engine::Text> LevelReqLabel;
    engine::Ref<engine::CanvasGroup> AutomateCG;
    engine::Ref<engine::GameObject> UpButton;
    engine::Ref<engine::GameObject> FindButton;
    engine::Ref<engine::GameObject> ProfitPart;
    engine::Ref<engine::GameObject> UpgradeBtnPart;
    engine::Ref<engine::RectMask2D> Mask;
    engine::Ref<engine::RectTransform> MaskRT;
    engine::Ref<Tolvar::Mine> Mine;
    std::int32_t ReqLvl = 1;

    void Init(Tolvar::Mine& mine) override;
    void SetAutomateBtn(const std::shared_ptr<Card>& MyCard, bool bAnimate);
    void UpdateButtons(const std::shared_ptr<Card>& MyCard);
    void OnItemUpgraded(const std::shared_ptr<Card>& NewCard);
    void OnAutomateBtnClick();
    void OnFindClick();

    void OnDisable() override;
    void OnDestroy() override;

    // "RARE,3" -> (RARE, 3); one part only keeps (COMMON, 1); a part that does not read gives
    // COMMON or 0.
    static void ParseRequirement(const std::string& Requirement, FCard::ERarity& Rarity, std::int32_t& Level);
    [[nodiscard]] const std::string& CardUID() const { return MineCardUID; }

private:
    void ToggleSubscription(bool on);
    void CloseAll();

    std::string MineCardUID;
    engine::ScopedConnection CardEvents;
};

}  // namespace Tolvar
