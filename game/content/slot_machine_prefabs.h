#pragma once
// The slot-machine panel as the level scene authors it: a dimmed screen with the machine card
// in its centre (title, three reels behind their windows, the spin buttons and the countdown),
// and the egg and bomb pop-ups over the reels.

namespace engine {
class GameObject;
}

namespace Tolvar {
class UISlotMachinePanel;
}

namespace Tolvar::Content {

// Under the HUD's panel parent, switched off until it is shown.
UISlotMachinePanel* BuildSlotMachinePanel(engine::GameObject& PanelsParent);

}  // namespace Tolvar::Content
