#pragma once
// The unit's board object, its looks (one per level, registered under the unit-visual
// addresses), the egg, the merge effects, and their rows of the level's object pool.

#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "framework/pool/go_pool.h"

namespace engine {
class GameObject;
}

namespace Tolvar {
class UnitController;
}

namespace Tolvar::Content {

// Authored looks: levels 1 to 4 workers, 5 to 9 soldiers, 10 to 17 vehicles, then beyond.
// Higher levels show the last one.
inline constexpr int UnitLookLevels = 24;
inline constexpr int FirstSoldierLevel = 5;
inline constexpr int FirstVehicleLevel = 10;
inline constexpr int FirstFlyingLevel = 15;
inline constexpr int LastVehicleLevel = 17;

// The working effects of soldiers and vehicles, by pool tag.
inline constexpr const char* SoldierEffectTag = "VFX_SoldierClash";
inline constexpr const char* VehicleEffectTag = "VFX_VehicleExhaust";
inline constexpr const char* ClashSprite = "Effects/Clash";
inline constexpr const char* ExhaustSprite = "Effects/Exhaust";
inline constexpr const char* WheelSprite = "Units/Part_Wheel";
inline constexpr const char* RotorSprite = "Units/Part_Rotor";

inline constexpr const char* EggSprite = "Board/Egg";
inline constexpr const char* MergeSparkleSprite = "Effects/MergeSparkle";

// The catalogue address of the sprite of a level's look ("Units/Look_7").
[[nodiscard]] std::string UnitLookSprite(int Level);
// The asset address of a level's look ("Assets/_Tolvar/Prefabs/Units/UnitVisual_7.prefab").
[[nodiscard]] std::string UnitLookAddress(int Level);

// A unit: PoolObject, GridObject (one cell, not static), BoxCollider, DragAndDrop, Unit with
// its "Visual" parent, and the level badge "UIUnit".
void BuildUnit(engine::GameObject& root);
// A level's look: UnitVisual over the level's sprite; soldier levels show a group of three
// soldiers, vehicle levels a vehicle with a spinning part, each a war unit with its effect.
void BuildUnitLook(engine::GameObject& root, int Level);
// An egg: PoolObject, GridObject (one cell), BoxCollider and ClickListener for the tap,
// UnitPickup with its sound, the look.
void BuildUnitPickup(engine::GameObject& root);
// The gold pulse over a unit the dragged one would merge with.
void BuildMergeAvailableEffect(engine::GameObject& root);
// The sparkle burst of a merge; back in the pool after its lifetime.
void BuildUnitMergeEffect(engine::GameObject& root);

// The scene's unit controller as a child "UnitController" of parent (the game mode), with its
// authored values: eggs fly from the add-unit button, which stays at the bottom of the screen,
// so their start point rides with the main camera when parent holds the camera rig. Call it
// inside the scene's builder.
UnitController* BuildUnitController(engine::GameObject& parent);

// Registers the looks of levels 1 to UnitLookLevels under their addresses.
void RegisterUnitLooks();
// The rows the "Main" scene puts into its TheObjectPool's Pools before the pool wakes:
// "Unit", "UnitPickup", "GridCellIndication", "VFX_MergeAvailable", "VFX_UnitMerge" and the
// two working effects.
[[nodiscard]] std::vector<ZarnPlugin::Pool> UnitPoolRows();

}  // namespace Tolvar::Content
