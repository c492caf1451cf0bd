#pragma once
// UIGateWidget: what a gate's widget does whichever gate it is. Covered, the obstacle panel;
// cleared, the button that opens the gate, shown in the states the kind of gate says.

#include "engine/core/object.h"
#include "game/board/building_state.h"
#include "game/interface/ui_building.h"

namespace Tolvar {

// Kind is the widget interface its gate calls (IGatewayWidget or ILevelGateWidget).
template <class Kind>
class UIGateWidget : public UIBuilding, public Kind {
public:
    engine::Ref<UIObstacle> ObstaclePanel;
    engine::Ref<engine::GameObject> ActivateButton;

    void OnBuildingUpdate() override;
    void OnGatesUnlocked() override;
    void RefreshUI();

protected:
    void OnAwakeInit() override { FindObstaclePanel(ObstaclePanel); }
    [[nodiscard]] virtual bool ShowsActivateButton(EBuildingState State) const = 0;
};

extern template class UIGateWidget<IGatewayWidget>;
extern template class UIGateWidget<ILevelGateWidget>;

}  // namespace Tolvar
