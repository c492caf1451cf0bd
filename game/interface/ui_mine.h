#pragma once
// UIMine: the mine's widget. Covered, it shows the obstacle panel; cleared, the building panel
// with the activate button; producing, the progress, profit and level-up button, the collect
// button when a cycle waits, and the automation button or, once automated, a check mark.

#include "engine/core/object.h"
#include "game/interface/ui_building.h"

namespace Tolvar {

class UIMine final : public UIBuilding, public IMineWidget {
public:
    engine::Ref<engine::GameObject> BuildingPanel;
    engine::Ref<UIObstacle> ObstaclePanel;
    engine::Ref<engine::GameObject> ActivateButton;
    engine::Ref<engine::GameObject> CollectButton;
    engine::Ref<engine::GameObject> AutoCollectButton;
    engine::Ref<engine::GameObject> CheckMark;
    // Local x positions on a mine mirrored on the right half of the map.
    float RevertLocalPos_X = 0.5f;
    float RevertLocalPos_X_AutoCollectButton = 153;
    float RevertLocalPos_X_CheckMark = 153;
    float RevertLocalPos_X_ActivateButton = 42;
    float RevertLocalPos_X_UpButton = 42;
    float RevertLocalPos_X_UIProgress = 42;

    void OnBuildingUpdate() override;
    void RefreshUI() override;
    void OnMineUnlocked() override;
    void OnMineAutomated() { RefreshUI(); }
    void RevertMineUI() override;
    void VFXOnCollect();

protected:
    void OnAwakeInit() override { FindObstaclePanel(ObstaclePanel); }
};

}  // namespace Tolvar
