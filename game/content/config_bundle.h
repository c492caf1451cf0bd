#pragma once
// The configuration bundle: the authored prefab that holds the level's Configs.

namespace Tolvar {

inline constexpr char ConfigBundleAddress[] = "Assets/_Tolvar/Prefabs/General/Configs.prefab";

// The bundle's configuration assets, one file each under the data folder.
namespace ConfigFiles {
inline constexpr char General[] = "config/general.json";
inline constexpr char AllLevels[] = "config/levels.json";
inline constexpr char UOInteraction[] = "config/unit_obstacle_interaction.json";
inline constexpr char AllBuildings[] = "config/buildings.json";
inline constexpr char Units[] = "config/units.json";
inline constexpr char Obstacles[] = "config/obstacles.json";
inline constexpr char ShopSettings[] = "config/shop.json";
inline constexpr char MineUnlockRewards[] = "config/mine_unlock_rewards.json";
inline constexpr char Bonuses[] = "config/bonuses.json";
inline constexpr char GachaData[] = "config/gacha.json";
inline constexpr char AllCards[] = "config/cards.json";
inline constexpr char SlotMachineConfig[] = "config/slot_machine.json";
inline constexpr char BoostsConfig[] = "config/boosts.json";
inline constexpr const char* All[] = {General,   AllLevels, UOInteraction, AllBuildings,     Units,
                                      Obstacles, ShopSettings, MineUnlockRewards, Bonuses, GachaData,
                                      AllCards,  SlotMachineConfig, BoostsConfig};
}  // namespace ConfigFiles

// Registers the bundle's builder under its address in the asset catalogue.
void RegisterConfigBundle();

}  // namespace Tolvar
