#pragma once
// UIGateway: the gateway's widget. Covered, the obstacle panel; cleared and not yet passed, the
// button that passes it. A gateway shows no progress, profit or level-up.

#include "game/interface/ui_gate_widget.h"

namespace Tolvar {

class UIGateway final : public UIGateWidget<IGatewayWidget> {
protected:
    // A passed gateway is READY_TO_CLAIM and hides its button.
    [[nodiscard]] bool ShowsActivateButton(EBuildingState State) const override {
        return State == EBuildingState::UNLOCKED;
    }
};

}  // namespace Tolvar
