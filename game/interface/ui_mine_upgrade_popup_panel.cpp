/*
 * Ties a mine's automation to the level of one card. Init reads the mine's requirement, builds the
 * card's UID from it and looks the card up: a card that is found sets the bar through
 * SetAutomateBtn and is followed through the upgrade event, a missing one leaves the find button.
 * Later upgrades of that card come back through OnItemUpgraded to SetAutomateBtn. ReqLvl and
 * MineCardUID are set in Init and used by the later handlers, so Init has to run first.
 */
#include "game/interface/ui_mine_upgrade_popup_panel.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/log.h"
#include "engine/tween/dotween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/locale/locale.h"
#include "game/board/mine.h"
#include "game/core/configs.h"
#include "game/interface/ui_card_links.h"
#include "game/interface/ui_card_upgrade_popup_panel.h"
#include "game/interface/ui_level.h"
#include "game/progression/all_cards_config_so.h"
#include "game/progression/card.h"
#include "game/progression/cards_controller.h"

namespace Tolvar {

namespace {

constexpr float BlockedAlpha = 0.5f;  // the automate button reads as out of reach

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Accepts only a whole number: "3x" leaves a character unread and an overflowing value sets the
// error, and both give nullopt. The plus is dropped by hand because from_chars does not take one.
std::optional<std::int32_t> ParseInt(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<FCard::ERarity> ParseRarity(std::string_view text) {
    text = Trim(text);
    for (const FCard::ERarity rarity :
         {FCard::ERarity::COMMON, FCard::ERarity::UNCOMMON, FCard::ERarity::RARE, FCard::ERarity::LEGENDARY})
        if (text == RarityName(rarity)) return rarity;
    // The number of a rarity reads as that rarity.
    if (const auto number = ParseInt(text); number && *number >= 0 && *number <= 3)
        return static_cast<FCard::ERarity>(*number);
    return std::nullopt;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

void UIMineUpgradePopupPanel::ParseRequirement(const std::string& Requirement, FCard::ERarity& Rarity,
                                               std::int32_t& Level) {
    Rarity = FCard::ERarity::COMMON;
    Level = 1;
    if (Requirement.empty()) return;
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        // Splits at each comma, so "RARE,3" gives "RARE" and "3". For the last part comma is npos,
        // and substr cuts the oversized count to what remains.
        const std::size_t comma = Requirement.find(',', start);
        parts.push_back(std::string_view(Requirement).substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Three parts or more also keep the defaults set above. "RARE," has two parts, the second
    // empty, and so gives level 0.
    if (parts.size() != 2) return;
    Rarity = ParseRarity(parts[0]).value_or(FCard::ERarity::COMMON);
    Level = ParseInt(parts[1]).value_or(0);
}

void UIMineUpgradePopupPanel::Init(Tolvar::Mine& mine) {
    Mine = &mine;
    FCard::ERarity rarity = FCard::ERarity::COMMON;
    ParseRequirement(mine.CardRequirements, rarity, ReqLvl);
    UICardUpgradePopupPanel* popup = CardUpgradePopupPanel.Get();
    if (popup) popup->Show();
    // The requirement supplies the rarity and the mine its index: index 2 with "RARE,3" gives
    // Profit_Mine_2_RARE, with ReqLvl 3.
    MineCardUID = fmt::format("Profit_Mine_{0}_{1}", mine.BuildingIndex, RarityName(rarity));

    const CardsController* cards = LevelCards();
    if (const std::shared_ptr<Card> card = cards ? cards->GetCardByUID(MineCardUID) : nullptr) {
        if (popup) popup->Init(card, false);
        SetActive(FindButton, false);
        SetAutomateBtn(card, false);
        ToggleSubscription(true);
        return;
    }
    const AllCardsConfigSO* config = Configs::Exist() ? Configs::I().AllCards.get() : nullptr;
    // The config can still describe a card the player has not found; only a UID missing there too
    // is logged as an error.
    if (const std::shared_ptr<FCard> record = config ? config->Get(MineCardUID) : nullptr) {
        if (popup) popup->InitNotFound(*record);
    } else {
        engine::Debug::LogError("Wrong card info! " + MineCardUID, this);
    }
    SetActive(FindButton, true);
    SetActive(ProfitPart, false);
    SetActive(UpgradeBtnPart, false);
}

void UIMineUpgradePopupPanel::SetAutomateBtn(const std::shared_ptr<Card>& MyCard, bool bAnimate) {
    if (!MyCard) return;
    if (LevelReqLabel)
        LevelReqLabel->text = fmt::format("{0} {1}/{2}", ZarnPlugin::Locale::GetText("SID_LVL"), MyCard->Lvl, ReqLvl);
    const bool bReached = MyCard->Lvl >= ReqLvl;
    if (!bReached) {
        if (Mask) Mask->SetEnabled(true);
        if (engine::RectTransform* bar = MaskRT.Get()) {
            // The bar's share is Lvl / ReqLvl: level 2 of 4 gives 2 * 506 / 4 = 253. Lvl is below
            // ReqLvl in this branch, so for a card level of 0 or more the divisor is at least 1.
            const float width = static_cast<float>(MyCard->Lvl) * BarWidth / static_cast<float>(ReqLvl);
            const engine::Vector2 size{width, bar->sizeDelta.y};
            // Ends a running tween first, or it would go on writing its own size over the new one.
            engine::DOKill(*bar);
            if (bAnimate) engine::DOSizeDelta(*bar, size, BarSec);
            else bar->sizeDelta = size;
        }
    } else if (Mask) {
        Mask->SetEnabled(false);  // the whole bar shows
    }
    SetActive(UpButton, !bReached);
    if (AutomateCG) {
        AutomateCG->blocksRaycasts = bReached;
        AutomateCG->alpha = bReached ? 1.f : BlockedAlpha;
    }
    SetActive(ProfitPart, !bReached);
}

void UIMineUpgradePopupPanel::UpdateButtons(const std::shared_ptr<Card>& MyCard) {
    if (MyCard) SetAutomateBtn(MyCard, true);
}

void UIMineUpgradePopupPanel::OnItemUpgraded(const std::shared_ptr<Card>& NewCard) {
    // Only the mine's own card may move the bar; an upgrade of another card is ignored.
    if (NewCard && NewCard->UID() == MineCardUID) SetAutomateBtn(NewCard, true);
}

void UIMineUpgradePopupPanel::OnAutomateBtnClick() {
    // The button's group is only a look: the card is asked again.
    const CardsController* cards = LevelCards();
    const std::shared_ptr<Card> card = cards ? cards->GetCardByUID(MineCardUID) : nullptr;
    if (!card || card->Lvl < ReqLvl || !Mine) return;
    Mine->OnAutomateSuccessful();
    CloseAll();
}

void UIMineUpgradePopupPanel::OnFindClick() {
    CloseAll();
    if (UILevel* hud = LevelHUD()) hud->ShowShop();
}

void UIMineUpgradePopupPanel::CloseAll() {
    // The card pop-up takes the whole object with it when it has closed.
    if (CardUpgradePopupPanel) CardUpgradePopupPanel->Close();
}

void UIMineUpgradePopupPanel::ToggleSubscription(bool on) {
    // Disconnecting first serves both uses: switching off ends here, and switching on leaves no
    // earlier connection behind.
    CardEvents.Disconnect();
    if (!on) return;
    if (CardsController* cards = LevelCards()) CardEvents = cards->OnItemUpgradedEvent.Add<&UIMineUpgradePopupPanel::OnItemUpgraded>(this);
}

void UIMineUpgradePopupPanel::OnDisable() {
    // The bar's tween runs for BarSec; if the panel is disabled in between, the tween ends here.
    if (MaskRT) engine::DOKill(*MaskRT);
}

void UIMineUpgradePopupPanel::OnDestroy() { ToggleSubscription(false); }

}  // namespace Tolvar
