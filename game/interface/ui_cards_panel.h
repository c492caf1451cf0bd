#pragma once
// UICardsPanel: the collection of every card, owned ones with their level and copies, the rest
// as silhouettes, and a badge counting the owned cards that can be upgraded right now. Lives in
// the level's scene; its views are made once when the level starts.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/connection.h"
#include "engine/core/object.h"
#include "framework/items/item.h"
#include "game/interface/ui_level_panels.h"
#include "game/interface/ui_panel_big.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace Tolvar {

class Card;
class CardsController;
class GameMode;
class UICardView;
struct FCard;

class UICardsPanel final : public UIPanelBig, public IUICardsPanel {
public:
    std::string ItemReference;  // the card view's template
    engine::Ref<engine::Transform> Found;
    engine::Ref<engine::Transform> NotFound;
    engine::Ref<engine::Text> FoundLabel;
    engine::Ref<engine::GameObject> Notification;
    engine::Ref<engine::Text> UpAmountText;
    std::vector<engine::Ref<UICardView>> NotFoundCards;
    std::vector<engine::Ref<UICardView>> MyCardsViews;
    std::int32_t FoundAmount = 0;
    std::int32_t TotalAmount = 0;
    std::int32_t UpAmount = 0;

    void Preload() override;
    void ShowPanel() override;
    void ClosePanel() { Close(); }

    void OnNewCardAdded(const std::shared_ptr<Card>& card);
    void OnCardUpdated(const std::shared_ptr<Card>& card);
    void OnItemChanged(const std::shared_ptr<ZarnPlugin::Item>& item, std::int32_t Delta, bool bInstant);
    void UpdateFoundLabel();
    void CalculateUpgradeAmount();
    void Spawn(const std::shared_ptr<FCard>& CardData, const std::shared_ptr<Card>& MyCard);

    void OnDestroy() override;

private:
    void OnViewLoaded(const std::shared_ptr<FCard>& CardData, engine::GameObject* made);
    // Sorts the owned views and gives the moved one its place among its siblings.
    void PlaceAmongFound(UICardView& view);
    void ToggleSubscriptions(bool on);

    engine::ScopedConnections LevelEvents;  // the cards controller's and the game mode's
};

}  // namespace Tolvar
