#pragma once
// The HUD's bottom bar as the "Main" scene authors it: over the board's bottom border, the shop
// and cards buttons left of the add-unit button, the slot machine and events right of it; each
// shows a lock until its level. Under the resource bar, the boost button slides in from the
// left and the free-unit countdown sits on the right beside the settings button, with its
// one-time hint below it.

namespace engine {
class GameObject;
}

namespace Tolvar {
class UILevel;
}

namespace Tolvar::Content {

inline constexpr float LowerBarHeight = 66;

void BuildLowerButtons(engine::GameObject& Hud, UILevel& Level);

}  // namespace Tolvar::Content
