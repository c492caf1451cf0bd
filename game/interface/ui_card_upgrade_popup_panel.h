#pragma once
// UICardUpgradePopupPanel: one card up close: what it does, its bonus now and after the next
// level, the copies and elixir the next level needs, and the upgrade button. A shortfall does
// not lock the button: the upgrade then offers to pay what is missing in hard currency.

#include <memory>
#include <string>

#include "engine/connection.h"
#include "engine/core/object.h"
#include "game/interface/ui_level_panels.h"
#include "game/interface/ui_panel_pop_up.h"
#include "game/progression/cards_controller.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Tolvar {

class Card;
class UICardView;
struct FCard;

class UICardUpgradePopupPanel final : public UIPanelPopUp, public IUICardUpgradePopupPanel, public IClosablePanel {
public:
    static constexpr engine::Color Lacking{1, 0, 0, 1};
    static constexpr engine::Color Enough{1, 1, 1, 1};

    engine::Ref<engine::Button> MainButton;
    engine::Ref<Tolvar::UICardView> UICardView;
    engine::Ref<engine::Text> CardName;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Text> DescText;
    engine::Ref<engine::Text> ProfitWasText;
    engine::Ref<engine::Text> ProfitWillBeText;
    engine::Ref<engine::Text> CardsNeededText;
    engine::Ref<engine::Text> ElixirNeededText;
    engine::Ref<engine::Text> RarityText;  // optional
    engine::Ref<engine::Text> ProfitOrSpeedText;
    std::shared_ptr<Card> MyCard;

    void Init(const std::shared_ptr<Card>& Card, bool bShowDescription) override;
    void InitNotFound(const FCard& CardData);
    void SetUpgradeInfo();
    void SetUpgradeButton();
    void OnItemUpgraded(const std::shared_ptr<Card>& card);
    void OnUpgradeClick();

    void Close() override { UIPanelPopUp::Close(); }
    void OnCloseStart() override;
    void OnDestroy() override;

    // The description line: "SID_MINE_DESC_" + id for rare cards and above, else the text of
    // "SID_MINE_DESC" naming what the card boosts ("SID_Mine_3" for "Profit_Mine_3_COMMON").
    [[nodiscard]] static std::string Description(const std::string& CardUID, FCard::ERarity Rarity);

private:
    void ToggleSubscription(bool on);

    engine::ScopedConnection CardEvents;
};

}  // namespace Tolvar
