#pragma once
// The first levels' hints in the HUD: a pointer that sits on the add-unit button and a hand
// that drags across the board, both hidden until the hint routine shows them.

namespace engine {
class GameObject;
}

namespace Tolvar {
class UILevel;
}

namespace Tolvar::Content {

// Under the HUD, over the board and under the panels; the level keeps the routine.
void BuildHintRoutine(engine::GameObject& Hud, UILevel& Level);

}  // namespace Tolvar::Content
