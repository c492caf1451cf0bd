/*
 * Shows a building's progress, profit and level-up button, and redraws them on the building's
 * update event. BeginPlay finds the building among the parents, connects to it and hands it to the
 * button; until then updates do nothing. Derived widgets extend OnAwakeInit and OnBuildingUpdate.
 */
#include "game/interface/ui_building.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log.h"
#include "engine/ui/text.h"
#include "framework/numbers/big_num.h"
#include "game/board/big_num_generator.h"
#include "game/board/building.h"
#include "game/core/extension_methods.h"
#include "game/interface/ui_building_up_button.h"
#include "game/interface/ui_obstacle.h"
#include "game/interface/ui_process_progress.h"

namespace Tolvar {

void SetShown(engine::GameObject* Object, bool bShown) {
    // Comparing with activeSelf first means frequent updates don't switch an object that is
    // already in the wanted state.
    if (Object && Object->activeSelf() != bShown) Object->SetActive(bShown);
}

void SetShown(engine::Component* OnObject, bool bShown) {
    if (OnObject) SetShown(&OnObject->gameObject(), bShown);
}

void UIBuilding::Awake() { OnAwakeInit(); }

void UIBuilding::OnDestroy() { BuildingEvents.Disconnect(); }

void UIBuilding::BeginPlay() {
    MyBuilding = GetComponentInParent<Building>(true);
    Building* building = MyBuilding.Get();
    if (!building) {
        engine::Debug::LogError("Unable to find Building Component in parent!", this);
        return;
    }
    // A second begin-play still hears its building once: the new connection replaces the old.
    BuildingEvents = building->EventOnBuildingUpdate.Add<&UIBuilding::MyBuilding_EventOnBuildingUpdate>(this);
    // The button needs the building before its first OnBuildingUpdate, so it is started here and
    // not on its own.
    if (UIBuildingUPButton* button = UpButton.Get()) button->BeginPlay(building);
}

void UIBuilding::MyBuilding_EventOnBuildingUpdate(Building*) { OnBuildingUpdate(); }

void UIBuilding::OnBuildingUpdate() {
    const Building* building = MyBuilding.Get();
    if (!building) return;
    // In other states the widget is left as it is: nothing is hidden here, only shown once
    // production begins.
    if (building->CurrentState != Building::EState::PRODUCTION && building->CurrentState != Building::EState::READY_TO_CLAIM)
        return;
    SetShown(Progress.Get(), true);
    SetShown(UpButton.Get(), true);
    if (engine::Text* profit = CurrentProfit.Get()) {
        SetShown(profit, true);
        // The label sits inside a panel, and it is visible only when that parent is active too.
        SetShown(profit->gameObject().parent(), true);
    }
    if (UIBuildingUPButton* button = UpButton.Get()) button->OnBuildingUpdate();
    // While the generator has no value yet, the label keeps its earlier text.
    const BigNumGenerator* generator = building->BNGen.Get();
    if (CurrentProfit && generator && generator->CurrentGenerationValue)
        CurrentProfit->text = ExtensionMethods::GetBigNumWithPrefix(generator->CurrentGenerationValue->Amount.get_str());
}

// Empty when there is no button, so callers have to handle a widget without a position.
std::optional<engine::Vector3> UIBuilding::UpButtonWorldPosition() const {
    if (const UIBuildingUPButton* button = UpButton.Get()) return button->transform().position();
    return std::nullopt;
}

void UIBuilding::FindObstaclePanel(engine::Ref<UIObstacle>& ObstaclePanel) {
    // A panel that is already assigned is kept and no search is made.
    if (ObstaclePanel) return;
    for (const engine::GameObject* child : gameObject().children())
        if (UIObstacle* panel = child ? child->GetComponent<UIObstacle>() : nullptr) ObstaclePanel = panel;
    if (!ObstaclePanel) engine::Debug::LogError("Unable to find UIObstalce component!", this);
}

}  // namespace Tolvar
