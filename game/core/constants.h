/*
 * Holds compile-time strings and one sentinel cell that the game's parts share in place of
 * repeated literals. Scene names go to the scene manager, save keys to the persistence calls, and
 * box names come back out of BoxType. The text is what the other side matches, so renaming a
 * constant is harmless while changing its value changes what is looked up. Each is inline
 * constexpr, so all source files including the header share one definition.
 */
#pragma once
// The game's fixed names and values, one nested namespace per group.

#include "engine/core/math.h"

namespace Tolvar::Constants {

namespace Scenes {
inline constexpr char Loading[] = "Loading";
// Loaded by GameInstance after start-up and again after each level end, so one scene serves every
// level.
inline constexpr char MainGame[] = "Main";
}  // namespace Scenes

namespace SaveKeys {
// FUser saves UserItems, LevelIndex and FreeBox together. A changed key leaves the old record
// unread: FUser::Load then finds nothing under the new name and falls back to that record's
// default.
inline constexpr char UserItems[] = "FUserItemsKey";
inline constexpr char UserBigNums[] = "FUserBigNums";
inline constexpr char LevelIndex[] = "FLevelIndex";
inline constexpr char Map[] = "FSaveMap";
inline constexpr char GameState[] = "FGameState";
inline constexpr char FreeBox[] = "FreeBox";
inline constexpr char AdsBox[] = "AdsBox";
inline constexpr char ActiveBoosts[] = "ActiveBoosts";
}  // namespace SaveKeys

namespace GridObjectPrefabs {
// Ends in a slash, so a prefab name can be appended directly.
inline constexpr char GridObjPath[] = "Assets/_Tolvar/Prefabs/ObjectsOnTheMap/";
inline constexpr char Unit[] = "Unit";
inline constexpr char Bomb[] = "Bomb";
inline constexpr char ObstacleSoft[] = "Obstacle_SOFT";
inline constexpr char ObstacleEgg[] = "Obstacle_EGG";
inline constexpr char ObstacleHard[] = "Obstacle_HARD";
inline constexpr char ObstacleElixir[] = "Obstacle_ELIXIR";
inline constexpr char ObstacleBox[] = "Obstacle_BOX";
inline constexpr char Forge[] = "Forge";
inline constexpr char Mine[] = "Mine";
inline constexpr char Gateway[] = "Gateway";
inline constexpr char LevelGate[] = "LevelGate";
inline constexpr char CellHolder[] = "CellHolder";
inline constexpr char UnitPickup[] = "UnitPickup";
inline constexpr char BigNumPickup[] = "BigNumPickup";
inline constexpr char HardPickup[] = "HardPickup";
inline constexpr char ElixirPickup[] = "ElixirPickup";
inline constexpr char LootBoxPickup[] = "LootBoxPickup";
inline constexpr char GiftPickup[] = "GiftPickup";
inline constexpr char GridCellIndication[] = "GridCellIndication";
}  // namespace GridObjectPrefabs

// Object-pool tags of the effects.
namespace VFX {
// The tag is the string, and it can differ from the constant's name: UnitPickup is
// "VFX_UnitPickupDestroy" and ObstalceMine is "VFX_TruckMine".
inline constexpr char UnitMerge[] = "VFX_UnitMerge";
inline constexpr char UnitPickup[] = "VFX_UnitPickupDestroy";
inline constexpr char UnitMergeAvailable[] = "VFX_MergeAvailable";
inline constexpr char MineUnlock[] = "VFX_MineUnlocked";
inline constexpr char LevelGateUnlock[] = "VFX_LevelGateUnlocked";
inline constexpr char MineCollect[] = "VFX_MineCollect";
inline constexpr char Explosion[] = "VFX_Explosion";
inline constexpr char AddItemAmount[] = "VFX_AddItem";
inline constexpr char AddItemAmountOnUI[] = "VFX_UI_AddItem";
inline constexpr char ObstalceMine[] = "VFX_TruckMine";
}  // namespace VFX

namespace GridRelated {
// The cell every grid operation answers with when it has no valid cell to give.
inline constexpr engine::Vector2Int NonValidPos{-1, -1};
}  // namespace GridRelated

// Item types and ids. The soft currency is the big number SOFT, not an item.
namespace ResUIDs {
inline constexpr char ResType[] = "Resource";
inline constexpr char BOX[] = "LootBox";
inline constexpr char CARD[] = "Card";
inline constexpr char SOFT[] = "SOFT";
inline constexpr char HARD[] = "HARD";
inline constexpr char ELIXIR[] = "ELIXIR";
// The six names from COMMON to MYSTERY are what BoxType returns for indices 0 to 5, in this order.
// ADS_BOX is not among them, so no index leads to it.
inline constexpr char COMMON_BOX[] = "COMMON";
inline constexpr char UNCOMMON_BOX[] = "UNCOMMON";
inline constexpr char RARE_BOX[] = "RARE";
inline constexpr char EPIC_BOX[] = "EPIC";
inline constexpr char LEGENDARY_BOX[] = "LEGENDARY";
inline constexpr char MYSTERY_BOX[] = "MYSTERY";
inline constexpr char ADS_BOX[] = "ADS";
inline constexpr char UNIT[] = "UNIT";
inline constexpr char TIME[] = "TIME";
inline constexpr char BOMB[] = "BOMB";
inline constexpr char GIFT[] = "GIFT";
inline constexpr char BOOST[] = "Boost";
// Same text as BoostsUIDs::BoostForAD. Changing only one of the two would make them name different
// ids.
inline constexpr char BOOST_ALLMINING[] = "Profit_AllMining_Boost";
}  // namespace ResUIDs

namespace CardUIDPrefixes {
// The prefix has no trailing underscore; in a card id such as "Profit_Mine_3_RARE" the separator
// follows it.
inline constexpr char Profit[] = "Profit";
inline constexpr char SpeedUp[] = "SpeedUp";
}  // namespace CardUIDPrefixes

namespace CoefficientsUIDs {
// Begins with CardUIDPrefixes::Profit as well, so a test for that prefix alone also matches this
// id. Coefficients::GetCoef reads it as 1 until a value is stored.
inline constexpr char ObstacleProfit[] = "Profit_Obstacle";
}  // namespace CoefficientsUIDs

namespace BoostsUIDs {
inline constexpr char BoostForAD[] = "Profit_AllMining_Boost";
}  // namespace BoostsUIDs

namespace Sounds {
inline constexpr char UpClick[] = "UpgradeClick";
}  // namespace Sounds

}  // namespace Tolvar::Constants
