/*
 * Fills and opens a panel that describes a multi-box. Init can be called again for another box, so
 * it sets the visibility of the optional parts each time before writing the reward ranges. The
 * caller's action is stored and run by the main button, after which the panel closes.
 */
#include "game/interface/ui_box_info_panel.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/locale/locale.h"
#include "game/core/extension_methods.h"
#include "game/interface/ui_mini_card_view.h"
#include "game/interface/ui_upper_ress.h"

namespace Tolvar {

namespace {

std::string Range(std::int64_t least, std::int64_t greatest) { return fmt::format("{0} - {1}", least, greatest); }

}  // namespace

void UIBoxInfoPanel::Init(const std::string& MultiboxUID, std::function<void()> OnButtonClick,
                          const ZarnPlugin::Item* Price, const std::string& Info) {
    ButtonAction = std::move(OnButtonClick);
    if (MainButton) {
        MainButton->gameObject().SetActive(static_cast<bool>(ButtonAction));
        // One connection serves every Init, because the handler reads ButtonAction at the time of
        // the click.
        if (ButtonAction && !ButtonEvents.Connected())
            ButtonEvents = MainButton->onClick.Add<&UIBoxInfoPanel::OnMainButtonClick>(this);
    }
    if (!Info.empty() && InfoText) InfoText->text = ZarnPlugin::Locale::GetText(Info);
    // The price and the claim caption exclude each other: a null Price hides the first and shows
    // the second.
    if (HardView) HardView->gameObject().SetActive(Price != nullptr);
    if (Price && HardView) HardView->Set(*Price);
    if (ClaimText) {
        ClaimText->gameObject().SetActive(Price == nullptr);
        if (!Price) ClaimText->text = ZarnPlugin::Locale::GetText("SID_CLAIM_ACTIVATE");
    }
    if (Title) Title->text = ZarnPlugin::Locale::GetText("SID_" + MultiboxUID + "_BOX");
    ExtensionMethods::LoadSpriteAsync(ChestImage.Get(), "LootBox/" + MultiboxUID + ".png");

    // Rows from an earlier box are hidden first, since this one may fill fewer.
    if (ContainsAtLeast) ContainsAtLeast->SetActive(false);
    for (const auto& row : UIMiniCardViews)
        if (row) row->gameObject().SetActive(false);
    const auto ranges = ExtensionMethods::MultiBoxMinMaxRewardAmount(MultiboxUID);
    if (!ranges) {
        engine::Debug::LogError("No ChestBox!", this);
        Close();
        return;
    }
    // The first range is the elixir, the second counts only toward the card total, and later ones
    // also get a row. Ranges (100, 200), (5, 10), (1, 2), (1, 1) show elixir "100 - 200", cards "7
    // - 13" and two rows.
    if (!ranges->empty() && ElixirAmount) ElixirAmount->text = Range(ranges->front().x, ranges->front().y);
    if (ranges->size() >= 2) {
        std::int64_t least = (*ranges)[1].x, greatest = (*ranges)[1].y;
        for (std::size_t i = 2; i < ranges->size(); ++i) {
            least += (*ranges)[i].x;
            greatest += (*ranges)[i].y;
            const std::size_t row = i - 2;
            // The sums are taken before this check, so a box without a row still counts in the
            // total.
            if (row >= UIMiniCardViews.size() || !UIMiniCardViews[row]) continue;
            UIMiniCardViews[row]->Init((*ranges)[i]);
            if (ContainsAtLeast) ContainsAtLeast->SetActive(true);
        }
        if (CardsAmount) CardsAmount->text = Range(least, greatest);
    }
    Show();
}

void UIBoxInfoPanel::OnMainButtonClick() {
    if (ButtonAction) ButtonAction();
    Close();
}

void UIBoxInfoPanel::OnDestroy() {
    ButtonEvents.Disconnect();
    UIPanelPopUp::OnDestroy();
}

}  // namespace Tolvar
