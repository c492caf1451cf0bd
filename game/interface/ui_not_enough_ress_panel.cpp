/*
 * Fills in what is lacking and its price, and keeps the caller's action until the button is
 * pressed. OnActionButtonClick takes the action out, runs it if there is one and then closes the
 * panel.
 */
#include "game/interface/ui_not_enough_ress_panel.h"

#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace Tolvar {

void UINotEnoughRessPanel::Init(std::int32_t ElixirNeeded, std::int32_t CardsNeeded, std::int32_t HardCost,
                                std::function<void()> OnActionClick) {
    OnButtonClick = std::move(OnActionClick);
    // Rows are only switched on here, so a need of 0 or less leaves its row and text as they were.
    if (CardsNeeded > 0) {
        if (CardsNeededText) CardsNeededText->text = std::to_string(CardsNeeded);
        if (CardsContainer) CardsContainer->SetActive(true);
    }
    if (ElixirNeeded > 0) {
        if (ElixirNeededText) ElixirNeededText->text = std::to_string(ElixirNeeded);
        if (ElixirContainer) ElixirContainer->SetActive(true);
    }
    if (HardCostText) HardCostText->text = std::to_string(HardCost);
}

void UINotEnoughRessPanel::OnActionButtonClick() {
    // Taken out first: a second tap while the panel closes pays nothing more.
    if (std::function<void()> action = std::exchange(OnButtonClick, nullptr)) action();
    Close();
}

}  // namespace Tolvar
