#pragma once
// UILevelGate: the level gate's widget. Covered, the obstacle panel; once cleared, the button
// that leaves the level.

#include "game/interface/ui_gate_widget.h"

namespace Tolvar {

class UILevelGate final : public UIGateWidget<ILevelGateWidget> {
protected:
    // Covered (LOCKED) or not yet placed in play (NONE), the gate shows its obstacle panel only.
    [[nodiscard]] bool ShowsActivateButton(EBuildingState State) const override {
        return State != EBuildingState::LOCKED && State != EBuildingState::NONE;
    }
};

}  // namespace Tolvar
