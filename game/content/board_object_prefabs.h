#pragma once
// The board objects the level loader forms addresses for: soft obstacles of levels 1 to 20,
// the egg, hard, elixir and box obstacles, and the cell holders (decoration), with their rows
// of the level's object pool.

#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "framework/pool/go_pool.h"
#include "game/board/obstacle_type.h"

namespace engine {
class GameObject;
}

namespace Tolvar::Content {

// The highest soft-obstacle template; higher levels share it.
inline constexpr int SoftObstacleTemplates = 20;

// Obstacle sprites, by level band for soft ones.
inline constexpr const char* ObstacleRockSprite = "Board/Obstacle_Rock";
inline constexpr const char* ObstacleTreeSprite = "Board/Obstacle_Tree";
inline constexpr const char* ObstaclePineSprite = "Board/Obstacle_Pine";
inline constexpr const char* ObstacleLogSprite = "Board/Obstacle_Log";
inline constexpr const char* ObstacleGemSprite = "Board/Obstacle_Gem";
inline constexpr const char* ObstacleElixirSprite = "Board/Obstacle_Elixir";
inline constexpr const char* ObstacleBoxSprite = "Board/Obstacle_Box";
inline constexpr const char* ObstacleEggSprite = "Board/Obstacle_Egg";
inline constexpr const char* ObstacleTimeSprite = "Board/Obstacle_Time";

// Variants per cell-holder area (index area - 1), as the Environment's CellObjGenerator has them.
[[nodiscard]] std::vector<int> CellHolderVariantCounts();

// The pool tag and template name of each obstacle: Obstacle_SOFT_1 ... Obstacle_SOFT_20,
// Obstacle_EGG, Obstacle_HARD, Obstacle_ELIXIR, Obstacle_BOX.
[[nodiscard]] std::vector<std::string> ObstacleTags();
// The catalogue address of a board object's template.
[[nodiscard]] std::string ObstacleAddress(const std::string& Tag);
[[nodiscard]] std::string CellHolderAddress(const std::string& Name);

// Soft obstacles by level band: rock, tree, pine, log.
[[nodiscard]] const char* SoftObstacleSprite(int Level);

// An obstacle of a kind: GridObject (static, one cell), its timed process, Obstacle with its
// reward tag, the look, its widget (level badge and clearing ring), and the pool mark.
void BuildObstacle(engine::GameObject& root, const std::string& Tag, EObstacleType Type, const char* Sprite);
[[nodiscard]] engine::Prefab ObstaclePrefab(const std::string& Tag);

// Registers every obstacle and cell-holder template under its address.
void RegisterBoardObjectPrefabs();
// The rows the "Main" scene puts into its TheObjectPool's Pools before the pool wakes.
[[nodiscard]] std::vector<ZarnPlugin::Pool> ObstaclePoolRows();

}  // namespace Tolvar::Content
