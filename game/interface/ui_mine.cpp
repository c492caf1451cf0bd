/*
 * Switches the parts of a mine's widget to match its building's state, and moves them to their
 * mirrored x positions. OnBuildingUpdate runs the base update first, then either shows the
 * obstacle panel or hands over to RefreshUI, which derives the buttons and the check mark from
 * CurrentState and bAutomated. RefreshUI remembers nothing between calls, so it can run again
 * after a change.
 */
#include "game/interface/ui_mine.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/board/building.h"
#include "game/core/game_mode.h"
#include "game/core/game_mode_parts.h"
#include "game/interface/ui_building_up_button.h"
#include "game/interface/ui_obstacle.h"
#include "game/interface/ui_process_progress.h"

namespace Tolvar {

namespace {

// Moves only x; y and z keep their values. A null transform is skipped, so RevertMineUI can pass
// on parts that are not bound.
void SetLocalX(engine::Transform* T, float X) {
    if (!T) return;
    // A rectangle's local position follows its anchors only once laid out: lay it out first, so
    // the kept height is the real one.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(T)) rect->Reconcile();
    engine::Vector3 at = T->localPosition;
    at.x = X;
    T->localPosition = at;
}

engine::Transform* TransformOf(engine::GameObject* Object) { return Object ? &Object->transform() : nullptr; }
engine::Transform* TransformOf(engine::Component* C) { return C ? &C->transform() : nullptr; }

}  // namespace

void UIMine::OnBuildingUpdate() {
    UIBuilding::OnBuildingUpdate();
    const Building* building = MyBuilding.Get();
    if (!building) return;
    // Returns before RefreshUI, which would switch the building panel back on.
    if (building->CurrentState == Building::EState::LOCKED || building->CurrentState == Building::EState::NONE) {
        SetShown(ObstaclePanel.Get(), true);
        SetShown(BuildingPanel.Get(), false);
        return;
    }
    RefreshUI();
}

void UIMine::RefreshUI() {
    const Building* building = MyBuilding.Get();
    if (!building) return;
    const Building::EState state = building->CurrentState;
    const bool bAutomated = building->bAutomated;
    SetShown(BuildingPanel.Get(), true);
    // Activate and level-up exclude each other: UNLOCKED shows the first, another state the
    // second. READY_TO_CLAIM without automation, for example, shows level-up, collect and
    // automate, but no check mark.
    SetShown(ActivateButton.Get(), state == Building::EState::UNLOCKED);
    SetShown(UpButton.Get(), state != Building::EState::UNLOCKED);
    SetShown(CollectButton.Get(), state == Building::EState::READY_TO_CLAIM && !bAutomated);
    SetShown(AutoCollectButton.Get(),
             state != Building::EState::LOCKED && state != Building::EState::UNLOCKED && !bAutomated);
    SetShown(CheckMark.Get(), bAutomated);
}

void UIMine::OnMineUnlocked() {
    // RefreshUI does not touch the obstacle panel, so it is removed here; a mine without one goes
    // straight to the refresh.
    if (UIObstacle* panel = ObstaclePanel.Get()) engine::Destroy(&panel->gameObject());
    RefreshUI();
}

void UIMine::RevertMineUI() {
    SetLocalX(&transform(), RevertLocalPos_X);
    SetLocalX(TransformOf(AutoCollectButton.Get()), RevertLocalPos_X_AutoCollectButton);
    SetLocalX(TransformOf(CheckMark.Get()), RevertLocalPos_X_CheckMark);
    SetLocalX(TransformOf(ActivateButton.Get()), RevertLocalPos_X_ActivateButton);
    SetLocalX(TransformOf(UpButton.Get()), RevertLocalPos_X_UpButton);
    SetLocalX(TransformOf(Progress.Get()), RevertLocalPos_X_UIProgress);
}

void UIMine::VFXOnCollect() {
    if (!GameMode::Exist()) return;
    engine::GameObject* button = CollectButton.Get();
    if (IUILevel* hud = GameMode::I().UI.Get(); hud && button) hud->SetResVFXForBigNum(button->transform().position());
}

}  // namespace Tolvar
