/*
 * Keeps the player's cards in step with the inventory and carries out their upgrades. Items arrive
 * through BeginPlay or the item change event and pass ProcessItem, which adds a card or changes
 * its count and then pushes its coefficient to the game mode. UpgradeCard prices what is lacking
 * and either pays directly or lets the UI offer hard currency; both ways end in
 * UpgradeCardAfterPayment. MaxAmount has two meanings: the level on the stored item, the copies
 * needed on the card.
 */
#include "game/progression/cards_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/world.h"
#include "engine/log.h"
#include "framework/items/item_store.h"
#include "game/core/configs.h"
#include "game/core/constants.h"
#include "game/core/game_mode.h"
#include "game/core/game_state.h"
#include "game/core/safe_numbers.h"
#include "game/core/shop_settings_so.h"
#include "game/progression/all_cards_config_so.h"

namespace Tolvar {

using ZarnPlugin::Item;
namespace Res = Constants::ResUIDs;

namespace {

// Clamps where a plain cast would wrap: 3000000000 becomes 2147483647.
std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::shared_ptr<ZarnPlugin::ItemStore> Inventory() {
    if (!GameMode::Exist()) return nullptr;
    const auto& state = GameMode::I().GState;
    return state ? state->Items : nullptr;
}

const AllCardsConfigSO* AllCards() {
    return Configs::Exist() ? Configs::I().AllCards.get() : nullptr;
}

}  // namespace

void CardsController::BeginPlay() {
    ToggleSubscriptionToEvents(true);
    if (!MyCards) MyCards.emplace();
    const AllCardsConfigSO* config = AllCards();
    if (config && !config->RequirementsList.empty()) {
        // The table has to be ready before the cards are processed below, since AddNewCard
        // computes each cost from it. When a rarity is listed twice, try_emplace keeps the first.
        // An empty configuration leaves the former table in place.
        RequirementsTable.clear();
        for (const FCardRequirements& requirements : config->RequirementsList)
            RequirementsTable.try_emplace(requirements.Rarity, requirements);
    }
    const auto items = Inventory();
    const auto cards = items ? items->Get(Res::CARD) : nullptr;
    if (!cards) return;
    // Handlers of a new card may add items; walk what was there at the start.
    std::vector<std::shared_ptr<Item>> owned;
    for (const auto& [uid, item] : *cards) owned.push_back(item);
    for (const auto& item : owned) ProcessItem(item.get());
}

void CardsController::EndPlay() { ToggleSubscriptionToEvents(false); }

void CardsController::OnDestroy() { ToggleSubscriptionToEvents(false); }

void CardsController::ToggleSubscriptionToEvents(bool on) {
    // Dropping the old connection first keeps a repeated call from subscribing twice, which would
    // apply each delta twice. It also lets OnDestroy follow EndPlay without harm.
    ModeEvents.Disconnect();
    if (!on || !GameMode::Exist()) return;
    ModeEvents = GameMode::I().EventItemChange.Add<&CardsController::I_EventItemChange>(this);
}

void CardsController::I_EventItemChange(const std::shared_ptr<Item>& I, std::int32_t Delta, bool /*bInstant*/) {
    ProcessItem(I.get(), Delta);
}

void CardsController::ProcessItem(const Item* I, std::int32_t Delta) {
    if (!I || I->Type != Res::CARD || !MyCards) return;
    if (const std::shared_ptr<Card> owned = GetCardByUID(I->UID)) {
        // An owned card takes only the delta. A new one, further down, copies its count from the
        // item, so the delta is not added there.
        owned->CardsAmount.Amount = ZarnPlugin::SaturatingAdd(owned->CardsAmount.Amount, Delta);
        // Raised for a mere change in the number of copies too, with the level unchanged.
        OnItemUpgradedEvent.Raise(owned);
        UpdateGameStateCoef(owned.get());
        return;
    }
    const AllCardsConfigSO* config = AllCards();
    const std::shared_ptr<FCard> record = config ? config->Get(I->UID) : nullptr;
    if (!record) {
        engine::Debug::LogError("Have not found the card with UID = " + I->UID, this);
        return;
    }
    AddNewCard(record, *I);
    UpdateGameStateCoef(GetCardByUID(I->UID).get());
}

bool CardsController::AddNewCard(const std::shared_ptr<FCard>& Data, const Item& I) {
    if (!Data) return false;
    auto card = std::make_shared<Card>();
    card->Data = Data;
    card->CardsAmount = I;
    // The stored item carries the level in MaxAmount, and a value below 1 becomes level 1. The
    // level must be read before SetUpgradeCost, which puts the number of copies needed into the
    // card's own MaxAmount.
    card->Lvl = std::max(1, I.MaxAmount);
    SetUpgradeCost(*card);
    if (!MyCards) MyCards.emplace();
    if (MyCards->ContainsKey(Data->UID)) {
        engine::Debug::LogError("Already contains card! " + Data->UID + "  -> Merge implementation?", this);
        return false;
    }
    MyCards->Set(Data->UID, card);
    // Raised after the card is stored, so a handler can already find it with GetCardByUID.
    OnNewCardAddedEvent.Raise(card);
    return true;
}

std::shared_ptr<Card> CardsController::GetCardByUID(std::string_view uid) const {
    if (!MyCards) return nullptr;
    const std::shared_ptr<Card>* found = MyCards->Find(uid);
    return found ? *found : nullptr;
}

std::int32_t CardsController::GetHardCostForCard(FCard::ERarity Rarity) const {
    const auto found = RequirementsTable.find(Rarity);
    return found == RequirementsTable.end() ? 1 : found->second.HardCost;
}

const std::vector<Item>* CardsController::GetUpgradeCost(FCard::ERarity Rarity) const {
    const auto found = RequirementsTable.find(Rarity);
    // The pointer leads into RequirementsTable and is good only until BeginPlay rebuilds that
    // table.
    return found == RequirementsTable.end() ? nullptr : &found->second.UpgradeCost;
}

void CardsController::SetUpgradeCost(Card& MyCard) const {
    if (!MyCard.Data) return;
    const std::vector<Item>* costs = GetUpgradeCost(MyCard.Data->Rarity);
    if (!costs) return;
    const std::int32_t level = MyCard.Lvl;
    for (const Item& cost : *costs) {
        if (cost.UID == Res::ELIXIR) {
            if (!MyCard.ElixirCost) MyCard.ElixirCost = Item(Res::ResType, Res::ELIXIR, 0);
            // The elixir cost grows linearly: a base of 100 costs 300 at level 3. The amount is
            // assigned and not added, so calculating again does not pile up, and the product is
            // taken in 64 bits before it is clamped.
            MyCard.ElixirCost->Amount = Saturate(static_cast<std::int64_t>(cost.Amount) * level);
        } else if (cost.Type == Res::CARD) {
            // The copies needed grow as a power, with the level plus one as exponent: a base of 2
            // asks for 4 copies at level 1 and 16 at level 3.
            const float needed = std::pow(static_cast<float>(cost.Amount), static_cast<float>(level) + 1.0f);
            MyCard.CardsAmount.MaxAmount = SafeNumbers::RoundToInt32(needed);
        }
    }
}

void CardsController::UpdateGameStateCoef(const Card* C) const {
    if (!C || !GameMode::Exist()) return;
    GameMode::I().UpdateCoef(C->UID(), C->Coef());
}

std::int32_t CardsController::ElixirInHardCoeff() const {
    std::int32_t rate = DefaultElixirInHardCoeff;
    if (Configs::Exist() && Configs::I().ShopSettings) rate = Configs::I().ShopSettings->ElixirInHardCoeff;
    // The rate is a divisor in GetUpgradePrice, so a zero or negative setting is logged and
    // replaced by the default.
    if (rate > 0) return rate;
    engine::Debug::LogError("Wrong ElixirInHardCoeff! " + std::to_string(rate), this);
    return DefaultElixirInHardCoeff;
}

// Works out what is lacking and its total price in hard currency. With 4 copies needed, 1 held and
// a hard cost of 5 per card, 3 are lacking for 15. With 300 elixir needed, 120 held and a rate of
// 50, 180 is lacking, and 3.6 rounds up to 4. HardCost is then 19.
CardsController::FUpgradePrice CardsController::GetUpgradePrice(const Card& MyCard) const {
    // Widened before the subtraction, which could overflow 32 bits for extreme amounts.
    std::int64_t cardsLacking =
        static_cast<std::int64_t>(MyCard.CardsAmount.MaxAmount) - static_cast<std::int64_t>(MyCard.CardsAmount.Amount);
    std::int64_t hard = 0;
    if (cardsLacking <= 0) cardsLacking = 0;
    else hard = cardsLacking * (MyCard.Data ? GetHardCostForCard(MyCard.Data->Rarity) : 1);

    // A rarity without an elixir base costs no elixir.
    std::int64_t elixirLacking = MyCard.ElixirCost ? MyCard.ElixirCost->Amount : 0;
    if (const auto items = Inventory())
        if (const auto held = items->Get(Res::ResType, Res::ELIXIR)) elixirLacking -= held->Amount;
    if (elixirLacking <= 0) {
        elixirLacking = 0;
    } else {
        const float rate = static_cast<float>(ElixirInHardCoeff());
        hard += SafeNumbers::ClampToInt32(static_cast<double>(std::ceil(static_cast<float>(elixirLacking) / rate)));
    }
    return {Saturate(elixirLacking), Saturate(cardsLacking), Saturate(hard)};
}

void CardsController::UpgradeCard(const std::shared_ptr<Card>& MyCard, IClosablePanel* Panel) {
    if (!MyCard) return;
    const FUpgradePrice price = GetUpgradePrice(*MyCard);
    // With nothing to pay in hard currency the upgrade goes through at once, and the full elixir
    // cost is taken from the inventory.
    if (price.HardCost <= 0) {
        if (const auto items = Inventory(); items && MyCard->ElixirCost && MyCard->ElixirCost->Amount > 0) {
            Item remained;
            items->Remove(*MyCard->ElixirCost, remained, true, false);
        }
        UpgradeCardAfterPayment(MyCard);
        return;
    }
    if (!GameMode::Exist() || !GameMode::I().UI) return;
    // The callback may run after the controller or the panel is gone, so both are held as Ref and
    // looked up again. The card is kept alive by its shared pointer, and the price is copied, so
    // the player pays what was offered.
    const engine::Ref<CardsController> self(this);
    const engine::Ref<IClosablePanel> panel(Panel);
    GameMode::I().UI->ShowNotEnoughRess(price.ElixirLacking, price.CardsLacking, price.HardCost,
                                        [self, MyCard, price, panel] {
                                            if (self)
                                                self->UpgradeForHard(MyCard, price.ElixirLacking, 0, price.HardCost,
                                                                     panel.Get());
                                        });
}

void CardsController::UpgradeForHard(const std::shared_ptr<Card>& MyCard, std::int32_t ElixirLacking,
                                     std::int32_t /*CardsLacking*/, std::int32_t HardCost, IClosablePanel* Panel) {
    if (!MyCard) return;
    const auto items = Inventory();
    Item remained;
    // Hard currency is taken first: if that fails, no elixir has been spent and the player is led
    // to the shop.
    if (items && items->Remove(Res::ResType, Res::HARD, HardCost, remained, true, false)) {
        // The part of the elixir cost the player holds; the hard currency paid for the rest.
        const std::int64_t held =
            static_cast<std::int64_t>(MyCard->ElixirCost ? MyCard->ElixirCost->Amount : 0) - ElixirLacking;
        // For a cost of 300 with 180 lacking, the 120 held are taken here.
        if (held > 0) items->Remove(Res::ResType, Res::ELIXIR, Saturate(held), remained, true, false);
        UpgradeCardAfterPayment(MyCard);
        return;
    }
    if (GameMode::Exist() && GameMode::I().UI) GameMode::I().UI->ShowShop();
    const engine::Ref<IClosablePanel> panel(Panel);
    if (panel) panel->Close();
}

void CardsController::UpgradeCardAfterPayment(const std::shared_ptr<Card>& MyCard) {
    if (!MyCard) return;
    // Read before the level rises, because the success panel at the end is given the old
    // coefficient as well.
    const float oldCoeff = MyCard->Coef();
    MyCard->Lvl = ZarnPlugin::SaturatingAdd(MyCard->Lvl, 1);
    // MaxAmount still holds the need of the old level here, so this must come before
    // SetUpgradeCost. Holding 5 with 4 needed leaves 1; holding 1 after the rest was paid in hard
    // currency gives -3, which becomes 0.
    MyCard->CardsAmount.Amount = std::max(0, ZarnPlugin::SaturatingSub(MyCard->CardsAmount.Amount,
                                                                       MyCard->CardsAmount.MaxAmount));
    if (const auto items = Inventory())
        if (const auto stored = items->Get(Res::CARD, MyCard->UID())) {
            // Puts the new level where AddNewCard reads it when the cards are rebuilt from the
            // inventory.
            stored->MaxAmount = MyCard->Lvl;
            stored->Amount = MyCard->CardsAmount.Amount;
        }
    // The next level's cost and the new coefficient are in place before the event, so listeners do
    // not see the old price on the raised level.
    SetUpgradeCost(*MyCard);
    UpdateGameStateCoef(MyCard.get());
    OnItemUpgradedEvent.Raise(MyCard);
    if (auto* audio = engine::FindObjectOfType<IAudio>(true)) audio->PlaySound(Constants::Sounds::UpClick, -1);
    if (GameMode::Exist() && GameMode::I().UI) GameMode::I().UI->ShowUpgradeSuccessfulPanel(MyCard, oldCoeff);
}

}  // namespace Tolvar
