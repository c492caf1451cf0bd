/*
 * Builds the collection from the card config and keeps it in step with the level's events. Preload
 * counts the owned cards, requests one view per record and then subscribes; views arrive later
 * through OnViewLoaded, which files each under the owned or the not-found list. Winning a card
 * moves its silhouette to the owned list, and an upgrade redraws the owned view. These changes,
 * like a change of elixir, end in a recount of the badge. Because loading is asynchronous, a card
 * can be won before its view exists, and both handlers allow for that.
 */
#include "game/interface/ui_cards_panel.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log.h"
#include "engine/ui/text.h"
#include "game/core/configs.h"
#include "game/core/constants.h"
#include "game/core/game_mode.h"
#include "game/interface/ui_card_links.h"
#include "game/interface/ui_card_view.h"
#include "game/progression/all_cards_config_so.h"
#include "game/progression/card.h"
#include "game/progression/cards_controller.h"

namespace Tolvar {

namespace {

const AllCardsConfigSO* AllCards() { return Configs::Exist() ? Configs::I().AllCards.get() : nullptr; }

// Caps the size before narrowing, so a huge count cannot turn negative.
std::int32_t Count(std::size_t n) { return static_cast<std::int32_t>(std::min<std::size_t>(n, INT32_MAX)); }

}  // namespace

void UICardsPanel::Preload() {
    ToggleSubscriptions(false);  // a second start must not hear every change twice
    CardsController* cards = LevelCards();
    // Counts cards, not views, so the label is right while views are still loading. Later wins add
    // one each in OnNewCardAdded.
    FoundAmount = cards && cards->MyCards ? Count(cards->MyCards->Count()) : 0;
    const AllCardsConfigSO* config = AllCards();
    if (config)
        for (const auto& [rarity, records] : config->GetAllCards())
            for (const std::shared_ptr<FCard>& record : records)
                if (record) Spawn(record, cards ? cards->GetCardByUID(record->UID) : nullptr);
    TotalAmount = config ? Count(config->Cards.size()) : 0;
    UpdateFoundLabel();
    ToggleSubscriptions(true);
}

void UICardsPanel::ShowPanel() {
    Show();
    gameObject().SetActive(true);
}

void UICardsPanel::ToggleSubscriptions(bool on) {
    if (!on) {
        LevelEvents.Disconnect();
        return;
    }
    if (CardsController* cards = LevelCards()) {
        LevelEvents += cards->OnNewCardAddedEvent.Add<&UICardsPanel::OnNewCardAdded>(this);
        LevelEvents += cards->OnItemUpgradedEvent.Add<&UICardsPanel::OnCardUpdated>(this);
    }
    // Both sources share one set of connections, so a single Disconnect drops them all.
    if (GameMode::Exist()) LevelEvents += GameMode::I().EventItemChange.Add<&UICardsPanel::OnItemChanged>(this);
}

void UICardsPanel::OnDestroy() {
    ToggleSubscriptions(false);
    UIPanelBig::OnDestroy();
}

void UICardsPanel::Spawn(const std::shared_ptr<FCard>& CardData, const std::shared_ptr<Card>& MyCard) {
    // The load may finish after the panel is gone, so the callback tests this reference before
    // calling in. The captured record pointer keeps the card data alive until then.
    const engine::Ref<UICardsPanel> self(this);
    // The parent follows ownership at the time of the request; OnViewLoaded corrects it if that
    // has changed.
    engine::Assets::InstantiateAsync(ItemReference, (MyCard ? Found : NotFound).Get(),
                                     [self, CardData](engine::GameObject* made) {
                                         if (self) self->OnViewLoaded(CardData, made);
                                     });
}

void UICardsPanel::OnViewLoaded(const std::shared_ptr<FCard>& CardData, engine::GameObject* made) {
    if (!made) return;  // the loader has said why
    auto* view = made->GetComponent<UICardView>();
    if (!view) {
        engine::Debug::LogError("The card template has no UICardView: " + ItemReference, this);
        return;
    }
    // The card may have been won while its view was loading: look it up now.
    const CardsController* cards = LevelCards();
    const std::shared_ptr<Card> card = cards ? cards->GetCardByUID(CardData->UID) : nullptr;
    if (!card) {
        view->InitNotFoundCard(*CardData);
        NotFoundCards.emplace_back(view);
        return;
    }
    // A view requested before the card was owned was made under NotFound, so its parent reveals a
    // win during loading. Such a view must be moved and sorted in.
    const bool bWonWhileLoading = Found && view->transform().parent() != Found.Get();
    if (bWonWhileLoading) view->transform().SetParent(Found.Get(), false);
    view->InitMyCard(card);
    MyCardsViews.emplace_back(view);
    if (bWonWhileLoading) PlaceAmongFound(*view);
    CalculateUpgradeAmount();
}

void UICardsPanel::OnItemChanged(const std::shared_ptr<ZarnPlugin::Item>& item, std::int32_t /*Delta*/,
                                 bool /*bInstant*/) {
    // Elixir is the one resource SetCanUpgrade checks in the inventory; changes in copies come
    // through OnCardUpdated instead.
    if (item && item->UID == Constants::ResUIDs::ELIXIR) CalculateUpgradeAmount();
}

void UICardsPanel::OnCardUpdated(const std::shared_ptr<Card>& card) {
    if (card) {
        // Only owned views are searched; a card whose view is still loading has none here and gets
        // its current data in OnViewLoaded.
        const auto view = std::find_if(MyCardsViews.begin(), MyCardsViews.end(),
                                       [&](const engine::Ref<UICardView>& v) { return v && v->UID() == card->UID(); });
        if (view != MyCardsViews.end()) (*view)->UpdateCard(card);
    }
    CalculateUpgradeAmount();
}

void UICardsPanel::OnNewCardAdded(const std::shared_ptr<Card>& card) {
    if (!card) return;
    // The card is owned whether or not its view has arrived yet.
    FoundAmount += 1;
    UpdateFoundLabel();
    const auto found = std::find_if(NotFoundCards.begin(), NotFoundCards.end(),
                                    [&](const engine::Ref<UICardView>& v) { return v && v->UID() == card->UID(); });
    // No silhouette means the view has not arrived; OnViewLoaded will find the card owned and
    // place it.
    if (found == NotFoundCards.end()) return;
    // The pointer is taken before the erase, which invalidates the iterator.
    UICardView* view = found->Get();
    NotFoundCards.erase(found);
    view->transform().SetParent(Found.Get(), false);
    view->SetAsNew(card);
    MyCardsViews.emplace_back(view);
    PlaceAmongFound(*view);
    CalculateUpgradeAmount();
}

void UICardsPanel::PlaceAmongFound(UICardView& view) {
    // Dead references go first, because the comparison below uses both views without a test.
    std::erase_if(MyCardsViews, [](const engine::Ref<UICardView>& v) { return !v; });
    std::stable_sort(MyCardsViews.begin(), MyCardsViews.end(),
                     [](const engine::Ref<UICardView>& a, const engine::Ref<UICardView>& b) {
                         return a->OrderIdx < b->OrderIdx;
                     });
    // The view must already be in MyCardsViews, which is why both callers add it first. With
    // orders 100, 203 and 207 present, a new 205 lands at index 2. Equal orders keep their earlier
    // sequence.
    const auto at = std::find(MyCardsViews.begin(), MyCardsViews.end(), &view);
    view.transform().SetSiblingIndex(static_cast<int>(at - MyCardsViews.begin()));
}

void UICardsPanel::UpdateFoundLabel() {
    if (FoundLabel) FoundLabel->text = fmt::format("{0}/{1}", FoundAmount, TotalAmount);
}

void UICardsPanel::CalculateUpgradeAmount() {
    UpAmount = 0;
    // SetCanUpgrade also refreshes each view's look, so the loop has to visit them all, not stop
    // at the first hit.
    for (const engine::Ref<UICardView>& view : MyCardsViews)
        if (view && view->SetCanUpgrade()) ++UpAmount;
    if (Notification) Notification->SetActive(UpAmount > 0);
    // At zero the badge is off, so the old number is left unwritten.
    if (UpAmount > 0 && UpAmountText) UpAmountText->text = std::to_string(UpAmount);
}

}  // namespace Tolvar
