/*
 * Fills the pop-up from one card and keeps it current while it is open. Init stores the card,
 * writes the texts, shows the panel and only then subscribes to the controller's upgrade event.
 * When that event names the same card, the stored card is replaced and the numbers and colours are
 * written again. A click hands the card to the controller, and the new figures come back through
 * the event. The subscription ends when closing starts or the panel is destroyed.
 */
#include "game/interface/ui_card_upgrade_popup_panel.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/items/item_store.h"
#include "framework/locale/locale.h"
#include "game/core/game_mode.h"
#include "game/core/game_state.h"
#include "game/interface/ui_card_links.h"
#include "game/interface/ui_card_view.h"
#include "game/progression/card.h"

namespace Tolvar {

using ZarnPlugin::Locale;

namespace {

// A float as the general number form writes it: up to 7 significant digits, no trailing zeros.
std::string General(float value) {
    std::string text = fmt::format("{:.7g}", value);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

void ReplaceAll(std::string& text, std::string_view what, const std::string& with) {
    // The search resumes after the inserted text, so a replacement that itself contains the
    // placeholder is not expanded again and the loop ends.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

bool InventoryHas(const ZarnPlugin::Item& cost) {
    if (!GameMode::Exist() || !GameMode::I().GState || !GameMode::I().GState->Items) return false;
    return GameMode::I().GState->Items->Has(cost);
}

}  // namespace

std::string UICardUpgradePopupPanel::Description(const std::string& CardUID, FCard::ERarity Rarity) {
    if (Rarity == FCard::ERarity::RARE || Rarity == FCard::ERarity::LEGENDARY)
        return Locale::GetText("SID_MINE_DESC_" + CardUID);
    // The first word goes: "Profit_Mine_3_COMMON" becomes "Mine_3_COMMON". An id without "_" is
    // kept whole.
    const std::size_t first = CardUID.find('_');
    std::string rest = first == std::string::npos ? CardUID : CardUID.substr(first + 1);
    // "Mine_3_COMMON" -> "Mine_3": the rarity word goes, unless the only "_" leads.
    if (const std::size_t last = rest.rfind('_'); last != std::string::npos && last > 0) rest.resize(last);
    std::string text = Locale::GetText("SID_MINE_DESC");
    ReplaceAll(text, "{0}", Locale::GetText("SID_" + rest));
    return text;
}

void UICardUpgradePopupPanel::Init(const std::shared_ptr<Card>& Card, bool bShowDescription) {
    if (!Card || !Card->Data) {
        engine::Debug::LogError("The card pop-up was given no card", this);
        return;
    }
    // Stored before SetUpgradeInfo runs, because that method reads MyCard and returns at once when
    // it is null.
    MyCard = Card;
    const std::string& uid = Card->UID();
    SetText(CardName, Locale::GetText("SID_TITLE_" + uid));
    if (bShowDescription) SetText(DescText, Description(uid, Card->Data->Rarity));
    SetText(RarityText, Locale::GetText(std::string("SID_") + RarityName(Card->Data->Rarity)));
    // The id up to its first "_" names the bonus: "Profit_Mine_3_COMMON" gives "SID_Profit".
    // Without "_", the whole id is used.
    SetText(ProfitOrSpeedText, Locale::GetText("SID_" + uid.substr(0, uid.find('_'))));
    SetUpgradeInfo();
    if (UICardView) UICardView->InitMyCard(Card);
    Show();
    ToggleSubscription(true);
}

// Works from the card's record alone: MyCard stays as it was, and the panel is neither shown nor
// subscribed here.
void UICardUpgradePopupPanel::InitNotFound(const FCard& CardData) {
    SetText(RarityText, Locale::GetText(std::string("SID_") + RarityName(CardData.Rarity)));
    SetText(CardName, Locale::GetText("SID_TITLE_" + CardData.UID));
    if (UICardView) UICardView->InitNotFoundCard(CardData);
}

void UICardUpgradePopupPanel::SetUpgradeInfo() {
    if (!MyCard || !MyCard->Data) return;
    const FCard& data = *MyCard->Data;
    SetText(ProfitWasText, fmt::format("x{0}", General(data.CoefByLevel(MyCard->Lvl))));
    SetText(ProfitWillBeText, fmt::format("x{0}", General(data.CoefByLevel(ZarnPlugin::SaturatingAdd(MyCard->Lvl, 1)))));
    const ZarnPlugin::Item& copies = MyCard->CardsAmount;
    SetText(CardsNeededText, fmt::format("{0}/{1}", copies.Amount, copies.MaxAmount));
    SetUpgradeButton();
    // A card without a price reads 0, and SetUpgradeButton colours that 0 as lacking.
    SetText(ElixirNeededText, std::to_string(MyCard->ElixirCost ? MyCard->ElixirCost->Amount : 0));
}

void UICardUpgradePopupPanel::SetUpgradeButton() {
    if (!MyCard) return;
    // MaxAmount is what the next level takes, not a cap: 3/4 is lacking, while 4/4 and 5/4 are
    // enough.
    const bool enoughCopies = MyCard->CardsAmount.Amount >= MyCard->CardsAmount.MaxAmount;
    if (CardsNeededText) CardsNeededText->color = enoughCopies ? Enough : Lacking;
    const bool enoughElixir = MyCard->ElixirCost && InventoryHas(*MyCard->ElixirCost);
    if (ElixirNeededText) ElixirNeededText->color = enoughElixir ? Enough : Lacking;
}

void UICardUpgradePopupPanel::OnItemUpgraded(const std::shared_ptr<Card>& card) {
    // Every card's change is announced; this pop-up shows one.
    if (!card || !MyCard || card->UID() != MyCard->UID()) return;
    MyCard = card;
    if (UICardView) UICardView->UpdateCard(card);
    SetUpgradeInfo();
}

void UICardUpgradePopupPanel::OnUpgradeClick() {
    if (!MyCard) return;
    // Only a missing price stops the click. Too few copies or too little elixir is not checked
    // here, so the controller still gets the request.
    if (!MyCard->ElixirCost) {
        engine::Debug::LogError("No upgrade price for the card " + MyCard->UID(), this);
        return;
    }
    if (CardsController* cards = LevelCards()) cards->UpgradeCard(MyCard, this);
}

void UICardUpgradePopupPanel::ToggleSubscription(bool on) {
    // Dropping the old connection first lets Init run again for another card without hearing each
    // event twice. With no controller, the panel stays unsubscribed.
    CardEvents.Disconnect();
    if (!on) return;
    if (CardsController* cards = LevelCards()) CardEvents = cards->OnItemUpgradedEvent.Add<&UICardUpgradePopupPanel::OnItemUpgraded>(this);
}

void UICardUpgradePopupPanel::OnCloseStart() {
    UIPanelPopUp::OnCloseStart();
    // From here on, a card change no longer redraws a panel that is closing.
    ToggleSubscription(false);
}

void UICardUpgradePopupPanel::OnDestroy() {
    // Covers a panel destroyed without being closed; disconnecting again after a close is
    // harmless.
    ToggleSubscription(false);
    UIPanelPopUp::OnDestroy();
}

}  // namespace Tolvar
