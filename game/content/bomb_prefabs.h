#pragma once
// The bomb's board object, its blast, and their rows of the level's object pool.

#include <vector>

#include "framework/pool/go_pool.h"

namespace engine {
class GameObject;
}

namespace Tolvar {
class BombController;
}

namespace Tolvar::Content {

inline constexpr const char* BombSprite = "Board/Bomb";
inline constexpr const char* ExplosionSprite = "Effects/Explosion";

// A bomb: PoolObject, GridObject (one cell, not static), BoxCollider, DragAndDrop, Bomb, the
// look and the level badge "UIBomb".
void BuildBomb(engine::GameObject& root);
// The blast where a bomb went off; back in the pool after its lifetime.
void BuildExplosionEffect(engine::GameObject& root);

// The scene's bomb controller as a child "BombController" of parent (the game mode).
BombController* BuildBombController(engine::GameObject& parent);

// Registers the bomb's template under its address.
void RegisterBombPrefabs();
// The rows the "Main" scene puts into its TheObjectPool's Pools before the pool wakes:
// "Bomb", "VFX_Explosion".
[[nodiscard]] std::vector<ZarnPlugin::Pool> BombPoolRows();

}  // namespace Tolvar::Content
