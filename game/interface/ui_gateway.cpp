/*
 * Drives the gateway's obstacle panel and pass button from its building's state. LOCKED or NONE
 * shows the panel and unlocking destroys it; both handlers then call RefreshUI, which shows the
 * button for UNLOCKED alone.
 */
#include "game/interface/ui_gateway.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/board/building.h"
#include "game/interface/ui_obstacle.h"

namespace Tolvar {

void UIGateway::OnBuildingUpdate() {
    const Building* building = MyBuilding.Get();
    if (!building) return;
    if (building->CurrentState == Building::EState::LOCKED || building->CurrentState == Building::EState::NONE)
        SetShown(ObstaclePanel.Get(), true);
    RefreshUI();
}

void UIGateway::OnGatesUnlocked() {
    if (UIObstacle* panel = ObstaclePanel.Get()) engine::Destroy(&panel->gameObject());
    RefreshUI();
}

void UIGateway::RefreshUI() {
    const Building* building = MyBuilding.Get();
    // With no building there is no state to judge by, so the button stays as it was.
    if (!building) return;
    // A passed gateway is READY_TO_CLAIM and hides its button.
    SetShown(ActivateButton.Get(), building->CurrentState == Building::EState::UNLOCKED);
}

}  // namespace Tolvar
