#pragma once
// The building templates the level loader forms addresses for (Forge, Mine, Gateway,
// LevelGate), their looks, and the two building effects with their rows of the level's object
// pool.
//
// The buildings' widgets are not part of these templates yet: a building without one reports
// "Unable to find UIBuilding in children..." when it is made.

#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "framework/pool/go_pool.h"

namespace engine {
class GameObject;
}

namespace Tolvar::Content {

// Looks.
inline constexpr const char* MineRockFaceSprite = "Board/Mine_RockFace";
inline constexpr const char* MineClosedSprite = "Board/Mine_Closed";
inline constexpr const char* MineIdleSprite = "Board/Mine_Idle";
inline constexpr const char* MineOpenSprite = "Board/Mine_Open";
inline constexpr const char* MineOpenUncommonSprite = "Board/Mine_OpenUncommon";
inline constexpr const char* MineLightSprite = "Board/Mine_Light";
inline constexpr const char* MinePickSprite = "Board/Mine_Pick";
inline constexpr const char* MineCartSprite = "Board/Mine_Cart";
inline constexpr const char* MineCoinPileSprite = "Board/Mine_CoinPile";
inline constexpr const char* MineDustSprite = "Board/Mine_Dust";
inline constexpr const char* MineSparksSprite = "Board/Mine_Sparks";
inline constexpr const char* ForgeSprite = "Board/Forge";
inline constexpr const char* GatewaySprite = "Board/Gateway";
inline constexpr const char* LevelGateSprite = "Board/LevelGate";
inline constexpr const char* LevelGateLockSprite = "Board/LevelGate_Lock";
inline constexpr const char* LevelGateFlagSprite = "Board/LevelGate_Flag";
inline constexpr const char* LevelGateDragonSprite = "Board/LevelGate_Dragon";
inline constexpr const char* LevelGateWallSprite = "Board/LevelGate_Wall";
inline constexpr const char* CoinsEffectSprite = "Board/VFX_Coins";
inline constexpr const char* SparkleEffectSprite = "Board/VFX_Sparkle";

// Mines of this many indexes have their looks.
inline constexpr int MineIndexes = 6;

// Every template under its address, and the addresses themselves in that order.
void RegisterBuildingPrefabs();
[[nodiscard]] std::vector<std::string> BuildingAddresses();

void BuildForge(engine::GameObject& root);
void BuildMine(engine::GameObject& root);
void BuildGateway(engine::GameObject& root);
void BuildLevelGate(engine::GameObject& root);

// "VFX_MineCollect" and "VFX_LevelGateUnlocked", for the "Main" scene's TheObjectPool.
[[nodiscard]] std::vector<ZarnPlugin::Pool> BuildingEffectPoolRows();

}  // namespace Tolvar::Content
