#pragma once
// The pickups lying on the board (soft currency, hard currency, elixir, a loot box, a gift),
// the puff of a taken egg or gift, and their rows of the level's object pool. The egg is with
// the units.

#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "framework/pool/go_pool.h"

namespace engine {
class GameObject;
}

namespace Tolvar::Content {

inline constexpr const char* CoinPickupSprite = "Board/Pickup_Coin";
inline constexpr const char* GemPickupSprite = "Board/Pickup_Gem";
inline constexpr const char* ElixirPickupSprite = "Board/Pickup_Elixir";
inline constexpr const char* LootBoxPickupSprite = "Board/Pickup_LootBox";
inline constexpr const char* GiftPickupSprite = "Board/Pickup_Gift";
inline constexpr const char* PickupPuffSprite = "Effects/PickupPuff";

// Pickup sounds, by sound id.
inline constexpr const char* CoinPickupSound = "Coin";
inline constexpr const char* ItemPickupSound = "CollectSound";
inline constexpr const char* GiftPickupSound = "Click";

// The catalogue address of a pickup's template.
[[nodiscard]] std::string PickupAddress(const std::string& Tag);

// Each: PoolObject, GridObject (one cell, not static), BoxCollider and ClickListener for the
// tap, the pickup component with its sound, the look and, for amounts, the label.
void BuildBigNumPickup(engine::GameObject& root);
void BuildHardPickup(engine::GameObject& root);
void BuildElixirPickup(engine::GameObject& root);
void BuildLootBoxPickup(engine::GameObject& root);
void BuildGiftPickup(engine::GameObject& root);
// The puff where an egg hatched or a gift was opened; back in the pool after its lifetime.
void BuildPickupDestroyEffect(engine::GameObject& root);

// Registers every pickup template under its address (the egg's too).
void RegisterPickupPrefabs();
// The rows the "Main" scene puts into its TheObjectPool's Pools before the pool wakes:
// "BigNumPickup", "HardPickup", "ElixirPickup", "LootBoxPickup", "GiftPickup",
// "VFX_UnitPickupDestroy".
[[nodiscard]] std::vector<ZarnPlugin::Pool> PickupPoolRows();

}  // namespace Tolvar::Content
