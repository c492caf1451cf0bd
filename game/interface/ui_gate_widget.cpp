/*
 * Runs the shared cycle of a gate's widget. While the building is LOCKED or NONE the obstacle
 * panel is shown, and unlocking destroys that panel. Both handlers then go on to RefreshUI, which
 * asks the kind's ShowsActivateButton whether the current state shows the button.
 */
#include "game/interface/ui_gate_widget.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/board/building.h"
#include "game/interface/ui_obstacle.h"

namespace Tolvar {

template <class Kind>
void UIGateWidget<Kind>::OnBuildingUpdate() {
    const Building* building = MyBuilding.Get();
    if (!building) return;
    if (building->CurrentState == Building::EState::LOCKED || building->CurrentState == Building::EState::NONE)
        SetShown(ObstaclePanel.Get(), true);
    RefreshUI();
}

template <class Kind>
void UIGateWidget<Kind>::OnGatesUnlocked() {
    if (UIObstacle* panel = ObstaclePanel.Get()) engine::Destroy(&panel->gameObject());
    RefreshUI();
}

template <class Kind>
void UIGateWidget<Kind>::RefreshUI() {
    const Building* building = MyBuilding.Get();
    if (!building) return;
    SetShown(ActivateButton.Get(), ShowsActivateButton(building->CurrentState));
}

// The header declares these two instantiations extern, so other translation units link against the
// bodies made here.
template class UIGateWidget<IGatewayWidget>;
template class UIGateWidget<ILevelGateWidget>;

}  // namespace Tolvar
