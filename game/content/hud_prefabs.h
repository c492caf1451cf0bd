#pragma once
// The level's HUD as the "Main" scene authors it, the information toast it spawns, and the
// transition overlay of both scenes.
//
// From the top of a 540 x 960 screen: the resource bar over the board's top border (coins,
// gems, elixir, the level's name); at the bottom, over the bottom border, the bottom bar with
// the add-unit button raised in the centre and the unit counter on top of it, over the forge.
// Toasts slide in under the resource bar. The board's playable cells stay clear.

namespace engine {
class GameObject;
}

namespace Tolvar {
class UILevel;
}

namespace Tolvar::Content {

inline constexpr char UIInfoPanelAddress[] = "Assets/_Tolvar/Prefabs/UI/UIInfoPanel.prefab";
// The panels the HUD spawns by address; each registers its own builder.
inline constexpr char UILootboxOpenPanelAddress[] = "Assets/_Tolvar/Prefabs/UI/UILootboxOpenPanel.prefab";
inline constexpr char UINextMinePanelAddress[] = "Assets/_Tolvar/Prefabs/UI/UINextMinePanel.prefab";
inline constexpr char UIUpgradePopUpAddress[] = "Assets/_Tolvar/Prefabs/UI/UICardUpgradePopupPanel.prefab";
inline constexpr char UINewCardAddress[] = "Assets/_Tolvar/Prefabs/UI/UINewCardPanel.prefab";
inline constexpr char UIUpgradeMinePanelAddress[] = "Assets/_Tolvar/Prefabs/UI/UIMineUpgradePopupPanel.prefab";
inline constexpr char UIActivateAllMinesPanelAddress[] = "Assets/_Tolvar/Prefabs/UI/UIActivateAllMinesPanel.prefab";
inline constexpr char UINotEnoughPanelAddress[] = "Assets/_Tolvar/Prefabs/UI/UINotEnoughRessPanel.prefab";
inline constexpr char UISettingPanelAddress[] = "Assets/_Tolvar/Prefabs/UI/UISettingsPanel.prefab";
inline constexpr char UIBoxInfoPanelAddress[] = "Assets/_Tolvar/Prefabs/UI/UIBoxInfoPanel.prefab";
inline constexpr char TimeSkipPanelAddress[] = "Assets/_Tolvar/Prefabs/UI/UITimeSkipPanel.prefab";
inline constexpr char UIBoostPanelAddress[] = "Assets/_Tolvar/Prefabs/UI/UIBoostPanel.prefab";
inline constexpr char UIGiftForAdPanelAddress[] = "Assets/_Tolvar/Prefabs/UI/UIGiftForAdPanel.prefab";
inline constexpr char UIUpSuccessfulPanelAddress[] = "Assets/_Tolvar/Prefabs/UI/UIUpgradedPanel.prefab";

// The toast.
void RegisterHudPrefabs();
// The HUD under the game mode's root, where the game mode finds it.
UILevel* BuildLevelHUD(engine::GameObject& GameModeRoot);
// The overlay on its own canvas above everything; shown: opaque from the first frame, so the
// level is built out of sight until the game mode hides it.
void BuildTransitionOverlay(bool bShown);

}  // namespace Tolvar::Content
