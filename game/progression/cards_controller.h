#pragma once
// CardsController: the player's cards for the running level. Rebuilt from the inventory's
// "Card" items at the start of play and kept in step with the game mode's item changes; prices
// and performs upgrades (copies and elixir, hard currency for what is missing) and pushes each
// card's coefficient into the game state.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/event.h"
#include "framework/core/ordered_map.h"
#include "framework/items/item.h"
#include "game/core/game_mode_parts.h"
#include "game/progression/card.h"
#include "game/progression/f_card.h"

namespace Tolvar {

class GameMode;

// A panel that asked for an upgrade and goes away when the player is sent to the shop.
class IClosablePanel {
public:
    virtual ~IClosablePanel() = default;
    virtual void Close() = 0;
};

class CardsController final : public engine::Component, public ICardsController {
public:
    using OnCardChange = engine::Event<const std::shared_ptr<Card>&>;

    // What an upgrade lacks and what the lack costs in hard currency.
    struct FUpgradePrice {
        std::int32_t ElixirLacking = 0;
        std::int32_t CardsLacking = 0;
        std::int32_t HardCost = 0;
    };

    static constexpr std::int32_t DefaultElixirInHardCoeff = 16;

    std::optional<ZarnPlugin::OrderedMap<std::shared_ptr<Card>>> MyCards;
    OnCardChange OnNewCardAddedEvent;
    std::map<FCard::ERarity, FCardRequirements> RequirementsTable;
    OnCardChange OnItemUpgradedEvent;

    void BeginPlay() override;
    void EndPlay();
    void I_EventItemChange(const std::shared_ptr<ZarnPlugin::Item>& I, std::int32_t Delta, bool bInstant);
    // Delta: the copies just received, for a card already owned.
    void ProcessItem(const ZarnPlugin::Item* I, std::int32_t Delta = 0);
    bool AddNewCard(const std::shared_ptr<FCard>& Data, const ZarnPlugin::Item& I);
    [[nodiscard]] std::shared_ptr<Card> GetCardByUID(std::string_view uid) const;
    [[nodiscard]] std::int32_t GetHardCostForCard(FCard::ERarity Rarity) const;
    [[nodiscard]] const std::vector<ZarnPlugin::Item>* GetUpgradeCost(FCard::ERarity Rarity) const;
    void SetUpgradeCost(Card& MyCard) const;
    void UpdateGameStateCoef(const Card* C) const;
    [[nodiscard]] FUpgradePrice GetUpgradePrice(const Card& MyCard) const;
    void UpgradeCard(const std::shared_ptr<Card>& MyCard, IClosablePanel* Panel);
    void UpgradeForHard(const std::shared_ptr<Card>& MyCard, std::int32_t ElixirLacking, std::int32_t CardsLacking,
                        std::int32_t HardCost, IClosablePanel* Panel);
    void UpgradeCardAfterPayment(const std::shared_ptr<Card>& MyCard);

    void OnDestroy() override;

private:
    void ToggleSubscriptionToEvents(bool on);
    // Elixir per hard currency; a rate that is not positive falls back to the default.
    [[nodiscard]] std::int32_t ElixirInHardCoeff() const;

    engine::ScopedConnection ModeEvents;
};

}  // namespace Tolvar
