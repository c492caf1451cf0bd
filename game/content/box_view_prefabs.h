#pragma once
// The free box's chest on the HUD (top right, over the border beside the level gate, clear of
// the playable cells) and the box information pop-up it and the board's info buttons open.

namespace engine {
class GameObject;
}

namespace Tolvar {
class UIAdChestView;
}

namespace Tolvar::Content {

// The box information pop-up, by its address.
void RegisterBoxViewPrefabs();
UIAdChestView* BuildAdChestView(engine::GameObject& Hud);

}  // namespace Tolvar::Content
