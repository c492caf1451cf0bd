#pragma once
// UILevelGate: the level gate's widget. Covered, the obstacle panel; once cleared, the button
// that leaves the level.

#include "engine/core/object.h"
#include "game/interface/ui_building.h"

namespace Tolvar {

class UILevelGate final : public UIBuilding, public ILevelGateWidget {
public:
    engine::Ref<UIObstacle> ObstaclePanel;
    engine::Ref<engine::GameObject> ActivateButton;

    void OnBuildingUpdate() override;
    void OnGatesUnlocked() override;
    void RefreshUI();

protected:
    void OnAwakeInit() override { FindObstaclePanel(ObstaclePanel); }
};

}  // namespace Tolvar
