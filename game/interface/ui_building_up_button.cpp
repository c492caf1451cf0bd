/*
 * Drives the level-up button of one building: price, level, number of levels on offer and two
 * sliders within a block of ten. BeginPlay stores the building, binds the click and listens to the
 * currency store. Each building update or currency change then recomputes the whole offer from the
 * current balance. A click goes to the building controller, which carries out the upgrade.
 */
#include "game/interface/ui_building_up_button.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/locale/locale.h"
#include "framework/numbers/big_num.h"
#include "framework/numbers/big_num_store.h"
#include "game/board/building.h"
#include "game/board/building_controller.h"
#include "game/core/buildings_so.h"
#include "game/core/configs.h"
#include "game/core/extension_methods.h"
#include "game/core/game_state.h"
#include "game/interface/ui_button_state.h"

namespace Tolvar {

namespace {

bool IsProducing(const Building& B) {
    return B.CurrentState == Building::EState::PRODUCTION || B.CurrentState == Building::EState::READY_TO_CLAIM;
}

}  // namespace

void UIBuildingUPButton::BeginPlay(Building* MyBuildingToSet) {
    // Stored first, because both the store subscription and the first update read it.
    MyBuilding = MyBuildingToSet;
    MyButton = GetComponent<engine::Button>();
    if (engine::Button* button = MyButton.Get()) {
        // A second begin-play binds once.
        button->onClick.Remove<&UIBuildingUPButton::OnButtonClick>(this);
        button->onClick.Add<&UIBuildingUPButton::OnButtonClick>(this);
    }
    // The maximums go in before OnBuildingUpdate writes any values, which are clamped against
    // them.
    for (engine::Slider* slider : {Slider.Get(), HelperSlider.Get()})
        if (slider) slider->SetMaxValue(SliderLevels);
    Lvl = ZarnPlugin::Locale::GetText("SID_LVL");
    ToggleStoreSubscription(true);
    OnBuildingUpdate();
}

void UIBuildingUPButton::ToggleStoreSubscription(bool on) {
    // Disconnecting first makes repeated calls harmless, and when no store is found the button is
    // left with no connection.
    StoreEvents.Disconnect();
    if (!on) return;
    const Building* building = MyBuilding.Get();
    const GameState* state = building ? building->GetGameState() : nullptr;
    if (!state || !state->BNums) return;
    StoreEvents = state->BNums->EventOnBigNumChange.Add<&UIBuildingUPButton::BNums_EventOnBigNumChange>(this);
}

void UIBuildingUPButton::ShowHelperSlider(bool on) {
    if (engine::Slider* helper = HelperSlider.Get(); helper && helper->gameObject().activeSelf() != on)
        helper->gameObject().SetActive(on);
}

void UIBuildingUPButton::OnBuildingUpdate() {
    const Building* building = MyBuilding.Get();
    if (!building || !building->Data || !Configs::Exist() || !Configs::I().AllBuildings) return;
    const mpz_class soft = building->GetSoft();
    const std::int32_t level = building->Data->LVL;
    // The balance is part of the lookup, so a change in currency can alter the offer as well as
    // whether it can be paid.
    const std::optional<FBuilding> record = Configs::I().AllBuildings->GetBulding(level, building->Data->UID, soft);
    if (!record) return;

    UpCost = record->UpCost.UpTotalCost.Amount;
    if (Cost) Cost->text = ExtensionMethods::GetBigNumWithPrefix(UpCost.get_str());
    if (LevelText) LevelText->text = std::to_string(level);
    // At level 27 with 5 levels on offer, the main slider stands at 7 and the helper is asked for
    // 12. At level 30 the main slider is back at 0.
    const int withinTen = level % 10;
    if (Slider) Slider->SetValue(static_cast<float>(withinTen));
    // The offer is shown as at least one level, even if the record says zero.
    const std::int32_t levels = std::max<std::int32_t>(record->UpCost.Levels, 1);
    if (CanAddLevelsText) CanAddLevelsText->text = fmt::format("+{0}", levels);
    // The slider clamps at its maximum, so a long offer simply fills it.
    if (HelperSlider) HelperSlider->SetValue(static_cast<float>(std::min<std::int64_t>(std::int64_t{withinTen} + levels, 1000)));
    // Uses the same balance that produced the offer, so price and button look can't disagree
    // within one update.
    SetButtonInteractable(soft >= UpCost);
}

// The changed amount is ignored and the balance is read again. The state check skips buildings
// that aren't producing, whose button the widget has not yet shown.
void UIBuildingUPButton::BNums_EventOnBigNumChange(const std::shared_ptr<ZarnPlugin::BigNum>&, const ZarnPlugin::BigNum&) {
    const Building* building = MyBuilding.Get();
    if (building && IsProducing(*building)) OnBuildingUpdate();
}

void UIBuildingUPButton::OnButtonClick() {
    Building* building = MyBuilding.Get();
    if (!building) return;
    // No price check is made here; the controller receives the request as it is.
    if (BuildingController* controller = building->BController.Get()) controller->UpdateBuilding(building);
}

void UIBuildingUPButton::SetButtonInteractable(bool bInteractable) {
    if (Tolvar::UIButtonState* state = UIButtonState.Get()) state->SwitchTo(bInteractable);
    // The helper slider previews the levels on offer, so it appears only when they can be paid
    // for.
    ShowHelperSlider(bInteractable);
}

void UIBuildingUPButton::OnDestroy() {
    if (engine::Button* button = MyButton.Get()) button->onClick.Clear();
    // Also without a game mode: the store may outlive it, and must not call a freed widget.
    ToggleStoreSubscription(false);
}

}  // namespace Tolvar
