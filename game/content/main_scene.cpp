#include "game/content/main_scene.h"

#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/scene/scene_manager.h"
#include "framework/gacha/gacha.h"
#include "framework/pool/the_object_pool.h"
#include "game/board/bonus_spawner.h"
#include "game/board/building_controller.h"
#include "game/board/cameras_control.h"
#include "game/board/obstacle_controller.h"
#include "game/content/board_object_prefabs.h"
#include "game/content/box_view_prefabs.h"
#include "game/content/bomb_prefabs.h"
#include "game/content/boost_panel_prefab.h"
#include "game/content/building_prefabs.h"
#include "game/content/card_panel_prefabs.h"
#include "game/content/camera_rig.h"
#include "game/content/config_bundle.h"
#include "game/content/environment_prefabs.h"
#include "game/content/hud_prefabs.h"
#include "game/content/level_popup_prefabs.h"
#include "game/content/lootbox_panel_prefab.h"
#include "game/content/pickup_prefabs.h"
#include "game/content/progression_parts.h"
#include "game/content/reward_effect_prefabs.h"
#include "game/content/scene_sounds.h"
#include "game/content/shop_prefabs.h"
#include "game/content/unit_prefabs.h"
#include "game/core/constants.h"
#include "game/core/gacha.h"
#include "game/core/game_mode.h"

namespace Tolvar::Content {

void RegisterMainScene() {
    RegisterConfigBundle();
    RegisterBoardObjectPrefabs();
    RegisterEnvironmentPrefabs();
    RegisterBuildingPrefabs();
    RegisterUnitLooks();
    RegisterPickupPrefabs();
    RegisterBombPrefabs();
    RegisterHudPrefabs();
    RegisterBoxViewPrefabs();
    RegisterLevelPopupPrefabs();
    RegisterLootboxPanelPrefab();
    RegisterCardPanelPrefabs();
    RegisterBoostPanelPrefab();
    RegisterShopPrefabs();
    engine::SceneManager::RegisterScene(Constants::Scenes::MainGame, &BuildMainScene);
}

void BuildMainScene() {
    auto* root = engine::GameObject::Create("GameMode");
    auto* mode = root->AddComponent<GameMode>();

    // Cameras first: the board manager and the pool look for them when they wake.
    BuildCameraRig(*root);
    mode->CamerasControl = root->GetComponentInChildren<CamerasControl>(true);

    BuildBoardEnvironment(*root);
    BuildUnitController(*root);
    engine::GameObject::Create("ObstacleController", root)->AddComponent<ObstacleController>();
    engine::GameObject::Create("BuildingController", root)->AddComponent<BuildingController>();
    // Free units and gifts; the gift's kind is drawn from a box set of its own.
    auto* bonuses = engine::GameObject::Create("BonusSpawner", root);
    bonuses->AddComponent<BonusSpawner>()->GiftContent = bonuses->AddComponent<ZarnPlugin::Gacha>();
    engine::GameObject::Create("Gacha", root)->AddComponent<Gacha>();
    BuildBombController(*root);
    BuildProgressionParts(*root);
    BuildLevelHUD(*root);
    BuildTransitionOverlay(true);  // covers the level until its board is built

    // The level's pools; the rows are set before the manager wakes, as the scene authors them.
    auto* pool = engine::GameObject::Create("TheObjectPool")->AddComponent<ZarnPlugin::TheObjectPool>();
    std::vector<ZarnPlugin::Pool> rows = ObstaclePoolRows();
    for (auto& more : {UnitPoolRows(), BuildingEffectPoolRows()}) rows.insert(rows.end(), more.begin(), more.end());
    for (auto& more : {PickupPoolRows(), BombPoolRows(), RewardEffectPoolRows()})
        rows.insert(rows.end(), more.begin(), more.end());
    pool->Pools = std::move(rows);
    // After the pools: their objects wake (and enable) while the scene's sounds are not yet in.
    BuildMainSceneAudio();
}

}  // namespace Tolvar::Content
