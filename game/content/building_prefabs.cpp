#include "game/content/building_prefabs.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/animator.h"
#include "framework/pool/pool_object.h"
#include "game/board/big_num_generator.h"
#include "game/board/environment.h"
#include "game/board/forge.h"
#include "game/board/gateway.h"
#include "game/board/grid_object.h"
#include "game/board/level_gate.h"
#include "game/board/loop_tween_animation.h"
#include "game/board/mine.h"
#include "game/board/mine_animation.h"
#include "game/board/obstacle.h"
#include "game/content/building_widget_prefabs.h"
#include "game/content/sprite_look.h"
#include "game/core/constants.h"
#include "game/interface/board_effect.h"

namespace Tolvar::Content {

namespace {

namespace Prefabs = Constants::GridObjectPrefabs;

// Board objects draw over the ground (0 and below) and under markers (10 and up).
constexpr int BuildingSortingOrder = 5;

using engine::GameObject;
using engine::Vector3;

GridObject* AddFootprint(GameObject& root, engine::Vector2Int size) {
    auto* footprint = root.AddComponent<GridObject>();
    footprint->bStatic = true;  // never swapped with a unit, never merged
    footprint->SizeInCells = size;
    return footprint;
}

// The obstacle a building stands under until it is cleared. It drops no reward: a pickup would
// take the building's anchor cell.
void AddCoveringObstacle(GameObject& root, EObstacleType type) {
    auto* cover = root.AddComponent<Obstacle>();
    cover->ObstacleType = type;
}

std::string BuildingAddress(const char* UID) { return Environment::GetObjectAddress(GridObject::EType::BUILDING, UID); }

void BuildMineAnimation(GameObject& visual, Mine& mine) {
    auto* parts = GameObject::Create("Animation", &visual);
    auto* animation = parts->AddComponent<MineAnimation>();

    // A common mine swings its pick by the entrance, an uncommon one rolls its cart out and back.
    engine::SpriteRenderer* pick = AddLook(*parts, "Pick", MinePickSprite, {0.9f, 0.6f, -0.03f}, {0.55f, 0.55f},
                                           BuildingSortingOrder + 2);
    auto* swing = pick->gameObject().AddComponent<LoopTweenAnimation>();
    swing->Offset = {0, 0, 0};
    swing->Rotation = {0, 0, 40};
    swing->Duration = 0.35f;
    animation->CommonPartMesh = &pick->gameObject();
    animation->MineMovingMeshFilter = pick;
    animation->CommonAnimation = swing;
    animation->CommonMovingPartMeshes.assign(MineIndexes, MinePickSprite);

    engine::SpriteRenderer* cart = AddLook(*parts, "Cart", MineCartSprite, {0.05f, 0.1f, -0.03f}, {0.6f, 0.6f},
                                           BuildingSortingOrder + 2);
    auto* roll = cart->gameObject().AddComponent<LoopTweenAnimation>();
    roll->Offset = {0.9f, 0, 0};
    roll->Duration = 0.9f;
    animation->UncommonPartMesh = &cart->gameObject();
    animation->UncommonAnimations = {roll};

    engine::SpriteRenderer* gold = AddLook(*parts, "CoinPile", MineCoinPileSprite, {0.5f, 0.35f, -0.04f},
                                           {0.95f, 0.95f}, BuildingSortingOrder + 3);
    gold->gameObject().SetActive(false);
    animation->GoldFillGO = &gold->gameObject();
    animation->VFX =
        &AddLook(*parts, "Dust", MineDustSprite, {0.6f, 0.15f, -0.05f}, {0.4f, 0.4f}, BuildingSortingOrder + 3)->gameObject();
    animation->ProductionVFX = &AddLook(*parts, "Sparks", MineSparksSprite, {1.0f, 0.95f, -0.05f}, {0.35f, 0.35f},
                                        BuildingSortingOrder + 3)
                                    ->gameObject();
    mine.MAnim = animation;
}

void BuildEffect(GameObject& root, const char* tag, const char* sprite, float size, float rise, float duration) {
    root.name = tag;
    auto* pooled = root.AddComponent<ZarnPlugin::PoolObject>();
    pooled->Lifetime = duration + 0.1f;
    auto* effect = root.AddComponent<BoardEffect>();
    effect->Look = AddLook(root, "Look", sprite, {0, 0, -0.1f}, {size, size}, BuildingSortingOrder + 4);
    effect->Rise = rise;
    effect->Duration = duration;
}

ZarnPlugin::Pool EffectRow(const char* tag, const char* sprite, float size, float rise, float duration, int count) {
    ZarnPlugin::Pool row;
    row.Tag = tag;
    row.Prefabs = {engine::Prefab(tag, [=](GameObject& root) { BuildEffect(root, tag, sprite, size, rise, duration); })};
    row.Size = count;
    // A burst that comes too soon takes back the newest one rather than make more.
    row.Resize = ZarnPlugin::ResizePolicy::REUSE;
    return row;
}

}  // namespace

void BuildForge(GameObject& root) {
    root.name = Prefabs::Forge;
    AddFootprint(root, {3, 2});
    root.AddComponent<BigNumGenerator>();
    auto* forge = root.AddComponent<Forge>();
    // The anchor is the lower-left cell: looks sit in the middle of the footprint.
    AddLook(root, "Look", ForgeSprite, {1, 0.5f, 0}, {1.9f, 1.9f}, BuildingSortingOrder);
    AddForgeWidget(root, *forge, {1, 0.5f});
}

void BuildMine(GameObject& root) {
    root.name = Prefabs::Mine;
    AddFootprint(root, {2, 2});
    root.AddComponent<BigNumGenerator>();
    auto* mine = root.AddComponent<Mine>();
    AddCoveringObstacle(root, EObstacleType::HARD);

    // Mirrored on the right half of the map: its looks turn about the anchor cell's centre and
    // ReverseOffset brings them back over the footprint.
    auto* visual = GameObject::Create("Visual", &root);
    mine->VisualTransform = &visual->transform();
    AddLook(*visual, "RockFace", MineRockFaceSprite, {0.5f, 0.5f, 0}, {1.95f, 1.95f}, BuildingSortingOrder - 1);
    mine->MineBaseMeshF =
        AddLook(*visual, "Entrance", MineClosedSprite, {0.5f, 0.45f, -0.01f}, {1.1f, 1.1f}, BuildingSortingOrder);
    auto* light = AddLook(*visual, "Light", MineLightSprite, {1.05f, 1.05f, -0.02f}, {0.5f, 0.5f}, BuildingSortingOrder + 1);
    light->gameObject().SetActive(false);
    mine->Light = &light->gameObject();
    // By index: common mines 1 … 6 at 0 … 5, uncommon ones at 6 … 11.
    for (int i = 0; i < 2 * MineIndexes; ++i) mine->MineOpenMeshes.emplace_back(i < MineIndexes ? MineOpenSprite : MineOpenUncommonSprite);
    mine->MineDestroyedMesh = MineIdleSprite;
    mine->MineClosedMesh = MineClosedSprite;
    BuildMineAnimation(*visual, *mine);
    AddMineWidget(root, *mine, {0.5f, 0.5f});
}

void BuildGateway(GameObject& root) {
    root.name = Prefabs::Gateway;
    AddFootprint(root, {7, 2});
    root.AddComponent<BigNumGenerator>();
    auto* gateway = root.AddComponent<Gateway>();
    AddCoveringObstacle(root, EObstacleType::SOFT);
    // A barrier across the row, between its two rows; the cage's middle is where it bursts open.
    auto* cage = GameObject::Create("Cage", &root);
    cage->transform().localPosition = {3, 0.5f, 0};
    for (int x = -3; x <= 3; ++x)
        AddLook(*cage, "Barrier", GatewaySprite, {static_cast<float>(x), 0, 0}, {0.95f, 0.95f}, BuildingSortingOrder);
    gateway->CageMesh = cage;
    AddGatewayWidget(root, *gateway, {3, 0.5f}, {7, 2});
}

void BuildLevelGate(GameObject& root) {
    root.name = Prefabs::LevelGate;
    AddFootprint(root, {3, 2});
    root.AddComponent<BigNumGenerator>();
    auto* gate = root.AddComponent<LevelGate>();
    AddCoveringObstacle(root, EObstacleType::SOFT);
    // Everything stays inside the footprint: the gate is the board's top row, under the HUD's bar.
    AddLook(root, "Look", LevelGateSprite, {1, 0.42f, 0}, {2.0f, 1.8f}, BuildingSortingOrder);
    gate->CageMesh = &AddLook(root, "Cage", LevelGateLockSprite, {1, 0.2f, -0.02f}, {0.6f, 0.6f}, BuildingSortingOrder + 2)
                          ->gameObject();
    auto* flag = AddLook(root, "OpenCage", LevelGateFlagSprite, {1.55f, 1.05f, -0.02f}, {0.45f, 0.45f}, BuildingSortingOrder + 2);
    flag->gameObject().SetActive(false);
    gate->CageMeshUnlocked = &flag->gameObject();

    // The figure waits behind the lock and flies up between the towers once the gate opens.
    gate->LockedDragonPos = {1, 0.35f, -0.01f};
    gate->UnlockedDragonPos = {1, 0.95f, -0.03f};
    auto* dragon = AddLook(root, "Dragon", LevelGateDragonSprite, gate->LockedDragonPos, {0.7f, 0.7f}, BuildingSortingOrder + 1);
    auto* animator = dragon->gameObject().AddComponent<engine::Animator>();
    animator->clips = {{"Locked", 1.5f, true, {}}, {"Unlocked", 0.8f, true, {}}};
    animator->stateClips = {{0, "Locked"}, {1, "Unlocked"}};
    gate->Anim = animator;

    // Walls close the rest of the gate's row, each at its own column.
    for (const int column : {0, 5}) {
        auto* wall = GameObject::Create(column == 0 ? "WallLeft" : "WallRight", &root);
        GridObject* footprint = AddFootprint(*wall, {2, 2});
        footprint->CurrentGridPos = {column, 0};
        AddLook(*wall, "Look", LevelGateWallSprite, {0.5f, 0.5f, 0}, {1.8f, 1.8f}, BuildingSortingOrder);
        gate->ObstacledGridObjects.emplace_back(footprint);
    }
    AddLevelGateWidget(root, *gate, {1, 0.5f}, {3, 2});
}

std::vector<std::string> BuildingAddresses() {
    return {BuildingAddress(Prefabs::Forge), BuildingAddress(Prefabs::Mine), BuildingAddress(Prefabs::Gateway),
            BuildingAddress(Prefabs::LevelGate)};
}

void RegisterBuildingPrefabs() {
    engine::Assets::RegisterPrefab(BuildingAddress(Prefabs::Forge), &BuildForge);
    engine::Assets::RegisterPrefab(BuildingAddress(Prefabs::Mine), &BuildMine);
    engine::Assets::RegisterPrefab(BuildingAddress(Prefabs::Gateway), &BuildGateway);
    engine::Assets::RegisterPrefab(BuildingAddress(Prefabs::LevelGate), &BuildLevelGate);
}

std::vector<ZarnPlugin::Pool> BuildingEffectPoolRows() {
    return {EffectRow(Constants::VFX::MineCollect, CoinsEffectSprite, 0.6f, 0.8f, 0.8f, 6),
            EffectRow(Constants::VFX::LevelGateUnlock, SparkleEffectSprite, 1.4f, 0.3f, 0.9f, 2)};
}

}  // namespace Tolvar::Content
