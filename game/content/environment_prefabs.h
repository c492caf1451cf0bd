#pragma once
// The board's dressing and containers: the ground block and the two border blocks under
// "Assets/_Tolvar/Prefabs/Environment/", and the "Main" scene's Environment object with its
// containers, ground builder and cell-holder picker.

#include <string>

namespace engine {
class GameObject;
}

namespace Tolvar {
class Environment;
}

namespace Tolvar::Content {

inline constexpr const char* GroundBlockAddress = "Assets/_Tolvar/Prefabs/Environment/GroundBlock.prefab";
inline constexpr const char* BottomBorderBlockAddress = "Assets/_Tolvar/Prefabs/Environment/BottomBorderBlock.prefab";
inline constexpr const char* TopBorderBlockAddress = "Assets/_Tolvar/Prefabs/Environment/TopBorderBlock.prefab";

// A tile of ground: neutral when made, enemy when the builder says so.
void BuildGroundBlock(engine::GameObject& root);
// A darker tile with a lighter face.
void BuildBorderBlock(engine::GameObject& root);
void RegisterEnvironmentPrefabs();

// Builds "Environment" under parent (the game mode): the containers "Units", "Buildings",
// "Obstacles", "Pickups", "Other", "Decor" and "GroundBounds", a backdrop of neutral ground,
// the GroundBorderBuilder, the CellObjGenerator and the Environment itself, last, so that it
// finds them all when it wakes. Call it inside the scene's builder.
Environment* BuildBoardEnvironment(engine::GameObject& parent);

}  // namespace Tolvar::Content
