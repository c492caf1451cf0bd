#include "game/content/unit_prefabs.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/box_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/pool/pool_object.h"
#include "game/board/drag_and_drop.h"
#include "game/board/grid_object.h"
#include "game/board/unit.h"
#include "game/board/unit_controller.h"
#include "game/board/unit_pickup.h"
#include "game/board/unit_visual.h"
#include "game/content/grid_cell_indication_prefab.h"
#include "game/core/constants.h"
#include "game/interface/board_effect.h"
#include "game/interface/pulse_effect.h"
#include "game/interface/ui_unit.h"

namespace Tolvar::Content {

namespace {

namespace Prefabs = Constants::GridObjectPrefabs;

// Above the obstacles' looks (5), below the cell markers (10).
constexpr int UnitSortingOrder = 6;

engine::SpriteRenderer* AddSprite(engine::GameObject& on, const std::string& sprite, engine::Vector2 size, int order) {
    auto* renderer = on.AddComponent<engine::SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->size = size;
    renderer->sortingOrder = order;
    return renderer;
}

// The level in a dark corner square, as obstacles show theirs: a world-space canvas of 100
// units to the cell.
void AddLevelBadge(engine::GameObject& root, Unit& unit) {
    auto* badgeObject = engine::GameObject::Create("UIUnit", &root);
    auto* rect = badgeObject->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {34, 34};
    rect->localScale = {0.01f, 0.01f, 0.01f};
    rect->localPosition = {0.3f, -0.3f, -0.02f};
    badgeObject->AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
    auto* back = badgeObject->AddComponent<engine::Image>();
    back->color = engine::Color(0.16f, 0.12f, 0.08f, 0.78f);
    back->raycastTarget = false;  // drags and drops go to the unit beneath

    auto* labelObject = engine::GameObject::Create("LvlLabel", badgeObject);
    auto* labelRect = labelObject->AddComponent<engine::RectTransform>();
    labelRect->anchorMin = {0, 0};
    labelRect->anchorMax = {1, 1};
    labelRect->sizeDelta = {0, 0};
    auto* label = labelObject->AddComponent<engine::Text>();
    label->fontSize = 24;
    label->bold = true;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    label->verticalOverflow = engine::VerticalWrapMode::Overflow;

    auto* widget = badgeObject->AddComponent<UIUnit>();
    widget->MyUnit = &unit;
    widget->LvlLabel = label;
}

}  // namespace

std::string UnitLookSprite(int Level) { return fmt::format("Units/Look_{0}", Level); }

std::string UnitLookAddress(int Level) { return fmt::format(fmt::runtime(Unit::VisualAddressFormat), Level); }

void BuildUnit(engine::GameObject& root) {
    root.name = Prefabs::Unit;
    root.AddComponent<ZarnPlugin::PoolObject>();
    auto* footprint = root.AddComponent<GridObject>();
    footprint->bStatic = false;
    footprint->SizeInCells = {1, 1};
    root.AddComponent<engine::BoxCollider>()->size = {0.9f, 0.9f, 0.2f};
    // Carried a little above the finger and in front of everything else on the board.
    root.AddComponent<DragAndDrop>()->Offset = {0, 0.3f, -1};
    auto* unit = root.AddComponent<Unit>();
    auto* visualParent = engine::GameObject::Create("Visual", &root);
    unit->VisualParent = &visualParent->transform();
    AddLevelBadge(root, *unit);
}

void BuildUnitLook(engine::GameObject& root, int Level) {
    root.name = fmt::format("UnitVisual_{0}", Level);
    root.AddComponent<UnitVisual>();
    AddSprite(root, UnitLookSprite(Level), {0.82f, 0.82f}, UnitSortingOrder);
}

void BuildUnitPickup(engine::GameObject& root) {
    root.name = Prefabs::UnitPickup;
    root.AddComponent<ZarnPlugin::PoolObject>();
    auto* footprint = root.AddComponent<GridObject>();
    footprint->bStatic = false;
    footprint->SizeInCells = {1, 1};
    root.AddComponent<engine::BoxCollider>()->size = {0.9f, 0.9f, 0.2f};
    root.AddComponent<UnitPickup>();
    // A warm frame tells a fresh egg from the egg obstacles around it.
    auto* frame = engine::GameObject::Create("Frame", &root);
    AddSprite(*frame, CellFrameSprite, {0.92f, 0.92f}, UnitSortingOrder - 1)->color = engine::Color::Hex(0xFFE08A, 0.9f);
    auto* look = engine::GameObject::Create("Look", &root);
    AddSprite(*look, EggSprite, {0.72f, 0.72f}, UnitSortingOrder);
}

void BuildMergeAvailableEffect(engine::GameObject& root) {
    root.name = Constants::VFX::UnitMergeAvailable;
    root.AddComponent<ZarnPlugin::PoolObject>();
    auto* glow = engine::GameObject::Create("Glow", &root);
    glow->transform().localPosition = {0, 0, -0.05f};
    auto* sprite = AddSprite(*glow, CellFrameSprite, {1.08f, 1.08f}, UnitSortingOrder + 1);
    sprite->color = engine::Color::Hex(0xFFC93C);
    auto* effect = root.AddComponent<PulseEffect>();
    effect->Look = sprite;
    effect->Period = 0.45f;
    effect->EndScale = 1.12f;
}

void BuildUnitMergeEffect(engine::GameObject& root) {
    root.name = Constants::VFX::UnitMerge;
    root.AddComponent<ZarnPlugin::PoolObject>()->Lifetime = 0.6f;
    auto* burst = engine::GameObject::Create("Burst", &root);
    auto* sprite = AddSprite(*burst, MergeSparkleSprite, {1.1f, 1.1f}, UnitSortingOrder + 2);
    auto* effect = root.AddComponent<BoardEffect>();
    effect->Look = sprite;
    effect->Duration = 0.55f;
    effect->Rise = 0.3f;
    effect->StartScale = 0.6f;
}

UnitController* BuildUnitController(engine::GameObject& parent) {
    auto* controller = engine::GameObject::Create("UnitController", &parent)->AddComponent<UnitController>();
    controller->EggApeartime = 0.5f;
    controller->EggAppearRotation = {12, 12, 25};
    // The add-unit button sits low in the middle of the screen, on the board's plane.
    engine::Transform* camera = parent.transform().Find("Cameras/Main Camera");
    auto* from = engine::GameObject::Create("UnitSpawnerPickupInitialLocation",
                                            camera ? &camera->gameObject() : &controller->gameObject());
    from->transform().localPosition = camera ? engine::Vector3{0, -6, 10} : engine::Vector3{0, -6, 0};
    controller->UnitSpawnerPickupInitialLocation = &from->transform();
    return controller;
}

void RegisterUnitLooks() {
    for (int level = 1; level <= UnitLookLevels; ++level)
        engine::Assets::RegisterPrefab(UnitLookAddress(level),
                                       [level](engine::GameObject& root) { BuildUnitLook(root, level); });
}

std::vector<ZarnPlugin::Pool> UnitPoolRows() {
    using ZarnPlugin::ResizePolicy;
    // Units and eggs grow: taking back one in use would pull it off the board.
    return {
        {Prefabs::Unit, {engine::Prefab(Prefabs::Unit, &BuildUnit)}, 16, ResizePolicy::GROW},
        {Prefabs::UnitPickup, {engine::Prefab(Prefabs::UnitPickup, &BuildUnitPickup)}, 8, ResizePolicy::GROW},
        GridCellIndicationPoolRow(),
        {Constants::VFX::UnitMergeAvailable,
         {engine::Prefab(Constants::VFX::UnitMergeAvailable, &BuildMergeAvailableEffect)},
         1,
         ResizePolicy::GROW},
        {Constants::VFX::UnitMerge, {engine::Prefab(Constants::VFX::UnitMerge, &BuildUnitMergeEffect)}, 3,
         ResizePolicy::GROW},
    };
}

}  // namespace Tolvar::Content
