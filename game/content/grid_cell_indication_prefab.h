#pragma once
// The cell marker's template and its row of the level's object pool.

#include "engine/assets/assets.h"
#include "framework/pool/go_pool.h"

namespace engine {
class GameObject;
}

namespace Tolvar::Content {

inline constexpr const char* GridCellIndicationTag = "GridCellIndication";
// White art, tinted by the marker's state.
inline constexpr const char* CellFrameSprite = "Board/CellFrame";
inline constexpr const char* CellArrowSprite = "Board/CellArrow";

// A marker: PoolObject, GridCellIndication, the frame "Border" and the arrow "Arrow" inside it.
void BuildGridCellIndication(engine::GameObject& root);
[[nodiscard]] engine::Prefab GridCellIndicationPrefab();
// The row the "Main" scene puts into its TheObjectPool's Pools before the pool wakes.
[[nodiscard]] ZarnPlugin::Pool GridCellIndicationPoolRow();

}  // namespace Tolvar::Content
