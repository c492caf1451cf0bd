#pragma once
// UIGateway: the gateway's widget. Covered, the obstacle panel; cleared and not yet passed, the
// button that passes it. A gateway shows no progress, profit or level-up.

#include "engine/core/object.h"
#include "game/interface/ui_building.h"

namespace Tolvar {

class UIGateway final : public UIBuilding, public IGatewayWidget {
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
