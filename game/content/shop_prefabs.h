#pragma once
// The shop as the "Main" scene authors it, and its four row views. The shop is a cream card
// below the resource bar over a dimmed board, with its title, a close button and a scrolling
// list of four sections (gems, time skips, elixir, chests), each a grid of three row cards.
// A row card shows its name, picture, amount and a green price pill with the price's currency.

namespace engine {
class GameObject;
}

namespace Tolvar {
class UILevel;
class UIShopPanel;
}  // namespace Tolvar

namespace Tolvar::Content {

inline constexpr char ShopItemHardAddress[] = "Assets/_Tolvar/Prefabs/UI/Shop/UIShopItemHard.prefab";
inline constexpr char ShopItemTimeAddress[] = "Assets/_Tolvar/Prefabs/UI/Shop/UIShopItemTime.prefab";
inline constexpr char ShopItemElixirAddress[] = "Assets/_Tolvar/Prefabs/UI/Shop/UIShopItemElixir.prefab";
inline constexpr char ShopItemBoxAddress[] = "Assets/_Tolvar/Prefabs/UI/Shop/UIShopItemBox.prefab";

// The row views.
void RegisterShopPrefabs();
// The shop, switched off, as the first child of the HUD's panel parent: every panel it opens
// comes later under that parent and so lies above it.
UIShopPanel* BuildShopPanel(engine::GameObject& Panels, UILevel& Level);

}  // namespace Tolvar::Content
