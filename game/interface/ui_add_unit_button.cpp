/*
 * Keeps the price, level and active look of the purchase button in step with the game state.
 * OnNewUnitAdded reads the next price and caches it, and UpdateButton compares a balance with that
 * cached value and tells the listeners. A click only asks the unit controller to spawn; no price
 * check is made here.
 */
#include "game/interface/ui_add_unit_button.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/locale/locale.h"
#include "framework/numbers/big_num.h"
#include "game/board/unit_controller.h"
#include "game/core/configs.h"
#include "game/core/extension_methods.h"
#include "game/core/game_mode.h"
#include "game/core/game_state.h"
#include "game/core/units_config_so.h"
#include "game/interface/ui_button_state.h"

namespace Tolvar {

void UIAddUnitButton::Awake() {
    MyButton = GetComponent<engine::Button>();
    if (MyButton) MyButton->onClick.Add<&UIAddUnitButton::OnButtonClick>(this);
}

void UIAddUnitButton::OnDestroy() {
    if (MyButton) MyButton->onClick.Clear();
}

void UIAddUnitButton::BeginPlay() {
    OnNewUnitAdded();
    // Covers the case where OnNewUnitAdded returned early or found no configuration; otherwise the
    // listeners simply hear the same check twice.
    UpdateButton(GameMode::GetSoft());
}

void UIAddUnitButton::OnNewUnitAdded() {
    const GameState* state = GameMode::Exist() ? GameMode::I().GState.get() : nullptr;
    if (!state) return;
    if (Configs::Exist() && Configs::I().Units) {
        // The two halves of the pair serve different purposes: x selects the price and y is the
        // level shown.
        CurrentCost = Configs::I().Units->GetUnitCost(state->TotalSpawnedUnitsAndLvl.x).Amount;
        if (Cost) Cost->text = ExtensionMethods::GetBigNumWithPrefix(CurrentCost.get_str());
        UpdateButton(GameMode::GetSoft());
    }
    if (LevelText)
        LevelText->text = ZarnPlugin::Locale::GetText("SID_LVL") + " " + std::to_string(state->TotalSpawnedUnitsAndLvl.y);
}

void UIAddUnitButton::UpdateButton(const mpz_class& UserSoftAmount) {
    // A balance equal to the price is enough. Until a price has been read CurrentCost is zero.
    const bool bActive = UserSoftAmount >= CurrentCost;
    if (UIButtonState) UIButtonState->SwitchTo(bActive);
    if (!EventOnButtonUpdate.Empty()) EventOnButtonUpdate.Raise(bActive);
}

void UIAddUnitButton::OnButtonClick() {
    if (!GameMode::Exist()) return;
    if (UnitController* units = GameMode::I().UController.Get()) units->SpawnUnitSpawner();
}

}  // namespace Tolvar
