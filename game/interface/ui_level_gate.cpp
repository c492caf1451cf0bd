/*
 * Keeps the gate's obstacle panel and activate button in step with its building, whose state is
 * read afresh on each update and each unlock.
 */
#include "game/interface/ui_level_gate.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/board/building.h"
#include "game/interface/ui_obstacle.h"

namespace Tolvar {

void UILevelGate::OnBuildingUpdate() {
    const Building* building = MyBuilding.Get();
    if (!building) return;
    if (building->CurrentState == Building::EState::LOCKED || building->CurrentState == Building::EState::NONE)
        SetShown(ObstaclePanel.Get(), true);
    RefreshUI();
}

void UILevelGate::OnGatesUnlocked() {
    // The panel is destroyed, not hidden, so an unlock is final for it. The button still follows
    // the building's state, not the unlock itself.
    if (UIObstacle* panel = ObstaclePanel.Get()) engine::Destroy(&panel->gameObject());
    RefreshUI();
}

void UILevelGate::RefreshUI() {
    const Building* building = MyBuilding.Get();
    if (!building) return;
    // Covered (LOCKED) or not yet placed in play (NONE), the gate shows its obstacle panel only.
    const Building::EState state = building->CurrentState;
    SetShown(ActivateButton.Get(), state != Building::EState::LOCKED && state != Building::EState::NONE);
}

}  // namespace Tolvar
